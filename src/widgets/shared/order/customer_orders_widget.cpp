#include "customer_orders_widget.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "core/reactive.h"
#include "l10n/app_localizations.h"

namespace {

CustomerAnalysisPanelWidget::Options ordersPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                       CustomerAnalysisPanelWidget::RegisterHide registerHide, bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = OrdersAnalysisController::tag;
    options.orderFilters = true;
    options.failureTitle = AppLocalizations::textOr(&AppLocalizationsTexts::constantFailedToFetchTheOrderDetails,
                                                    "Failed to Fetch the Order Details");
    options.showsContact = true;
    options.showsToggler = withToggler;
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

QString CustomerOrdersWidget::subjectName() const
{
    const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
    return subject ? subject->customerName.value_or(QString()) : QString();
}

std::optional<QString> CustomerOrdersWidget::subjectCustomerId() const
{
    const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
    return subject ? subject->customerId : std::nullopt;
}

QString CustomerOrdersWidget::documentName(const CustomerAnalysisPanelData &data) const
{
    const std::optional<QString> company = data.contact ? data.contact->companyName : std::nullopt;
    if (company && !company->trimmed().isEmpty())
        return *company;
    const QString name = subjectName();
    return name.trimmed().isEmpty() ? QStringLiteral("VANTORIX Customer") : name;
}

std::optional<QString> CustomerOrdersWidget::documentCountry(const CustomerAnalysisPanelData &data) const
{
    if (data.contact && data.contact->country)
        return data.contact->country;
    const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
    return subject ? subject->country : std::nullopt;
}

bool CustomerOrdersWidget::hasResult() const
{
    return OrdersAnalysisController::instance().customerOrdersAnalysis().has_value();
}

QCoro::Task<CustomerAnalysisPanelData> CustomerOrdersWidget::waitResult()
{
    const auto stored = OrdersAnalysisController::instance().customerOrdersAnalysis();
    if (!stored)
        co_return CustomerAnalysisPanelData{};
    const OrdersAnalysisController::CustomerAnalysis pending = *stored;
    const CustomerOrdersDetailAnalysisModel reply = co_await pending.wait();
    co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.ordersTotal, reply.contact};
}

void CustomerOrdersWidget::retry()
{
    OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis();
}

void CustomerOrdersWidget::drillDown(const OrderOtherAnalysisTabParamsEntity &entry)
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.resetHistory();
    orders.openOtherTabEntry(entry);
}
