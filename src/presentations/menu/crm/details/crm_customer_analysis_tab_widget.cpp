/*
 * Loads one customer's sales analysis and shows it as one of four pages: loading, failed, empty or
 * blocks. The constructor, both watches and the retry button all go through startLoad, which shows
 * the loader, clears the caption and sends the request through m_loads. The reply is stored in
 * m_reply before showView runs, because the empty and block pages are built from it. The states of
 * the blocks live in a controller found by tag, which tabs of the same customer share and the last
 * of them deletes.
 */
#include "crm_customer_analysis_tab_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "presentations/menu/crm/crm_reply_or_none.h"
#include "presentations/menu/crm/crm_retry_page.h"
#include "presentations/menu/crm/details/crm_details_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/analysis_controller.h"
#include "controllers/analysis/analysis_request_rule.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "functions/format_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_loader_widget.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_widget.h"

#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How many open tabs use each tag's controller: the last one to end deletes it.
QHash<QString, int> &crmAnalysisTagUsers()
{
    // A new tag starts at zero, so the first tab's increment gives 1. With two tabs on one tag,
    // closing one leaves 1 and the controller stays for the other.
    static QHash<QString, int> users;
    return users;
}

// Blocks per row, from the width of the whole window: 1299 px gives 1 and 1300 px gives 2. Below
// 650 px the division gives 0, which max lifts to 1 because buildBlocks divides by the result. It
// is read only when the blocks are built, so resizing alone does not move them.
int crmAnalysisColumns(const QWidget *widget)
{
    return std::max(1, widget->window()->width() / 650);
}

// The customer's analysis for the CRM's analysis filter; none when it failed.
QCoro::Task<std::optional<OrderOtherTabDetailAnalysisModel>> crmAnalysisRequest(const QString &customerId,
                                                                                const QString &customerType)
{
    // The filters are read at the time of the call, so a load started by a filter change sends the
    // new ones.
    const GraphAnalysisFiltersParamsEntity filters = CRMController::instance().analysisFilters();
    OrderOtherTabAnalysisParamsModel params =
        AnalysisRequestRule::otherTabRequest(OrderOtherAnalysisTabParamsEntity{}, filters);
    params.id = customerId;
    params.type = QStringLiteral("company");
    params.customerType = customerType;
    // The controller has reported a failure; the tab shows the failure view.
    return crmReplyOrNone(CRMController::instance().getOrderOtherTabDetailAnalysis(params), std::nullopt);
}

} // namespace

// m_tag is made from m_inputs because the parameter has been moved from by then. This relies on
// m_inputs being declared before m_tag in the class.
CRMCustomerAnalysisTabWidget::CRMCustomerAnalysisTabWidget(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs)), m_tag(controllerTag(m_inputs.customerId, m_inputs.customerType))
{
    setObjectName(QStringLiteral("CRMCustomerAnalysisTabWidget"));
    ++crmAnalysisTagUsers()[m_tag];
    AnalysisController::instance(m_tag);
    m_stack = crmStatesStack(this);

    m_loader = new QWidget(m_stack);
    auto *loader = new QVBoxLayout(m_loader);
    loader->setContentsMargins(AppSpacing::blockGap, AppSpacing::controlPadding, AppSpacing::blockGap, 0);
    loader->setSpacing(AppSpacing::controlPadding);
    auto *bar = new VDShimmerBox(AppSpacing::itemGap, m_loader);
    const CRMDetailsStyle &style = CRMDetailsStyle::defaults();
    bar->setFixedSize(style.analysisLoaderTitle);
    loader->addWidget(bar);
    auto *amount = new VDShimmerBox(AppSpacing::itemGap, m_loader);
    amount->setFixedSize(style.analysisLoaderAmount);
    loader->addWidget(amount);
    loader->addSpacing(AppSpacing::blockGap);
    for (int i = 0; i < 2; ++i)
        loader->addWidget(new CustomerAnalysisSingleDataAnalyticsLoaderWidget(m_loader));
    loader->addStretch(1);
    m_stack->addWidget(m_loader);

    m_failure = crmCustomerDetailsRetryPage(
        QStringLiteral("crmAnalysisFailure"), QStringLiteral("crmAnalysisRetry"), [this] { startLoad(); }, m_stack);

    CRMController &crm = CRMController::instance();
    (new CoalescedChangeWatch(this, [this] { startLoad(); }))->watch(crm.bindableRefreshDetails());
    (new CoalescedChangeWatch(this, [this] { startLoad(); }))->watch(crm.bindableAnalysisFilters());
    // Comes last because showView needs the loader and failure pages. It also calls
    // onDateRangeChanged, so that callback must be ready to run before this constructor returns.
    startLoad();
}

CRMCustomerAnalysisTabWidget::~CRMCustomerAnalysisTabWidget()
{
    // The reference points into the hash and must not be used after the remove below.
    int &users = crmAnalysisTagUsers()[m_tag];
    if (--users > 0)
        return;
    crmAnalysisTagUsers().remove(m_tag);
    AnalysisController::instance(m_tag).deleteController();
}

// Id 42 with type lead gives TAG_42_lead. Tabs with the same id and type share one controller and
// one use count.
QString CRMCustomerAnalysisTabWidget::controllerTag(const QString &customerId, const QString &customerType)
{
    return QStringLiteral("TAG_") + customerId + QLatin1Char('_') + customerType;
}

QString CRMCustomerAnalysisTabWidget::grandTotalText(std::optional<double> total)
{
    return QStringLiteral("$") + formatAmount(total.value_or(0));
}

