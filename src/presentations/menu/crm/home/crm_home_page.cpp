/*
 * Builds the CRM's first page inside a drop zone: a tool bar, a tab row and a stack with one list
 * per main tab. Selected tab, filters, access rights and upload state live in shared controllers;
 * the page writes user choices to them and follows their changes through the watches in
 * watchState(). m_tabs, the tab bar and the stack must keep the same order, since one index
 * addresses all three. Construction order matters too: the tool bar and tab row exist before
 * buildTabs(), and the watches are set after both.
 */
#include "crm_home_page.h"

#include "widgets/base/plain_label.h"
#include "constants/app_shortcuts.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/crm/crm_controller.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/callback_action.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/home/crm_home_style.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/home/crm_customer_list_list_view_widget.h"
#include "presentations/menu/crm/home/crm_filters_widget.h"
#include "presentations/menu/crm/home/crm_home_tab_bar.h"
#include "presentations/menu/crm/home/crm_like_duplicate_list_view_widget.h"
#include "presentations/menu/crm/home/crm_sub_tab_extras.h"
#include "presentations/menu/crm/home/crm_import_leads_submit_widget.h"
#include "presentations/menu/crm/home/crm_lead_import_entry_points.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The same keyed controller that the filters panel and the Reset button use, so a change in one
// place shows in the others.
FiltersController &crmHomeFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
}

} // namespace

CRMHomePage::CRMHomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRMHomePage"));
    AuthController &auth = AuthController::instance();
    // Copies of the two rights that decide the tabs. watchState() compares against them to tell
    // whether a new access level matters here.
    m_crmEdit = auth.accessLevel().crmEdit;
    m_leadsImport = auth.accessLevel().crmLeadsImport;

    auto *dropZone = new CrmDragDropWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(dropZone);
    m_column = new QVBoxLayout(dropZone->content());
    VDLayoutItems::setTight(m_column);

    // Must come before the watch below and before watchState(), which use m_searchBar and the
    // upload widgets made in it.
    m_column->addWidget(buildToolBar(dropZone->content()));
    (new CoalescedChangeWatch(this, [this] {
        m_searchBar->setFiltersActive(crmHomeFilters().crmFilters().showReleasingCustomers);
    }))->watch(crmHomeFilters().bindableCrmFilters());

    // The tab row.
    auto *tabRowWidget = new QWidget(dropZone->content());
    m_tabRow = new QHBoxLayout(tabRowWidget);
    m_tabRow->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::blockGap, 0);
    m_tabRow->setSpacing(0);
    m_column->addWidget(tabRowWidget);
    m_column->addWidget(new VDHorizontalDividerWidget(dropZone->content()));
    m_bodies = new QStackedWidget(dropZone->content());
    m_column->addWidget(m_bodies, 1);
    // Needs m_tabRow and m_bodies, both made just above.
    buildTabs();

    watchState();
    // Started without waiting, so the page appears before the account managers have arrived.
    launchDetached(CRMGlobalFunctions::loadAccountManagers(), QStringLiteral("CRM"),
                   QStringLiteral("account managers"));

    // The flags name the three panels this page can show. handleEscape() tests the same three, so
    // a panel added here needs a test there.
    m_panels = new CustomerAnalysisPanelsHost(this, CustomerAnalysisPanelsHost::quotesPanel
                                                        | CustomerAnalysisPanelsHost::ordersPanel
                                                        | CustomerAnalysisPanelsHost::otherTabPanel);
    bindKeys();
    // The shortcuts work while the page or a child has focus, so the page itself must be able to
    // take focus by click or Tab.
    setFocusPolicy(Qt::StrongFocus);
}

