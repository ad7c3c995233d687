/*
 * Sets up the customer orders panel by configuring the shared analysis panel instead of building
 * widgets itself. The customer source template supplies the subject, the result and the
 * drill-down; ordersPanelOptions adds the two tabs, the document's name and country, and the
 * retry. The constructor hands these options to the base class, subscribes to changes of result
 * and subject, and then starts the panel.
 */
#include "l10n/text_accessors.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include "widgets/shared/order/customer_panel_customer_source.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"

namespace {

using OrdersPanelSource =
    CustomerPanelCustomerSource<OrdersAnalysisController, &OrdersAnalysisController::customerOrdersAnalysis,
                                &CustomerOrdersDetailAnalysisModel::ordersTotal>;

CustomerAnalysisPanelWidget::Options ordersPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                        CustomerAnalysisPanelWidget::RegisterHide registerHide,
                                                        bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options = OrdersPanelSource::options(
        std::move(onClose), std::move(registerHide), withToggler, true, Tr::constantFailedToFetchTheOrderDetails());
    options.tabs = {
        {Tr::constantOrders(), [](QWidget *parent) -> QWidget * { return new CustomerOrdersListTabWidget(parent); }},
        {Tr::constantLogs(), [](QWidget *parent) -> QWidget * {
             return new CustomerLogsTabWidget(CustomerLogsTabWidget::Kind::orders, parent);
         }}};
    CustomerAnalysisPanelWidget::Source &source = options.source;
    // The subject's name getter is copied into the lambda, so it does not depend on this source
    // object staying in place. A company name of only spaces counts as missing and falls through
    // to the subject's name, then to the fixed title.
    source.documentName = [name = source.subjectName](const CustomerAnalysisPanelData &data) {
        const std::optional<QString> company = data.contact ? data.contact->companyName : std::nullopt;
        if (company && !company->trimmed().isEmpty())
            return *company;
        const QString subject = name();
        return subject.trimmed().isEmpty() ? QStringLiteral("VANTORIX Customer") : subject;
    };
    // The contact's country wins whenever it is set. Otherwise the controller's customer is read
    // at the time of the call, so the answer follows a change of subject.
    source.documentCountry = [](const CustomerAnalysisPanelData &data) -> std::optional<QString> {
        if (data.contact && data.contact->country)
            return data.contact->country;
        const auto subject = OrdersAnalysisController::instance().customerAnalysisParams();
        return subject ? subject->country : std::nullopt;
    };
    source.retry = [] { OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis(); };
    source.drillsDown = [] { return true; };
    source.linksSubject = [] { return true; };
    return options;
}

} // namespace

CustomerOrdersWidget::CustomerOrdersWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window)
    : CustomerAnalysisPanelWidget(ordersPanelOptions(std::move(onClose), std::move(registerHide), withToggler), window)
{
    // Subscribed before start(), so changes that happen once the panel is running are noticed.
    OrdersPanelSource::watch(
        this, [this] { onResultReplaced(); }, [this] { onSubjectChanged(); });
    start();
}
