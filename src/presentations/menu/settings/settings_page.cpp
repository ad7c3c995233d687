/*
 * Builds the content of the settings dialog and keeps it in step with the page selected in
 * SettingsController. A click on a tile only writes the selection to the controller, through
 * goToPage; the watch set up in the constructor answers by marking the tile and calling showPage,
 * which builds a page when it is first needed and keeps it in m_built. The free functions map the
 * page enum to routes, captions and glyphs and build the two plain pages. The page's size and the
 * close button's place follow resize events, caught by one event filter on the window and on the
 * page area.
 */
#include "settings_page.h"

#include "widgets/base/plain_label.h"
#include "core/reactive.h"
#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/settings/settings_app_language_page.h"
#include "presentations/menu/settings/settings_app_update_page.h"
#include "presentations/menu/settings/settings_appbar_widget.h"
#include "presentations/menu/settings/settings_style.h"
#include "presentations/menu/settings/settings_tile_button.h"
#include "presentations/root/root_shell_style.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The route is stored in the controller along with the page and also names the sidebar tile, so it
// has to keep its ten-character "/settings-" start.
struct PageEntry {
    SettingsSideBarEnum page;
    QString route;
};

// The order here is the order of the tiles in the sidebar. A page missing from the list gets no
// tile, and goToPage does nothing for it.
const QList<PageEntry> &pageEntries()
{
    static const QList<PageEntry> entries{
        {SettingsSideBarEnum::general, QStringLiteral("/settings-general-page")},
        {SettingsSideBarEnum::appLang, QStringLiteral("/settings-app-language-page")},
        {SettingsSideBarEnum::shortcuts, QStringLiteral("/settings-shortcuts-page")},
        {SettingsSideBarEnum::appUpdate, QStringLiteral("/settings-app-update-page")},
    };
    return entries;
}

// The empty string is reached only by a value without a case. A new page needs a case here, in
// tileGlyph and in showPage, besides its entry in the list.
QString tileCaption(SettingsSideBarEnum page)
{
    switch (page) {
    case SettingsSideBarEnum::general: return Tr::constantGeneral();
    case SettingsSideBarEnum::appLang: return Tr::constantAppLanguages();
    case SettingsSideBarEnum::shortcuts: return Tr::constantShortcuts();
    case SettingsSideBarEnum::appUpdate: return Tr::constantUpdate();
    }
    return {};
}

QString tileGlyph(SettingsSideBarEnum page)
{
    const AppIcons &icons = styles().icons();
    switch (page) {
    case SettingsSideBarEnum::general: return icons.settings.glyph();
    case SettingsSideBarEnum::appLang: return icons.language.glyph();
    case SettingsSideBarEnum::shortcuts: return icons.keyboard.glyph();
    case SettingsSideBarEnum::appUpdate: return icons.refresh.glyph();
    }
    return {};
}

// The opacity fades the text alone. The result ends with a semicolon, so callers can append
// further declarations such as letter-spacing.
QString textCss(int size, int weight, double opacity = 1.0)
{
    return QStringLiteral("color: %1; %2 font-weight: %3; background: transparent;")
        .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().textColor, opacity)))
        .arg(AppTypeScale::fontSizeCss(size))
        .arg(weight);
}

// Expects a body without a parent: the scroll area takes it over. The returned page has no parent
// either until showPage adds it to the stack, which then owns it.
QWidget *pageWithAppbar(const QString &title, QWidget *body)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(AppSpacing::hairline, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SettingsAppbarWidget(title, page));
    auto *scroll = BareScrollArea::make(page);
    scroll->setWidget(body);
    // The scroll area takes all the height below the bar, so the title stays in place while the
    // body scrolls.
    column->addWidget(scroll, 1);
    return page;
}

