#include "l10n/text_accessors.h"
#include "widgets/shared/order/customer_analysis_panels.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"
#include "widgets/shared/quote/customer_quotes_list_tab_widget.h"

namespace {

// The tab last chosen in any quotes panel of this run: the next panel opens on it.
int customerQuotesPanelTabIndex = 0;

CustomerAnalysisPanelWidget::Options quotesPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                        CustomerAnalysisPanelWidget::RegisterHide registerHide,
                                                        bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = QuotesAnalysisController::tag;
    options.orderFilters = false;
    options.failureTitle = Tr::constantFailedToFetchTheQuoteDetails();
    options.showsContact = true;
    options.showsToggler = withToggler;
    options.widthShare = CustomerAnalysisPanelWidget::otherTabWidthShare;
    // Quotes, their analysis (the blocks) and their logs; in presentation mode the analysis alone.
    options.tabs = {
        {Tr::constantQuotes(), [](QWidget *parent) -> QWidget * { return new CustomerQuotesListTabWidget(parent); }},
        {Tr::constantAnalysis(), {}},
        {Tr::constantLogs(), [](QWidget *parent) -> QWidget * {
             return new CustomerLogsTabWidget(CustomerLogsTabWidget::Kind::quotes, parent);
         }}};
    options.rememberedTab = &customerQuotesPanelTabIndex;
    options.presentationShowsAnalysis = true;
    CustomerAnalysisPanelWidget::Source &source = options.source;
    source.subjectName = [] {
        const auto subject = QuotesAnalysisController::instance().customerAnalysisParams();
        return subject ? subject->customerName.value_or(QString()) : QString();
    };
    source.subjectCustomerId = []() -> std::optional<QString> {
        const auto subject = QuotesAnalysisController::instance().customerAnalysisParams();
        return subject ? subject->customerId : std::nullopt;
    };
    source.documentName = [](const CustomerAnalysisPanelData &data) {
        const std::optional<QString> company = data.contact ? data.contact->companyName : std::nullopt;
        return company && !company->trimmed().isEmpty() ? *company : QStringLiteral("VANTORIX Customer");
    };
    source.documentCountry = [](const CustomerAnalysisPanelData &data) {
        return data.contact ? data.contact->country : std::nullopt;
    };
    source.hasResult = [] { return QuotesAnalysisController::instance().customerQuotesAnalysis().has_value(); };
    source.waitResult = []() -> QCoro::Task<CustomerAnalysisPanelData> {
        const auto stored = QuotesAnalysisController::instance().customerQuotesAnalysis();
        if (!stored)
            co_return CustomerAnalysisPanelData{};
        const QuotesAnalysisController::CustomerAnalysis pending = *stored;
        const CustomerQuotesDetailAnalysisModel reply = co_await pending.wait();
        co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.quotesTotal, reply.contact};
    };
    source.retry = [] { QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis(); };
    // Only the quote tool and the CRM host the aggregate panel beside the quotes panel.
    source.drillsDown = [] {
        const SideBarEnum section = RootController::instance().sideBarEnum();
        return section == SideBarEnum::quoteTool || section == SideBarEnum::crm;
    };
    source.linksSubject = source.drillsDown;
    source.subjectEntry = []() -> std::optional<OrderOtherAnalysisTabParamsEntity> {
        const auto subject = QuotesAnalysisController::instance().customerAnalysisParams();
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

CustomerQuotesWidget::CustomerQuotesWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window)
    : CustomerAnalysisPanelWidget(quotesPanelOptions(std::move(onClose), std::move(registerHide), withToggler), window)
{
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    Reactive::watch<std::optional<QuotesAnalysisController::CustomerAnalysis>>(
        this, [&quotes] { return quotes.customerQuotesAnalysis(); }, [this](const auto &) { onResultReplaced(); },
        false);
    Reactive::watch<std::optional<CustomerAnalysisParamsEntity>>(
        this, [&quotes] { return quotes.customerAnalysisParams(); }, [this](const auto &) { onSubjectChanged(); },
        false);
    start();
}
