/*
 * Draws a round account picture and builds the account menu that a left click opens. The stored
 * sign-in record is flattened into a Profile of trimmed strings, and static functions derive the
 * picture address, display name and email line from it. A reactive watch keeps the address
 * current, while the image cache's signals only request a repaint; painting then takes whatever
 * picture the cache holds for that address. The menu header embeds a second, disabled instance of
 * the same widget, so both pictures follow the same path. Menu entries share one helper that
 * closes the menu before running the entry's action.
 */
#include "app_profile_icon_widget.h"

#include "presentations/root/root_shell_style.h"
#include "widgets/base/plain_label.h"
#include "core/web_address.h"
#include "core/reactive.h"
#include "core/detached_task.h"
#include "platform/network_image_cache.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/pop_up_tile.h"
#include "widgets/base/shared/shell_styles.h"
#include "presentations/root/shell_texts.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_entries.h"
#include "widgets/shared/shortcut_caption.h"

#include <QApplication>
#include <QCoroTask>
#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

using namespace ShellStyles;

namespace {
using Profile = AppProfileIconWidget::Profile;

// An absent value and one made only of blanks both become an empty string, so later code needs
// only isEmpty().
QString trimmedText(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

// The match is exact and case-sensitive: an empty role or "User" counts as a company account.
bool isTeamUser(const Profile &p)
{
    return p.role == QLatin1String("user");
}

// Neither picture stands in for the other. With role "user", an empty userPic and companyLogo
// "a.png", the result is empty and the logo is not used.
QString picturePath(const Profile &p)
{
    return isTeamUser(p) ? p.userPic : p.companyLogo;
}

// Runs the menu entry's action once the menu has closed.
void later(QObject *context, std::function<void()> action)
{
    // A zero-length timer fires on a later pass of the event loop, after the click handler has
    // returned. If the context is destroyed first, the action never runs.
    QTimer::singleShot(0, context, std::move(action));
}

QCoro::Task<void> signOutToDashboard()
{
    try {
        // Both handlers below return before the navigation, and the second also catches what does
        // not derive from std::exception, so nothing thrown by the sign-out leaves this coroutine.
        co_await AuthController::instance().signOut();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Sign-out failed:" << e.what();
        co_return;
    } catch (...) {
        qWarning().noquote() << "Sign-out failed";
        co_return;
    }
    RootRoutes::goToSection(SideBarEnum::dashboard);
}

// One entry of the account menu: a tile that closes the menu and then runs `action`.
void addEntry(QMenu *menu, const QString &objectName, const QString &glyph, const QString &title,
              const QString &shortcut, std::optional<QColor> ink, std::function<void()> action)
{
    PopUpTile::Options options;
    options.iconGlyph = glyph;
    options.title = title;
    options.trailing = shortcut;
    options.textColor = ink;
    options.hoverColor = ink;
    options.iconColor = ink;
    // Without an ink the overlay keeps the default of PopUpTile::Options; with one, the overlay is
    // the same colour at 8% opacity.
    if (ink)
        options.overlayColor = AppColors::withOpacity(*ink, 0.08);
    auto *widgetAction = new QWidgetAction(menu);
    widgetAction->setObjectName(objectName);
    QPointer<QMenu> guard(menu);
    auto *tile = new PopUpTile(
        [guard, widgetAction](const QVariant &) {
            if (guard)
                guard->close();
            // Closing a menu that has WA_DeleteOnClose only schedules its deletion, so this
            // action, a child of the menu, still exists when it is triggered here.
            widgetAction->trigger();
        },
        options, menu);
    tile->setObjectName(objectName);
    widgetAction->setDefaultWidget(tile);
    QObject::connect(widgetAction, &QAction::triggered, qApp, [action = std::move(action)] { action(); });
    menu->addAction(widgetAction);
}
} // namespace

// The general and user parts are read independently: a missing part leaves its own fields empty,
// and a missing record leaves all of them empty.
Profile Profile::of(const std::optional<LoginLocalModel> &record)
{
    Profile shown;
    if (!record)
        return shown;
    if (const auto *general = record->general()) {
        shown.role = trimmedText(general->role);
        shown.companyLogo = trimmedText(general->companyLogo);
        shown.name = trimmedText(general->name);
        shown.companyName = trimmedText(general->companyName);
        shown.email1 = trimmedText(general->email1);
    }
    if (const auto *user = record->user()) {
        shown.userPic = trimmedText(user->pic);
        shown.firstName = trimmedText(user->fname);
        shown.lastName = trimmedText(user->lname);
        shown.userEmail = trimmedText(user->email);
    }
    return shown;
}

Profile Profile::current()
{
    return of(AuthController::instance().loginModel());
}

AppProfileIconWidget::AppProfileIconWidget(double size, bool enabled, QWidget *parent)
    : QWidget(parent), m_size(qRound(size)), m_enabled(enabled)
{
    setObjectName(QStringLiteral("AppProfileIconWidget"));
    setFixedSize(m_size, m_size);
    if (m_enabled) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(PlainLabel::toolTip(ShortcutCaption::of(Tr::constantProfile(), QStringLiteral("m"), false, true)));
    }
    // The cache key is the address alone: a rebuild shows the kept picture at once.
    AuthController::instance();
    // This callback is the only writer of m_address; painting and both cache handlers below read
    // it.
    Reactive::watch<QString>(
        this, [] { return pictureAddress(Profile::current()); },
        [this](const QString &address) {
            m_address = address;
            NetworkImageCache::instance().forgetFailure(address);
            update();
        });
    auto &cache = NetworkImageCache::instance();
    // The cache is shared, so its signals also name addresses of other pictures. The comparison
    // ignores those, as well as a late arrival for an address this widget has since replaced.
    connect(&cache, &NetworkImageCache::arrived, this, [this](const QString &a) {
        if (a == m_address)
            update();
    });
    connect(&cache, &NetworkImageCache::failed, this, [this](const QString &a) {
        if (a == m_address)
            update();
    });
}

