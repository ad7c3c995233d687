/*
 * Builds the page around one customer: a bar with back, refresh and action buttons, a tab strip
 * with a date caption, and a stack that holds the tab bodies. Two properties drive the parts that
 * change: m_analysisTab tells which tab is up and m_dateRange what the analysis last reported, and
 * their notifiers rebuild the actions and the caption. The details tab is made with the page, the
 * analysis when it is first shown. Callbacks from the details tab leave the newest row and the
 * changed flag in members, which goBack() sends out before it pops the route.
 */
#include "crm_customer_details_page.h"

#include "widgets/base/plain_label.h"
#include "constants/app_shortcuts.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/callback_action.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "widgets/shared/headed_column.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/details/crm_customer_analysis_tab_widget.h"
#include "presentations/menu/crm/details/crm_customer_details_tab_widget.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_secondary_tabbar_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/app_bar_back_button.h"
#include "widgets/shared/close_glyph_button.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_widget.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The button is a square whose side is the glyph size plus one controlPadding: a glyph of 20 with
// a padding of 8 would give 28 by 28.
VDTertiaryTextButton *crmDetailsPageIcon(const AppIcon &icon, int size, const QString &tooltip, const QString &name,
                                         QWidget *parent, std::function<void()> onPressed)
{
    VDTertiaryTextButton *button = CloseGlyphButton::withGlyph(parent, icon, size, tooltip, std::move(onPressed),
                                                               &AppColors::mutedTextColor, name);
    button->setFixedSize(size + AppSpacing::controlPadding, size + AppSpacing::controlPadding);
    return button;
}

} // namespace

CRMCustomerDetailsPage::CRMCustomerDetailsPage(CrmCustomerDetailPageArgumentsEntity arguments, QWidget *parent)
    : QWidget(parent), m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("CRMCustomerDetailsPage"));
    setFocusPolicy(Qt::StrongFocus);
    // Compared in lower case, so "Customer" and "customer" both count; buildActions() offers the
    // edit button on this flag.
    m_endCustomer = m_arguments.customerType.toLower() == QLatin1String("customer");
    const AppColors &colors = styles().colors();
    // The title row.
    const auto [column, bar, barRow] =
        HeadedColumn::on(this, {AppSpacing::sectionGap, AppSpacing::groupGap, 0, AppSpacing::inlineGap});
    barRow->setSpacing(AppSpacing::controlPadding);
    auto *back = new AppBarBackButton(
        QStringLiteral("CRM"), [this] { goBack(); }, 1.0, bar);
    back->setObjectName(QStringLiteral("crmDetailsBack"));
    barRow->addWidget(back);
    auto *refresh = crmDetailsPageIcon(styles().icons().refresh, AppTypeScale::panelTitle,
                                       ShortcutCaption::of(Tr::constantRefresh(), QStringLiteral("r")),
                                       QStringLiteral("crmDetailsRefresh"), bar, [this] { reload(); });
    barRow->addWidget(refresh);
    barRow->addStretch(1);
    // The actions get a box and layout of their own because buildActions() empties that layout;
    // back and refresh sit outside it and survive each rebuild.
    m_actionsBox = new QWidget(bar);
    m_actions = new QHBoxLayout(m_actionsBox);
    m_actions->setContentsMargins(0, 0, AppSpacing::blockGap, 0);
    m_actions->setSpacing(AppSpacing::gap);
    barRow->addWidget(m_actionsBox);

    // The tab strip.
    auto *strip = new QWidget(this);
    strip->setFixedHeight(AppSpacing::pagePadding);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(AppSpacing::controlPadding, 0, AppSpacing::blockGap, 0);
    m_tabs = new VDTabController(2, 0, this);
    VDSecondaryTabbarOptions tabOptions;
    auto *tabBar = new VDSecondaryTabbarWidget(
        {Tr::constantCustomerDetails(), Tr::constantAnalysis()}, m_tabs, [this](int index) { showTab(index); }, strip,
        tabOptions);
    tabBar->setObjectName(QStringLiteral("crmDetailsTabs"));
    stripRow->addWidget(tabBar);
    m_caption = PlainLabel::make(strip);
    m_caption->setObjectName(QStringLiteral("crmDetailsDateRange"));
    m_caption->setFont(AppTextStyle{colors.textColor, 500, AppTypeScale::bodyLarge}.font());
    stripRow->addWidget(m_caption);
    stripRow->addStretch(1);
    column->addWidget(strip);
    column->addWidget(new VDHorizontalDividerWidget(this));

    m_bodies = new QStackedWidget(this);
    // The callbacks below are handed to other widgets, so they hold a guarded pointer and do
    // nothing once the page is gone.
    QPointer<CRMCustomerDetailsPage> self(this);
    m_detailsTab = new CRMCustomerDetailsTabWidget(
        m_arguments.customerId, m_arguments.customerName, m_arguments.customerType, m_arguments.fromTab,
        [self](const CrmLeadRemoteModel &lead) {
            if (self)
                self->m_updatedLead = lead;
        },
        [self] {
            if (self)
                self->m_changed = true;
        },
        m_bodies);
    m_bodies->addWidget(m_detailsTab);
    column->addWidget(m_bodies, 1);

    // The notifiers must stay in members: a QPropertyNotifier stops listening when it is
    // destroyed.
    m_analysisWatch = m_analysisTab.addNotifier([this] {
        buildActions();
        updateCaption();
    });
    m_captionWatch = m_dateRange.addNotifier([this] { updateCaption(); });
    (new CoalescedChangeWatch(this, [this] {
        buildActions();
    }))->watch(AuthController::instance().bindableAccessLevel());
    // A notifier runs on a change, not when it is added, so the first state is built by hand.
    buildActions();
    updateCaption();

    auto *reloadAction = new CallbackAction(
        QKeySequence(Qt::CTRL | Qt::Key_R), [this] { reload(); }, this);
    // The shortcut works while the focus is on the page or a widget inside it, which is why the
    // page takes the focus here and again on a mouse press.
    reloadAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(reloadAction);
    setFocus();
}