// The caption is cleared before the request and set again only by a reply, so it stays empty after
// a failure. m_reply is not cleared: reply() keeps giving the former one until another arrives.
void CRMCustomerAnalysisTabWidget::startLoad()
{
    showView(View::loading);
    if (m_inputs.onDateRangeChanged)
        m_inputs.onDateRangeChanged(std::nullopt);
    m_loads.start<OrderOtherTabDetailAnalysisModel>(
        this, crmAnalysisRequest(m_inputs.customerId, m_inputs.customerType), QStringLiteral("customer analysis"),
        [this] { showView(View::failed); },
        [this](OrderOtherTabDetailAnalysisModel reply) {
            m_reply = std::move(reply);
            if (m_inputs.onDateRangeChanged)
                m_inputs.onDateRangeChanged(m_reply->dateRangeText);
            showView(m_reply->analysis.isEmpty() ? View::empty : View::blocks);
        });
}

// The loader and failure pages are built once and only switched to; the empty and block pages are
// built afresh on each call and kept in m_content.
void CRMCustomerAnalysisTabWidget::showView(View view)
{
    m_view = view;
    if (m_content) {
        m_stack->removeWidget(m_content);
        // removeWidget does not delete the page. deleteLater waits for the event loop, so a
        // handler of one of the page's own buttons can still finish.
        m_content->deleteLater();
        m_content = nullptr;
    }
    switch (view) {
    case View::loading: m_stack->setCurrentWidget(m_loader); return;
    case View::failed: m_stack->setCurrentWidget(m_failure); return;
    case View::empty: m_content = buildEmpty(); break;
    case View::blocks: m_content = buildBlocks(); break;
    }
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

QWidget *CRMCustomerAnalysisTabWidget::buildEmpty()
{
    auto *box = new QWidget(m_stack);
    box->setObjectName(QStringLiteral("crmAnalysisEmpty"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    NoResultFoundWidget::Options options;
    options.imageSize = CRMDetailsStyle::defaults().analysisEmptyImage;
    options.message = Tr::noResultFoundNoDataAvailable();
    column->addWidget(new NoResultFoundWidget(options, box), 0, Qt::AlignHCenter);
    if (m_reply && m_reply->dateRangeText) {
        column->addSpacing(AppSpacing::panelPadding);
        auto *caption = PlainLabel::make(*m_reply->dateRangeText, box);
        caption->setFont(AppTextStyle{styles().colors().textColor, 500, AppTypeScale::sectionTitle}.font());
        column->addWidget(caption, 0, Qt::AlignHCenter);
        column->addSpacing(AppSpacing::controlPadding);
        auto *reset = new VDPrimaryTextButton(Tr::constantResetFilters(), box);
        reset->setObjectName(QStringLiteral("crmAnalysisResetFilters"));
        // Only writes default filters; the load that follows is left to the constructor's watch on
        // them.
        reset->setOnPressed([] { CRMController::instance().setAnalysisFilters(GraphAnalysisFiltersParamsEntity{}); });
        column->addWidget(reset, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

QWidget *CRMCustomerAnalysisTabWidget::buildBlocks()
{
    // The controller is deleted and fetched again so that block states of the former reply are not
    // carried over. The first reference must not be used after the deletion.
    AnalysisController &controller = AnalysisController::instance(m_tag);
    controller.deleteController();
    AnalysisController &blocks = AnalysisController::instance(m_tag);
    QScrollArea *scroll = BareScrollArea::make(m_stack);
    scroll->setObjectName(QStringLiteral("crmAnalysisBlocks"));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(AppSpacing::blockGap, AppSpacing::controlPadding, AppSpacing::blockGap,
                             AppSpacing::blockGap);
    grid->setHorizontalSpacing(CRMDetailsStyle::defaults().analysisGap);
    grid->setVerticalSpacing(CRMDetailsStyle::defaults().analysisGap);
    const int columns = crmAnalysisColumns(this);
    int row = 0;
    // In presentation mode the total is left out and row stays 0, so the blocks start at the top.
    // Otherwise the total takes row 0 and the blocks start at row 1.
    if (!SettingsController::instance().presentationMode()) {
        auto *total = new QWidget(content);
        auto *totalColumn = new QVBoxLayout(total);
        totalColumn->setContentsMargins(0, 0, 0, 0);
        auto *caption = PlainLabel::make(Tr::constantGrandTotal(), total);
        caption->setFont(AppTextStyle{styles().colors().mutedTextColor, 400, AppTypeScale::note}.font());
        totalColumn->addWidget(caption);
        auto *amount = PlainLabel::make(grandTotalText(m_reply->grandTotal), total);
        amount->setObjectName(QStringLiteral("crmAnalysisGrandTotal"));
        amount->setFont(AppTextStyle{styles().colors().textColor, 600, AppTypeScale::dialogTitle}.font());
        totalColumn->addWidget(amount);
        grid->addWidget(total, row++, 0, 1, std::min(2, columns));
    }
    // State i of the controller goes with analysis entry i. With two columns and row at 1, entry 3
    // lands in row 1 + 3 / 2 = 2, column 1.
    for (qsizetype i = 0; i < m_reply->analysis.size(); ++i) {
        CustomerAnalysisSingleDataAnalyticsWidget::Inputs inputs;
        inputs.analysisData = blocks.entityAt(int(i));
        inputs.graphData = m_reply->analysis.at(i);
        inputs.customerName = m_inputs.customerName;
        inputs.customerCountry = m_inputs.country;
        inputs.showControlsOnHover = true;
        grid->addWidget(new CustomerAnalysisSingleDataAnalyticsWidget(std::move(inputs), content),
                        row + int(i) / columns, int(i) % columns, Qt::AlignTop);
    }
    // A row below the last block takes the spare height: five blocks in two columns from row 1
    // fill rows 1 to 3, and row 4 stretches.
    grid->setRowStretch(row + int(m_reply->analysis.size()) / columns + 1, 1);
    scroll->setWidget(content);
    return scroll;
}