// The tool bar: the title, refresh, settings, the running lead upload, the search bar with the
// CRM filters and the lead import.
QWidget *CRMHomePage::buildToolBar(QWidget *parent)
{
    const AppColors &colors = styles().colors();
    auto *bar = new QWidget(parent);
    auto *barRow = new QHBoxLayout(bar);
    const CRMHomeStyle &style = CRMHomeStyle::defaults();
    barRow->setContentsMargins(AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::sectionGap, AppSpacing::gap);
    barRow->setSpacing(AppSpacing::controlPadding);
    auto *title = PlainLabel::make(QStringLiteral("CRM"), bar);
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::pageTitle}.font());
    barRow->addWidget(title);
    auto *refresh = new VDTertiaryTextButton(QString(), bar);
    refresh->setObjectName(QStringLiteral("crmRefresh"));
    refresh->setIconGlyph(styles().icons().refresh.glyph());
    refresh->setIconButtonSize(style.tool);
    refresh->setTooltipText(ShortcutCaption::of(Tr::constantRefresh(), QStringLiteral("r")));
    refresh->setOnPressed([this] { handleReload(); });
    barRow->addWidget(refresh);
    auto *settingsButton = new VDTertiaryTextButton(QString(), bar);
    settingsButton->setIconGlyph(styles().icons().settings.glyph());
    settingsButton->setIconButtonSize(style.tool);
    settingsButton->setTooltipText(Tr::sidebarTileSettings());
    settingsButton->setOnPressed([this] { CrmSubTabExtras::showSettingsDialog(this); });
    barRow->addWidget(settingsButton);
    barRow->addWidget(buildUploadProgress(bar));
    barRow->addStretch(1);

    VDInPageSearchBarOptions search;
    search.label = QStringLiteral("CRM");
    search.parentFocusScope = this;
    search.width = CRMHomeStyle::defaults().searchWidth;
    search.filtersActive = crmHomeFilters().crmFilters().showReleasingCustomers;
    // The panel is built by this function when the search bar asks for it, and its close button
    // calls the `close` passed in.
    search.filtersBuilder = [](QWidget *panel, std::function<void()> close) -> QWidget * {
        return new CrmFiltersWidget(std::move(close), panel);
    };
    search.filtersMinWidth = CRMHomeStyle::defaults().searchFiltersMinWidth;
    search.filtersMaxWidth = CRMHomeStyle::defaults().searchFiltersMaxWidth;
    search.filtersWidthFactor = 0.3;
    // The bar hands over a function that hides its filters panel. It is kept so that
    // handleEscape() can close the panel from outside.
    search.onRegisterHide = [this](std::function<void()> hide) { m_hideFilters = std::move(hide); };
    // Bound to the controller's own search text property and not to a copy, so both sides work on
    // one value.
    m_searchBar = new VDInPageSearchBarWidget(QBindable<std::optional<QString>>(crmHomeFilters().bindableSearchText()),
                                              std::move(search), bar);
    m_searchBar->setFocusSignal(QBindable<bool>(&m_focusSearch));
    barRow->addWidget(m_searchBar);
    // Either right is enough for the import button. With neither, m_importButton stays null, and
    // callers of importButton() have to expect that.
    if (m_crmEdit || m_leadsImport) {
        barRow->addSpacing(AppSpacing::gap);
        m_importButton = new CRMImportLeadsTextButton(bar);
        barRow->addWidget(m_importButton);
    }
    return bar;
}

// The running lead upload: its text, its percentage and its bar.
QWidget *CRMHomePage::buildUploadProgress(QWidget *bar)
{
    const AppColors &colors = styles().colors();
    m_upload = new QWidget(bar);
    const CRMHomeStyle &style = CRMHomeStyle::defaults();
    m_upload->setMinimumWidth(style.uploadMinWidth);
    m_upload->setMaximumWidth(style.uploadMaxWidth);
    m_upload->setFixedHeight(style.uploadHeight);
    m_upload->setCursor(Qt::PointingHandCursor);
    auto *uploadColumn = new QVBoxLayout(m_upload);
    uploadColumn->setContentsMargins(0, 0, 0, 0);
    uploadColumn->setSpacing(AppSpacing::inlineGap);
    auto *uploadLine = new QHBoxLayout;
    auto *uploading = PlainLabel::make(Tr::constantUploadingLeads() + QStringLiteral("..."), m_upload);
    QFont italic = AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::caption}.font();
    italic.setItalic(true);
    uploading->setFont(italic);
    uploading->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.mutedTextColor)));
    uploadLine->addWidget(uploading);
    // Left without text here: updateUpload() passes it and the bar to showProgress() while an
    // upload runs.
    m_uploadPercent = PlainLabel::make(m_upload);
    m_uploadPercent->setFont(AppTextStyle{colors.accentColor, 400, AppTypeScale::caption}.font());
    m_uploadPercent->setStyleSheet(QStringLiteral("color: %1").arg(AppColors::toCss(colors.accentColor)));
    uploadLine->addWidget(m_uploadPercent);
    uploadColumn->addLayout(uploadLine);
    m_uploadBar = new QProgressBar(m_upload);
    m_uploadBar->setTextVisible(false);
    m_uploadBar->setFixedHeight(style.uploadBarHeight);
    // The radius is half the bar's height, which rounds the ends: a height of 4 gives 2px. %3
    // stands in both rules and one argument fills both places.
    m_uploadBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; border-radius: %3px; }"
                                              "QProgressBar::chunk { background: %2; border-radius: %3px; }")
                                   .arg(AppColors::toCss(AppColors::withOpacity(colors.successColor, 0.2)),
                                        AppColors::toCss(colors.successColor),
                                        QString::number(style.uploadBarHeight / 2)));
    uploadColumn->addWidget(m_uploadBar);
    // A plain QWidget has no clicked signal, so the page watches its mouse events in
    // eventFilter().
    m_upload->installEventFilter(this);
    return m_upload;
}