// The reset waits for the event loop and hangs on the application object, since a timer bound to
// the page would die with it. The lambda captures nothing of the page.
CRMCustomerDetailsPage::~CRMCustomerDetailsPage()
{
    // The next customer's analysis starts unfiltered.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [] { CRMController::instance().setAnalysisFilters(GraphAnalysisFiltersParamsEntity{}); });
}

// Without a navigator nothing is sent or closed. The response is emitted ahead of the pop, while
// the page is sure to exist, and it goes out even if the navigator can't pop.
void CRMCustomerDetailsPage::goBack()
{
    VDNavigator *navigator = CrmRoutes::crmNavigator().navigator();
    if (!navigator)
        return;
    Q_EMIT closedWith(response());
    if (navigator->canPop())
        navigator->pop();
}

// Loads nothing itself: the details card watches this controller property and starts its own load
// when it changes.
void CRMCustomerDetailsPage::reload()
{
    CRMController::instance().toggleRefreshDetails();
}

void CRMCustomerDetailsPage::showTab(int index)
{
    m_tabs->setIndex(index);
    if (index == 1)
        m_bodies->setCurrentWidget(analysisTab());
    else
        m_bodies->setCurrentWidget(m_detailsTab);
    // Set last, because the assignment runs the notifier that rebuilds the actions and caption,
    // and the right body should be in place by then. Assigning the value it already has notifies
    // nobody, so showing the same tab again leaves the actions alone.
    m_analysisTab = index == 1;
}

// Creates the analysis on the first call and returns the same widget afterwards, so its state
// outlasts a switch of tabs.
QWidget *CRMCustomerDetailsPage::analysisTab()
{
    if (!m_analysis) {
        QPointer<CRMCustomerDetailsPage> self(this);
        CRMCustomerAnalysisTabWidget::Inputs inputs;
        inputs.customerId = m_arguments.customerId;
        inputs.customerType = m_arguments.customerType;
        inputs.customerName = m_arguments.customerName;
        inputs.country = m_arguments.country;
        // Writing the property is enough to refresh the caption, through m_captionWatch.
        inputs.onDateRangeChanged = [self](const std::optional<QString> &range) {
            if (self)
                self->m_dateRange = range;
        };
        m_analysis = new CRMCustomerAnalysisTabWidget(std::move(inputs), m_bodies);
        m_bodies->addWidget(m_analysis);
    }
    return m_analysis;
}