QSize AppProfileIconWidget::sizeHint() const
{
    return {m_size, m_size};
}

QString AppProfileIconWidget::pictureAddress(const Profile &profile)
{
    const QString path = picturePath(profile);
    return WebAddress::of(path.isEmpty() ? QStringLiteral("NOT_FOUND") : path);
}

QString AppProfileIconWidget::displayName(const Profile &profile)
{
    QStringList names;
    // Blank parts are skipped so that the join leaves no stray space: an empty first name with
    // last name "Lee" gives "Lee". One non-empty part is enough to keep the fallbacks below from
    // being used.
    for (const auto &part : {profile.firstName.trimmed(), profile.lastName.trimmed()}) {
        if (!part.isEmpty())
            names << part;
    }
    QString name = names.join(QLatin1Char(' '));
    if (name.isEmpty())
        name = profile.name.trimmed();
    if (name.isEmpty())
        name = profile.companyName.trimmed();
    return name.isEmpty() ? ShellTexts::noName() : name;
}

// The user's own email wins over the general one. The result may be empty, in which case
// makeMenu() leaves the row out.
QString AppProfileIconWidget::emailLine(const Profile &profile)
{
    return profile.userEmail.isEmpty() ? profile.email1 : profile.userEmail;
}

void AppProfileIconWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The one-pixel inset keeps the outline inside the widget: a 40-pixel widget gets a 38-pixel
    // circle.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Beneath: a tinted circle with the user glyph.
    painter.setPen(QPen(mutedTextColor(), 1));
    painter.setBrush(withOpacity(mutedTextColor(), 0.15));
    painter.drawEllipse(circle);
    painter.setPen(mutedTextColor());
    painter.setFont(iconFont(qRound(m_size * 0.55)));
    painter.drawText(circle, Qt::AlignCenter, Icons::user());
    // On top, clipped to the circle: the picture once it has arrived. While it loads, or when it
    // fails, the circle beneath shows.
    const QImage picture = NetworkImageCache::instance().heldPicture(m_address);
    if (picture.isNull())
        return;
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    // The picture is scaled to cover the widget and centred, with the overflow clipped. For a 40
    // by 40 widget, a 200 by 100 picture becomes 80 by 40 and is drawn at x = -20, y = 0.
    const QImage cover = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawImage((width() - cover.width()) / 2, (height() - cover.height()) / 2, cover);
}