// What the page follows: the main tab, the access level (the tabs made again), a refresh of the
// lists (the customer panels closed) and the lead upload.
void CRMHomePage::watchState()
{
    AuthController &auth = AuthController::instance();
    CRMController &crm = CRMController::instance();
    (new CoalescedChangeWatch(this, [this] {
        // Covers a main tab changed from elsewhere as well as by selectTab(). After selectTab() it
        // sets the same sub-tab and index once more, which changes nothing.
        CRMController::instance().setSubTab(CRMController::getDefaultSubTabLabel());
        showTab(CRMController::instance().mainTabIndex());
    }))->watch(crm.bindableMainTabIndex());
    (new CoalescedChangeWatch(this, [this] {
        const AppAccessLevelEntity access = AuthController::instance().accessLevel();
        // An access level that differs in other rights leaves the tabs alone. Building them again
        // would throw away the lists and what they have loaded.
        if (access.crmEdit == m_crmEdit && access.crmLeadsImport == m_leadsImport)
            return;
        m_crmEdit = access.crmEdit;
        m_leadsImport = access.crmLeadsImport;
        buildTabs();
    }))->watch(auth.bindableAccessLevel());
    (new CoalescedChangeWatch(this, [this] {
        // The watches are set before the constructor makes m_panels, so it can still be null.
        if (m_panels)
            launchDetached(m_panels->hideAll(), QStringLiteral("CRM"), QStringLiteral("customer panels"));
    }))->watch(crm.bindableRefreshLists());
    (new CoalescedChangeWatch(this, [this] { updateUpload(); }))->watch(crm.bindableLeadUpload());
    // An upload may already be running when the page is made, so the first state is read at once
    // and not left to the next change.
    updateUpload();
}

