/*
 * Puts together the customer quotes panel by handing a set of options to the shared analysis
 * panel. quotesPanelOptions starts from the options common to customer panels, then sets the tabs
 * and the callbacks that name the document, retry the load and decide on links. The constructor
 * passes the result to the base class, connects the data source to the panel's handlers and starts
 * it.
 */
#include "l10n/text_accessors.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include "widgets/shared/order/customer_panel_customer_source.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"
#include "widgets/shared/quote/customer_quotes_list_tab_widget.h"

namespace {

using QuotesPanelSource =
    CustomerPanelCustomerSource<QuotesAnalysisController, &QuotesAnalysisController::customerQuotesAnalysis,
                                &CustomerQuotesDetailAnalysisModel::quotesTotal>;

CustomerAnalysisPanelWidget::Options quotesPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                        CustomerAnalysisPanelWidget::RegisterHide registerHide,
                                                        bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options = QuotesPanelSource::options(
        std::move(onClose), std::move(registerHide), withToggler, false, Tr::constantFailedToFetchTheQuoteDetails());
    options.widthShare = CustomerAnalysisPanelWidget::otherTabWidthShare;
    // Quotes, their analysis (the blocks) and their logs; in presentation mode the analysis alone.
    options.tabs = {
        {Tr::constantQuotes(), [](QWidget *parent) -> QWidget * { return new CustomerQuotesListTabWidget(parent); }},
        {Tr::constantAnalysis(), {}},
        {Tr::constantLogs(), [](QWidget *parent) -> QWidget * {
             return new CustomerLogsTabWidget(CustomerLogsTabWidget::Kind::quotes, parent);
         }}};
    options.presentationShowsAnalysis = true;
    // A reference, so the callbacks set below end up in the options that are returned.
    CustomerAnalysisPanelWidget::Source &source = options.source;
    source.documentName = [](const CustomerAnalysisPanelData &data) {
        const std::optional<QString> company = data.contact ? data.contact->companyName : std::nullopt;
        // A missing or blank company name gives the fixed text. Otherwise the name is used
        // untrimmed.
        return company && !company->trimmed().isEmpty() ? *company : QStringLiteral("VANTORIX Customer");
    };
    source.documentCountry = [](const CustomerAnalysisPanelData &data) {
        return data.contact ? data.contact->country : std::nullopt;
    };
    source.retry = [] { QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis(); };
    // Only the quote tool and the CRM host the aggregate panel beside the quotes panel.
    source.drillsDown = [] {
        // Read at each call, so the answer follows the section the user is in at that moment.
        const SideBarEnum section = RootController::instance().sideBarEnum();
        return section == SideBarEnum::quoteTool || section == SideBarEnum::crm;
    };
    // Copies the callback, so it must follow the assignment above; earlier it would copy whatever
    // was there before.
    source.linksSubject = source.drillsDown;
    return options;
}

} // namespace

CustomerQuotesWidget::CustomerQuotesWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window)
    : CustomerAnalysisPanelWidget(quotesPanelOptions(std::move(onClose), std::move(registerHide), withToggler), window)
{
    // Connected before start(), so that a result or customer change during the start already
    // reaches the panel.
    QuotesPanelSource::watch(
        this, [this] { onResultReplaced(); }, [this] { onSubjectChanged(); });
    start();
}