QWidget *makeGeneralPage()
{
    auto *body = new QWidget;
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(AppSpacing::blockGap, AppSpacing::cardPadding, AppSpacing::blockGap,
                             AppSpacing::cardPadding);
    auto *row = new QHBoxLayout;
    // The caption at the start edge, the switch at the end: mirrored right to left.
    auto *caption = PlainLabel::make(QStringLiteral("Presentation Mode"), body);
    caption->setObjectName(QStringLiteral("presentationModeCaption"));
    // A label draws a Latin text from its left whatever the layout's direction: the free width
    // lies beside it, so the row's direction alone places it.
    caption->setStyleSheet(
        textCss(AppTypeScale::sectionTitle, 400)
        + QStringLiteral("letter-spacing: %1px;").arg(QString::number(SettingsStyle::defaults().captionLetterSpacing)));
    row->addWidget(caption);
    row->addStretch(1);
    row->addSpacing(AppSpacing::blockGap);
    auto &settings = SettingsController::instance();
    // The switch starts from the controller's value and writes each change straight back to it;
    // there is no separate step to apply or save.
    auto *toggle = new CustomSwitchWidget(
        settings.presentationMode(), SettingsStyle::defaults().presentationSwitchWidth,
        [](bool on) { SettingsController::instance().setPresentationMode(on); }, body);
    toggle->setObjectName(QStringLiteral("presentationMode"));
    // The other direction of the binding: a change of the mode made elsewhere moves the switch
    // too, so it doesn't keep showing the value it was built with.
    Reactive::watch<bool>(
        toggle, [&settings] { return settings.presentationMode(); },
        [toggle](const bool &on) { toggle->setValue(on); });
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    list->addLayout(row);
    list->addStretch(1);
    return pageWithAppbar(Tr::constantGeneral(), body);
}

// Collects the rows first and lays them out afterwards, so that hidden rows and dividers are dealt
// with in one place. The sign-in state and the categories are read once, while the page is built.
QWidget *makeShortcutsPage()
{
    const AppShortcuts &keys = styles().shortcuts();
    const bool signedIn = AuthController::instance().isLoggedIn();
    struct Row {
        QString caption;
        QString keys;
        // Rows listed with only a caption and keys stay visible; the three that pass signedIn are
        // left out for a signed-out user.
        bool shown = true;
    };
    const auto ctrlShift = [&keys](const char *key) {
        return keys.generateShortcut(QString::fromLatin1(key), false, true, true);
    };
    QList<Row> rows{
        {Tr::constantCloseApplication(), keys.generateShortcut(QStringLiteral("F4"), true)},
        {Tr::textFieldHintTextSearch(), keys.generateShortcut(QStringLiteral("F"), false, true)},
        {Tr::sidebarTileDashboard(), ctrlShift("D")},
        {Tr::sidebarTileProducts(), ctrlShift("P")},
        {Tr::sidebarTileDocuments(), ctrlShift("O")},
        {Tr::sidebarTilePriceList(), ctrlShift("W"), signedIn},
        {Tr::sidebarTileDownloadPrice(), ctrlShift("E"), signedIn},
        {Tr::sidebarTileQuoteTool(), ctrlShift("N"), signedIn},
        {Tr::sidebarTileGallery(), ctrlShift("G")},
        {Tr::sidebarTileDownloads(), ctrlShift("S")},
        {Tr::sidebarTilePartnerLocator(), ctrlShift("L")},
        {Tr::sidebarTileFavorites(), ctrlShift("F")},
        {signedIn ? Tr::constantProfile() : Tr::sidebarTileLogin(), ctrlShift("M")},
    };
    // One row per top-level product category, numbered from 1, as the catalog tree held now has them.
    const auto &tree = SettingsController::instance().productSidebar();
    // Without a catalog tree the list is empty and no category rows appear; the settings row still
    // follows as the last one.
    const QStringList categories = tree ? tree->productTabs : QStringList();
    for (qsizetype i = 0; i < categories.size(); ++i)
        rows.append({categories.at(i), keys.generateShortcut(QString::number(i + 1), true)});
    rows.append({Tr::sidebarTileSettings(), keys.generateShortcut(QStringLiteral(","), false, true)});
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("shortcutRows"));
    auto *list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 0, AppSpacing::controlPadding);
    list->setSpacing(0);
    bool first = true;
    for (const Row &row : rows) {
        // Hidden rows are skipped before the divider is added, so no two dividers meet. Signed out
        // and with two categories, 10 of the 13 fixed rows remain; with the categories and the
        // settings row that makes 13 rows and 12 dividers.
        if (!row.shown)
            continue;
        if (!first)
            list->addWidget(new VDHorizontalDividerWidget(body));
        first = false;
        auto *line = new QHBoxLayout;
        line->setContentsMargins(AppSpacing::blockGap, AppSpacing::cardPadding, AppSpacing::sectionBreak,
                                 AppSpacing::cardPadding);
        auto *caption = PlainLabel::make(row.caption, body);
        auto *combo = PlainLabel::make(row.keys, body);
        combo->setObjectName(QStringLiteral("shortcutKeys"));
        caption->setStyleSheet(textCss(AppTypeScale::subtitle, 400, 0.8));
        combo->setStyleSheet(textCss(AppTypeScale::subtitle, 400, 0.8));
        // The caption as wide as its text, at the start edge: a left-to-right name (a catalog
        // category) in an Arabic row stays there instead of running into the keys.
        line->addWidget(caption);
        line->addStretch(1);
        line->addWidget(combo);
        list->addLayout(line);
    }
    list->addStretch(1);
    return pageWithAppbar(Tr::constantShortcuts(), body);
}

} // namespace