// Ctrl+K focuses the search, Ctrl+R reloads, Escape closes what is open, Ctrl+1..9 pick a tab.
void CRMHomePage::bindKeys()
{
    // Each action is a child of the page, which owns it; m_shortcuts just lists them.
    const auto bind = [this](QKeySequence keys, std::function<void()> callback) {
        auto *action = new CallbackAction(keys, std::move(callback), this);
        // Limits the keys to focus inside this page, so the same keys can mean something else
        // elsewhere in the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        m_shortcuts.append(action);
    };
    // The change is the signal, not the value: a QProperty notifies when its value differs, so
    // setting true twice would focus the search just once. Flipping it works on every press.
    bind(QKeySequence(Qt::CTRL | Qt::Key_K), [this] { m_focusSearch = !m_focusSearch.value(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { handleReload(); });
    bind(QKeySequence(Qt::Key_Escape), [this] { handleEscape(); });
    // The digit key codes are consecutive, so i = 0 gives Ctrl+1 and i = 8 gives Ctrl+9. The tab
    // count is checked at the press, because buildTabs() can change it later; with four tabs
    // Ctrl+5 does nothing.
    for (int i = 0; i < 9; ++i)
        bind(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), [this, i] {
            if (i < m_tabs.size())
                selectTab(i);
        });
}

CRMHomePage::~CRMHomePage()
{
    // Deleted here, while the page's members still exist. Left to the QWidget destructor, the
    // panels would go after those members are already destroyed.
    delete m_panels;
}

// Makes the tab bar and all lists again from the two access flags, then shows the controller's
// current tab. It serves both the first build and a later change of rights, so each step has to
// cope with parts that already exist.
void CRMHomePage::buildTabs()
{
    m_tabs = CRMController::getCrmTabsList(m_crmEdit, m_leadsImport);
    if (m_tabBar) {
        m_tabRow->removeWidget(m_tabBar);
        // deleteLater() keeps the old bar alive until control is back in the event loop, so a call
        // still running inside it can finish.
        m_tabBar->deleteLater();
    }
    if (!m_reset) {
        m_reset = new CRMResetFiltersButton(m_tabRow->parentWidget());
    }
    // Removing a page shifts the rest down, so index 0 is taken until none are left.
    // removeWidget() does not delete the page, hence the deleteLater().
    while (m_bodies->count() > 0) {
        QWidget *w = m_bodies->widget(0);
        m_bodies->removeWidget(w);
        w->deleteLater();
    }
    m_tabBar = new CrmHomeTabBar(
        m_tabs, [this](int i) { selectTab(i); }, m_tabRow->parentWidget());
    // Index 0 keeps a new bar ahead of the spacing and Reset left from an earlier build, and the
    // stretch pushes Reset to the end of the row.
    m_tabRow->insertWidget(0, m_tabBar, 1);
    // Reset survives a rebuild. Without this test each rebuild would add another stretch of
    // spacing.
    if (m_tabRow->indexOf(m_reset) < 0) {
        m_tabRow->addSpacing(AppSpacing::controlPadding);
        m_tabRow->addWidget(m_reset);
    }
    // Adds one body per tab in the order of m_tabs, which is what lets a tab's index pick its
    // body.
    for (const CRMTabEntity &tab : m_tabs) {
        // This tab has a list widget of its own, and the number that widget reports through its
        // callback is not used here. The other tabs share one widget class, told apart by the
        // tab's value.
        if (tab.value == QLatin1String("Like Duplicate"))
            m_bodies->addWidget(new CrmLikeDuplicateListViewWidget([](double) {}, m_bodies));
        else
            m_bodies->addWidget(new CrmCustomerListListViewWidget(tab.value, m_bodies));
    }
    const int index = CRMController::instance().mainTabIndex();
    // Fewer rights can mean fewer tabs than the stored index expects: index 5 with four tabs shows
    // tab 0.
    showTab(index < m_tabs.size() ? index : 0);
}

// Changes the display without writing to the controller, so the main tab watch can call it without
// setting off another change. An index outside the stack falls back to the first tab, whereas
// selectTab() ignores one.
void CRMHomePage::showTab(int index)
{
    if (index < 0 || index >= m_bodies->count())
        index = 0;
    m_bodies->setCurrentIndex(index);
    if (m_tabBar)
        m_tabBar->setCurrentIndex(index);
}

void CRMHomePage::selectTab(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    CRMController &crm = CRMController::instance();
    // The controller is updated first, so whatever follows it sees the new tab. showTab() is then
    // called directly and the page does not wait for its own watch.
    crm.setMainTabIndex(index);
    crm.setSubTab(CRMController::getDefaultSubTabLabel());
    showTab(index);
}

void CRMHomePage::handleReload()
{
    // Flipping the flag is what announces a refresh; through the watch it also closes the customer
    // panels. The sort is dropped as well, while this method leaves the search text and the
    // filters alone.
    CRMController::instance().toggleRefreshLists();
    crmHomeFilters().resetCrmSort();
}

// Closes one layer per press, the topmost first. With a customer panel, the filters panel and a
// customer all open, the first press closes the customer panels, the second the filters and the
// third pops the customer.
void CRMHomePage::handleEscape()
{
    if (m_panels
        && (m_panels->panel(CustomerAnalysisPanelsHost::quotesPanel)
            || m_panels->panel(CustomerAnalysisPanelsHost::ordersPanel)
            || m_panels->panel(CustomerAnalysisPanelsHost::otherTabPanel))) {
        launchDetached(m_panels->hideAll(), QStringLiteral("CRM"), QStringLiteral("customer panels"));
        return;
    }
    // m_hideFilters is empty until the search bar has registered it, and calling an empty
    // std::function would throw.
    if (m_hideFilters && m_searchBar->filtersPanel()) {
        m_hideFilters();
        return;
    }
    // Pops just when there is a navigator with something to go back to, so Escape on the bare list
    // does nothing.
    if (VDNavigator *navigator = CrmRoutes::crmNavigator().navigator(); navigator && navigator->canPop())
        navigator->pop();
}

void CRMHomePage::updateUpload()
{
    const std::optional<CRMImportLeadsBackgroundUploadEntity> upload = CRMController::instance().leadUpload();
    // An upload that exists but is not to be shown, or is no longer loading, hides the progress as
    // if there were none.
    const bool running = upload && upload->show && upload->isLoading;
    m_upload->setVisible(running);
    if (!running)
        return;
    BuildImportLeadsSubmitWidget::showProgress(*upload, m_uploadPercent, m_uploadBar);
}

bool CRMHomePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_upload && event->type() == QEvent::MouseButtonRelease)
        BuildImportLeadsSubmitWidget::showFor(this);
    // The release is handled but not swallowed: the base result is returned, so the upload widget
    // still gets the event.
    return QWidget::eventFilter(watched, event);
}