void AppProfileIconWidget::mousePressEvent(QMouseEvent *event)
{
    // The disabled header picture stops here, so clicking it inside the menu does not open another
    // menu.
    if (!m_enabled || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QMenu *menu = makeMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Beside the sidebar, towards the page: to the left of the picture when right to left.
    const QSize menuSize = menu->sizeHint();
    // The bottoms line up, so the menu grows upwards. With a 40-pixel picture and a 200 by 300
    // menu, y is -260 and x is 48, or -208 when right to left, leaving an 8-pixel gap either way.
    const int x = isRightToLeft() ? -menuSize.width() - 8 : width() + 8;
    menu->popup(mapToGlobal(QPoint(x, height() - menuSize.height())));
}

// The name and email are read once, when the menu is built; only the header picture keeps watching
// the session. The menu is a child of this widget, and the caller decides whether it is deleted on
// close.
QMenu *AppProfileIconWidget::makeMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("accountMenu"));
    const Profile profile = Profile::current();

    auto *header = new QWidget(menu);
    auto *column = new QVBoxLayout(header);
    const RootShellStyle &sizes = RootShellStyle::defaults();
    column->setContentsMargins(sizes.profileHeaderPadding);
    column->addWidget(new AppProfileIconWidget(sizes.profileHeaderAvatar, false, header), 0, Qt::AlignHCenter);
    auto *name = PlainLabel::make(displayName(profile), header);
    name->setObjectName(QStringLiteral("profileName"));
    // Plain text shows any markup characters in a name as they are.
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("font-weight: 500; color: %1;").arg(css(textColor())));
    column->addWidget(name);
    const QString email = emailLine(profile);
    if (!email.isEmpty()) {
        auto *line = PlainLabel::make(email, header);
        line->setObjectName(QStringLiteral("profileEmail"));
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(css(mutedTextColor())));
        column->addWidget(line);
    }
    auto *headerAction = new QWidgetAction(menu);
    headerAction->setDefaultWidget(header);
    menu->addAction(headerAction);
    menu->addSeparator();

    const AppIcons &icons = styles().icons();
    const AppShortcuts &shortcuts = styles().shortcuts();
    QString viewWord = Tr::buttonView();
    // The check protects the index, since the translated word may be empty; only the first
    // character changes, as in "view" to "View".
    if (!viewWord.isEmpty())
        viewWord[0] = viewWord[0].toUpper();
    addEntry(menu, QStringLiteral("viewProfile"), icons.user.glyph(),
             viewWord + QLatin1Char(' ') + Tr::constantProfile(),
             shortcuts.generateShortcut(QStringLiteral("m"), false, true, true), std::nullopt,
             [] { later(qApp, &AppProfileIconWidget::viewProfile); });
    // This action runs directly from the trigger, whereas viewing the profile and logging out are
    // deferred through later().
    addEntry(menu, QStringLiteral("settings"), icons.settings.glyph(), Tr::sidebarTileSettings(),
             shortcuts.generateShortcut(QStringLiteral(","), false, true), std::nullopt,
             [] { SettingsController::instance().setSettingsOpen(true); });
    addEntry(menu, QStringLiteral("checkForUpdates"), icons.refresh.glyph(), Tr::constantCheckForUpdates(), QString(),
             std::nullopt, [] {
                 auto &settings = SettingsController::instance();
                 // The update page is selected before the settings are asked to open.
                 settings.updateSettingsSideBarEnum(SettingsSideBarEnum::appUpdate,
                                                    QStringLiteral("/settings-app-update-page"));
                 settings.setSettingsOpen(true);
             });
    menu->addSeparator();
    addEntry(menu, QStringLiteral("logout"), icons.logout.glyph(), Tr::constantLogout(), QString(), errorColor(),
             [] { later(qApp, &AppProfileIconWidget::logout); });
    return menu;
}

void AppProfileIconWidget::viewProfile()
{
    RootRoutes::goToSection(SideBarEnum::profile);
    // The timer belongs to the application, so destroying the menu or this widget does not cancel
    // the second step.
    QTimer::singleShot(50, qApp, [] { ShellEntries::openMyProfile(); });
}

void AppProfileIconWidget::logout()
{
    // The coroutine uses no member of this widget, so the sign-out does not depend on the widget
    // outliving it.
    launchDetached(signOutToDashboard(), QStringLiteral("AppProfileIconWidget"), QStringLiteral("sign-out"));
}