SettingsPage::SettingsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingsPage"));
    // A QWidget subclass paints a style sheet background only with this attribute; without it the
    // rounded ground set below would not be drawn. The object name above must match the
    // "#SettingsPage" selector.
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    const AppColors &colors = styles().colors();
    auto &settings = SettingsController::instance();
    setLayoutDirection(settings.isRtl() ? Qt::RightToLeft : Qt::LeftToRight);
    // The pages' scroll areas let the page's rounded ground show through, so no corner of the
    // dialog is squared off by a page drawn over it.
    const SettingsStyle &style = SettingsStyle::defaults();
    setStyleSheet(QStringLiteral("#SettingsPage { background: %1; border-radius: %2px; }"
                                 "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")
                      .arg(AppColors::toCss(colors.backgroundColor), QString::number(style.dialogRadius)));

    auto *row = VDLayoutItems::tight(new QHBoxLayout(this));

    auto *sideBar = new QWidget(this);
    sideBar->setObjectName(QStringLiteral("settingsSideBar"));
    sideBar->setFixedWidth(style.sideBarWidth);
    auto *side = new QVBoxLayout(sideBar);
    side->setContentsMargins(AppSpacing::sectionGap, AppSpacing::sectionGap, AppSpacing::sectionGap,
                             AppSpacing::sectionGap);
    side->setSpacing(0);
    side->addSpacing(AppSpacing::itemGap);
    auto *heading = PlainLabel::make(Tr::sidebarTileSettings(), sideBar);
    heading->setStyleSheet(textCss(AppTypeScale::appBarTitle, 600)
                           + QStringLiteral("letter-spacing: %1px;").arg(QString::number(style.headingLetterSpacing)));
    side->addWidget(heading);
    side->addSpacing(AppSpacing::cardPadding);
    for (const PageEntry &entry : pageEntries()) {
        auto *tile = new SettingsTileButton(tileCaption(entry.page), tileGlyph(entry.page), sideBar);
        // Cuts the ten characters of "/settings-" off the route: "/settings-general-page" gives
        // the tile the name "settingsTile_general-page".
        tile->setObjectName(QStringLiteral("settingsTile_") + entry.route.mid(10));
        const SettingsSideBarEnum page = entry.page;
        connect(tile, &QPushButton::clicked, this, [this, page] { goToPage(page); });
        m_tiles.insert(static_cast<int>(page), tile);
        side->addWidget(tile);
        side->addSpacing(AppSpacing::inlineGap);
    }
    side->addStretch(1);
    row->addWidget(sideBar);
    row->addWidget(new VDVerticalDividerWidget(this));

    m_pageArea = new QWidget(this);
    auto *area = new QVBoxLayout(m_pageArea);
    area->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(m_pageArea);
    area->addWidget(m_pages);
    row->addWidget(m_pageArea, 1);

    // The button is a child of the page area but not in its layout, so it can lie over the pages.
    // That is why placeCloseButton has to position it by hand.
    m_close = new QToolButton(m_pageArea);
    m_close->setObjectName(QStringLiteral("settingsClose"));
    m_close->setText(styles().icons().close.glyph());
    m_close->setFont(AppFonts::iconFont(SettingsStyle::defaults().closeIcon));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(Tr::buttonTooltipCloseWithEsc());
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }")
                               .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.75))));
    connect(m_close, &QToolButton::clicked, this, &SettingsPage::closeDialog);
    // The filter goes in after m_close is created, because a resize of the page area leads to
    // placeCloseButton, which uses the button.
    m_pageArea->installEventFilter(this);

    // The only caller of showPage, so the marked tile and the visible page change together,
    // whoever changed the selection. It comes after the tiles, the stack and the close button
    // because its handler uses all three.
    Reactive::watch<SettingsSideBarEnum>(
        this, [&settings] { return settings.settingsSideBarEnum(); },
        [this](const SettingsSideBarEnum &page) {
            for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
                it.value()->setSelected(it.key() == static_cast<int>(page));
            showPage(page);
        });
    // A starting size only; when the page is shown inside a parent, followWindow replaces it with
    // one taken from the real window.
    resize(dialogSize(RootShellStyle::defaults().dialogFallbackWindow));
}

// A window of 1280 x 800 gives 832 x 720. One of 900 x 540 would give 585 x 486, so both minimums
// apply and the result is 600 x 500, whose width is then a larger share of the window.
QSize SettingsPage::dialogSize(const QSize &window)
{
    return {std::max(static_cast<int>(std::lround(0.65 * window.width())), 600),
            std::max(static_cast<int>(std::lround(0.9 * window.height())), 500)};
}