// The range is kept while the details tab is up, so the caption returns with it; it is visible
// when the analysis tab is up and a range exists.
void CRMCustomerDetailsPage::updateCaption()
{
    const std::optional<QString> range = m_dateRange.value();
    m_caption->setText(range.value_or(QString()));
    m_caption->setVisible(m_analysisTab.value() && range.has_value());
}

// Rebuilds the whole row from the current access levels and tab. The old widgets go through
// deleteLater, so a rebuild set off from one of their handlers does not destroy the sender in mid
// call.
void CRMCustomerDetailsPage::buildActions()
{
    VDLayoutItems::clear(m_actions, VDLayoutItems::Widgets::deleteLater);
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    // Without the right to edit the CRM the row stays empty, the analysis date filter included.
    if (!access.crmEdit)
        return;
    QPointer<CRMCustomerDetailsPage> self(this);
    // The handlers below capture this copy by value, since they outlive this call.
    const CrmCustomerDetailPageArgumentsEntity a = m_arguments;
    if (m_endCustomer) {
        auto edit = [self, a] {
            if (self)
                launchDetached(CRMGlobalFunctions::onEditCustomerPressed(self->window(), a.customerId),
                               QStringLiteral("CRM"), QStringLiteral("edit customer"));
        };
        m_actions->addWidget(crmDetailsPageIcon(styles().icons().edit, AppTypeScale::panelTitle,
                                                Tr::constantEditCustomer(), QStringLiteral("crmDetailsEdit"),
                                                m_actionsBox, std::move(edit)));
    }
    if (access.quoteTool) {
        auto quote = [self, a] {
            if (self)
                CRMGlobalFunctions::onCreateNewQuotePressed(self->window(), a.customerId, a.customerName,
                                                            a.customerType, CRMGlobalFunctions::appBusy);
        };
        m_actions->addWidget(crmDetailsPageIcon(styles().icons().quotes, AppTypeScale::panelTitle,
                                                Tr::constantNewQuote(), QStringLiteral("crmDetailsNewQuote"),
                                                m_actionsBox, std::move(quote)));
    }
    // Creating a purchase order needs the right to edit the order matrix, as in the row menu.
    if (access.orderMatrixView && access.orderMatrixEdit) {
        auto po = [self, a] {
            if (self)
                launchDetached(
                    CRMGlobalFunctions::onCreatePOPressed(self->window(), a.customerId, a.customerName, a.customerType),
                    QStringLiteral("CRM"), QStringLiteral("create PO"));
        };
        m_actions->addWidget(crmDetailsPageIcon(styles().icons().orders, AppTypeScale::pageTitle,
                                                Tr::constantCreate() + QStringLiteral(" PO"),
                                                QStringLiteral("crmDetailsCreatePo"), m_actionsBox, std::move(po)));
    }
    if (m_analysisTab.value()) {
        GraphAnalysisDateFilterWidget::Inputs inputs;
        // The filter widget is new after each rebuild, so it starts from the controller's filters
        // to keep what the user chose.
        inputs.filters = CRMController::instance().analysisFilters();
        inputs.onChanged = [](const GraphAnalysisFiltersParamsEntity &filters) {
            CRMController &crm = CRMController::instance();
            // Equal filters are not written back, so a report that changes nothing causes no
            // further update.
            if (!(crm.analysisFilters() == filters))
                crm.setAnalysisFilters(filters);
        };
        auto *filter = new GraphAnalysisDateFilterWidget(std::move(inputs), m_actionsBox);
        filter->setObjectName(QStringLiteral("crmDetailsAnalysisFilter"));
        m_actions->addWidget(filter);
    }
}

// A press that reaches the page itself brings the focus back into it, so Ctrl+R works again after
// the focus was elsewhere.
void CRMCustomerDetailsPage::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    QWidget::mousePressEvent(event);
}
