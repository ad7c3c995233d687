#include "l10n/text_accessors.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "core/reactive.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"

namespace {

// The tab last chosen in any orders panel of this run: the next panel opens on it.
int customerOrdersPanelTabIndex = 0;

CustomerAnalysisPanelWidget::Options ordersPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                        CustomerAnalysisPanelWidget::RegisterHide registerHide,
                                                        bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = OrdersAnalysisController::tag;
    options.orderFilters = true;
    options.failureTitle = Tr::constantFailedToFetchTheOrderDetails();
    options.showsContact = true;
    options.showsToggler = withToggler;
    options.tabs = {
        {Tr::constantOrders(), [](QWidget *parent) -> QWidget * { return new CustomerOrdersListTabWidget(parent); }},
        {Tr::constantLogs(), [](QWidget *parent) -> QWidget * {
             return new CustomerLogsTabWidget(CustomerLogsTabWidget::Kind::orders, parent);
         }}};
    options.rememberedTab = &customerOrdersPanelTabIndex;
    CustomerAnalysisPanelWidget::Source &source = options.source;
    source.subjectName = [] {
        const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
        return subject ? subject->customerName.value_or(QString()) : QString();
    };
    source.subjectCustomerId = []() -> std::optional<QString> {
        const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
        return subject ? subject->customerId : std::nullopt;
    };
    source.documentName = [name = source.subjectName](const CustomerAnalysisPanelData &data) {
        const std::optional<QString> company = data.contact ? data.contact->companyName : std::nullopt;
        if (company && !company->trimmed().isEmpty())
            return *company;
        const QString subject = name();
        return subject.trimmed().isEmpty() ? QStringLiteral("VANTORIX Customer") : subject;
    };
    source.documentCountry = [](const CustomerAnalysisPanelData &data) -> std::optional<QString> {
        if (data.contact && data.contact->country)
            return data.contact->country;
        const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
        return subject ? subject->country : std::nullopt;
    };
    source.hasResult = [] { return OrdersAnalysisController::instance().customerOrdersAnalysis().has_value(); };
    source.waitResult = []() -> QCoro::Task<CustomerAnalysisPanelData> {
        const auto stored = OrdersAnalysisController::instance().customerOrdersAnalysis();
        if (!stored)
            co_return CustomerAnalysisPanelData{};
        const OrdersAnalysisController::CustomerAnalysis pending = *stored;
        const CustomerOrdersDetailAnalysisModel reply = co_await pending.wait();
        co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.ordersTotal, reply.contact};
    };
    source.retry = [] { OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis(); };
    source.drillsDown = [] { return true; };
    source.linksSubject = [] { return true; };
    source.subjectEntry = []() -> std::optional<OrderOtherAnalysisTabParamsEntity> {
        const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
        if (!subject)
            return std::nullopt;
        OrderOtherAnalysisTabParamsEntity entry;
        entry.id = subject->customerId;
        entry.name = subject->customerName;
        entry.country = subject->country;
        entry.customerType = subject->customerType;
        entry.type = QStringLiteral("company");
        return entry;
    };
    source.drillDown = [](const OrderOtherAnalysisTabParamsEntity &entry) {
        OrdersAnalysisController &orders = OrdersAnalysisController::instance();
        orders.resetHistory();
        orders.openOtherTabEntry(entry);
    };
    return options;
}

} // namespace

CustomerOrdersWidget::CustomerOrdersWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window)
    : CustomerAnalysisPanelWidget(ordersPanelOptions(std::move(onClose), std::move(registerHide), withToggler), window)
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Reactive::watch<std::optional<OrdersAnalysisController::CustomerAnalysis>>(
        this, [&orders] { return orders.customerOrdersAnalysis(); }, [this](const auto &) { onResultReplaced(); },
        false);
    Reactive::watch<std::optional<CustomerAnalysisParamsEntity>>(
        this, [&orders] { return orders.customerAnalysisParams(); }, [this](const auto &) { onSubjectChanged(); },
        false);
    start();
}