// Doesn't touch the stack or the tiles itself: it looks up the page's route and updates the
// controller, and the constructor's watch does the rest.
void SettingsPage::goToPage(SettingsSideBarEnum page)
{
    auto &settings = SettingsController::instance();
    if (settings.settingsSideBarEnum() == page)
        return;
    for (const PageEntry &entry : pageEntries())
        if (entry.page == page)
            settings.updateSettingsSideBarEnum(page, entry.route);
}

QWidget *SettingsPage::currentPage() const
{
    return m_pages->currentWidget();
}

// Null for a page that has no tile.
SettingsTileButton *SettingsPage::sideBarTile(SettingsSideBarEnum page) const
{
    return m_tiles.value(static_cast<int>(page));
}

// Rejects the nearest QDialog among the ancestors, so it works however deep the page is nested.
// Choosing a language ends here too, so the dialog's result doesn't tell a choice from a plain
// close. Outside a dialog the page closes itself.
void SettingsPage::closeDialog()
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            dialog->reject();
            return;
        }
    close();
}

// Each page is built at most once and then reused, so it keeps its state, such as the scroll
// position, while the user moves between pages. The switch must cover every page: for a value
// without a case, `shown` would still be null when it is put in the stack.
void SettingsPage::showPage(SettingsSideBarEnum page)
{
    QWidget *shown = m_built.value(static_cast<int>(page));
    if (!shown) {
        switch (page) {
        case SettingsSideBarEnum::general: shown = makeGeneralPage(); break;
        case SettingsSideBarEnum::appLang: {
            auto *languages = new SettingsAppLanguagePage;
            // Picking a language closes the whole dialog.
            connect(languages, &SettingsAppLanguagePage::languageChosen, this, &SettingsPage::closeDialog);
            shown = languages;
            break;
        }
        case SettingsSideBarEnum::shortcuts: shown = makeShortcutsPage(); break;
        case SettingsSideBarEnum::appUpdate: shown = new SettingsAppUpdatePage; break;
        }
        m_built.insert(static_cast<int>(page), shown);
        m_pages->addWidget(shown);
    }
    m_pages->setCurrentWidget(shown);
    // The stack and the button are siblings, so the button is raised again to stay above the page
    // just shown.
    m_close->raise();
}

// Keeps the button 10 from the end edge and 14 from the top. In a page area 640 wide, a button 30
// wide starts at 600 and ends at 630; right to left, it starts at 10 instead.
void SettingsPage::placeCloseButton()
{
    const QSize hint = m_close->sizeHint();
    const int x = layoutDirection() == Qt::RightToLeft ? 10 : m_pageArea->width() - 10 - hint.width();
    m_close->setGeometry(x, 14, hint.width(), hint.height());
    m_close->raise();
}

// Finds the window to size after and moves the event filter to it. It runs at each show, since the
// parents may not be in place yet in the constructor.
void SettingsPage::followWindow()
{
    QWidget *top = parentWidget() ? parentWidget()->window() : nullptr;
    // When the page's own window is a dialog with a parent, the dialog is sized after the window
    // behind it, not after itself. With no such parent, the page's window is used.
    if (QWidget *anchor = top ? top->parentWidget() : nullptr)
        top = anchor->window();
    if (top != m_window) {
        // The old window loses the filter first, so that only one window at a time drives the
        // size. m_window is a QPointer and reads as null once its window is destroyed.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top;
        if (m_window)
            m_window->installEventFilter(this);
    }
    // Without a window the size stays as it was.
    if (m_window)
        setFixedSize(dialogSize(m_window->size()));
}

bool SettingsPage::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        followWindow();
        // Focus on the page itself lets keys it doesn't handle travel up to its parents, such as
        // Esc to a QDialog.
        setFocus(Qt::OtherFocusReason);
        break;
    // A press that reaches the page, for instance on empty ground, takes the focus back from
    // whichever control had it.
    case QEvent::MouseButtonPress: setFocus(Qt::MouseFocusReason); break;
    default: break;
    }
    return QWidget::event(event);
}

// Only watches: both cases pass the event on to the base class, so the window and the page area
// still handle their own resize.
bool SettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The window already has its new size when the resize event arrives, so size() can be read
        // directly.
        if (watched == m_window)
            setFixedSize(dialogSize(m_window->size()));
        else if (watched == m_pageArea)
            placeCloseButton();
    }
    return QWidget::eventFilter(watched, event);
}
