/*
 * Builds the bottom bar as one left-to-right row in the constructor: version, synchronisation
 * status, two dialog toggles, a stretch, the notifications entry if there is one, and the partner
 * entry. After that nothing rebuilds the row; reactive watches change the version text, the
 * captions and the visibility of the partner entry in place. The toggles hold no state of their
 * own: a press reads the open flag from the controller and writes back its opposite. The partner
 * entry switches the section at once and opens its page from a timer.
 */
#include "app_bottom_bar_widget.h"

#include "presentations/root/root_shell_style.h"
#include "widgets/base/plain_label.h"
#include "core/reactive.h"
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_page.h"
#include "presentations/root/bottom_bar/app_data_syncing_widget.h"
#include "presentations/root/shell_entries.h"
#include "widgets/base/shared/shell_styles.h"
#include "widgets/base/vd_click_area.h"
#include "presentations/root/shell_texts.h"
#include "presentations/root/root_routes.h"
#include "widgets/base/widget_visibility.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

using namespace ShellStyles;

namespace {

// An icon and a caption that runs `onClick` when pressed.
class BarEntry final : public VDClickArea {
public:
    // `caption` is a function rather than a text because the watch below calls it again when the
    // language changes; a ready string would stay in the language of construction.
    BarEntry(const QString &icon, QString (*caption)(), const QColor &ink, std::function<void()> onClick,
             QWidget *parent)
        : VDClickArea(std::move(onClick), parent)
    {
        auto *row = new QHBoxLayout(this);
        const RootShellStyle &sizes = RootShellStyle::defaults();
        row->setContentsMargins(sizes.barEntryInset, 0, sizes.barEntryInset, 0);
        row->setSpacing(sizes.barEntryGap);
        auto *glyph = PlainLabel::make(icon, this);
        auto *text = PlainLabel::make(this);
        text->setObjectName(QStringLiteral("caption"));
        // Follows the interface language.
        Reactive::watch<QString>(text, caption, [text](const QString &t) { text->setText(t); });
        const QString style = QStringLiteral("color: %1; %2").arg(css(ink), fontCss(Looks::barCaption));
        glyph->setStyleSheet(glyphCss(Looks::barGlyphSize, ink));
        text->setStyleSheet(style);
        row->addWidget(glyph);
        row->addWidget(text);
    }
};

} // namespace

AppBottomBarWidget::AppBottomBarWidget(QWidget *parent) : QWidget(parent)
{
    // The style sheet below selects by this object name, so the fill stays on the bar and doesn't
    // reach its children. A QWidget subclass paints such a background with `WA_StyledBackground`
    // set.
    setObjectName(QStringLiteral("AppBottomBarWidget"));
    setFixedHeight(RootShellStyle::defaults().barHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#AppBottomBarWidget { background: %1; }").arg(css(withOpacity(mutedTextColor(), 0.08))));
    auto *row = new QHBoxLayout(this);
    const RootShellStyle &sizes = RootShellStyle::defaults();
    row->setContentsMargins(sizes.barInsetStart, 0, 0, 0);
    row->setSpacing(0);

    auto *version = PlainLabel::make(this);
    version->setObjectName(QStringLiteral("appVersion"));
    version->setStyleSheet(
        QStringLiteral("color: %1; %2 padding: 0 %3px;")
            .arg(css(textColor()), fontCss(Looks::barCaption), QString::number(sizes.versionPadding)));
    // Controllers are made outside the bindings that read them.
    auto &root = RootController::instance();
    Reactive::watch<QString>(
        version, [&root] { return root.appVersion(); },
        [version](const QString &v) {
            // "1.2.0" is shown as "v1.2.0". An empty version gives an empty text, not a lone "v",
            // and hides the label so that its padding takes no room.
            version->setText(v.isEmpty() ? QString() : QStringLiteral("v") + v);
            WidgetVisibility::setShown(version, !v.isEmpty());
        });
    row->addWidget(version);

    m_syncing = new AppDataSyncingWidget(this);
    row->addWidget(m_syncing);

    // Search and Settings open and close their dialog; the tooltip names the shortcut's key.
    const AppShortcuts &shortcuts = styles().shortcuts();
    // Captures by reference, which holds because it is called just within this constructor. The
    // tooltip is computed once here, outside a watch, unlike the caption.
    const auto addToggle = [&](const QString &icon, QString (*caption)(), std::function<void()> onClick,
                               const QString &name, const QString &key) {
        auto *entry = new BarEntry(icon, caption, textColor(), std::move(onClick), this);
        entry->setObjectName(name);
        entry->setToolTip(PlainLabel::toolTip(shortcuts.generateShortcut(key, false, true)));
        row->addWidget(entry);
    };
    // The state is read at the moment of the press, so the entry still toggles correctly when the
    // dialog was opened or closed from elsewhere.
    addToggle(
        Icons::search(), &Tr::constantSearchApp,
        [] {
            auto &app = AppController::instance();
            app.setSearchOpen(!app.isSearchOpen());
        },
        QStringLiteral("searchEntry"), QStringLiteral("f"));
    addToggle(
        Icons::settings(), &Tr::sidebarTileSettings,
        [] {
            auto &settings = SettingsController::instance();
            settings.setSettingsOpen(!settings.isSettingsOpen());
        },
        QStringLiteral("settingsEntry"), QStringLiteral(","));
    // Takes up the free width, pushing whatever is added after it to the far end of the bar.
    row->addStretch(1);

    // The factory may return null; the row then goes on without the entry.
    if (QWidget *notifications = ShellEntries::makeNotificationsEntry(this))
        row->addWidget(notifications);

    // Drawn inverted: the page background colour as ink on an accent fill. The handler is a static
    // method, so it needs no pointer to the bar.
    auto *partner = new BarEntry(Icons::partnerBadge(), &Tr::constantBecomePartner, backgroundColor(),
                                 &AppBottomBarWidget::onBecomePartnerTap, this);
    partner->setObjectName(QStringLiteral("becomePartner"));
    partner->setAttribute(Qt::WA_StyledBackground);
    partner->setStyleSheet(QStringLiteral("QWidget#becomePartner { background: %1; }").arg(css(accentColor())));
    partner->setFixedHeight(RootShellStyle::defaults().barHeight);
    auto &auth = AuthController::instance();
    Reactive::watch<bool>(
        partner, [&auth] { return auth.isLoggedIn(); },
        [partner](const bool &in) { WidgetVisibility::setShown(partner, !in); });
    row->addWidget(partner);
}

void AppBottomBarWidget::onBecomePartnerTap()
{
    // The section has to be switched before the page is requested, and the request waits 30 ms for
    // it. The timer's context is the application, not the bar, so the bar needn't outlive the
    // delay.
    RootRoutes::goToSection(SideBarEnum::login);
    // The sign-in section builds its own navigator first.
    QTimer::singleShot(30, qApp, [] { AuthRoutes::openPartnerApplication(); });
}
