#include "l10n/text_accessors.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "core/reactive.h"

namespace {

CustomerAnalysisPanelWidget::Options ordersPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                       CustomerAnalysisPanelWidget::RegisterHide registerHide, bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = OrdersAnalysisController::tag;
    options.orderFilters = true;
    options.failureTitle = Tr::constantFailedToFetchTheOrderDetails();
    options.showsContact = true;
    options.showsToggler = withToggler;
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
        this, [&orders] { return orders.customerOrdersAnalysis(); }, [this](const auto &) { onResultReplaced(); }, false);
    Reactive::watch<std::optional<CustomerAnalysisParamsEntity>>(
        this, [&orders] { return orders.customerAnalysisParams(); }, [this](const auto &) { onSubjectChanged(); }, false);
    start();
}
