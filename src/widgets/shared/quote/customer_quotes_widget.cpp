#include "customer_quotes_widget.h"

#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "l10n/app_localizations.h"

namespace {

CustomerAnalysisPanelWidget::Options quotesPanelOptions(CustomerAnalysisPanelWidget::Close onClose,
                                                       CustomerAnalysisPanelWidget::RegisterHide registerHide, bool withToggler)
{
    CustomerAnalysisPanelWidget::Options options;
    options.onClose = std::move(onClose);
    options.registerHide = std::move(registerHide);
    options.analysisTag = QuotesAnalysisController::tag;
    options.orderFilters = false;
    options.failureTitle = AppLocalizations::textOr(&AppLocalizationsTexts::constantFailedToFetchTheQuoteDetails,
                                                    "Failed to Fetch the Quote Details");
    options.showsContact = true;
    options.showsToggler = withToggler;
    return options;
}

} // namespace

CustomerQuotesWidget::CustomerQuotesWidget(Close onClose, RegisterHide registerHide, bool withToggler, QWidget *window)
    : CustomerAnalysisPanelWidget(quotesPanelOptions(std::move(onClose), std::move(registerHide), withToggler), window)
{
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    Reactive::watch<std::optional<QuotesAnalysisController::CustomerAnalysis>>(
        this, [&quotes] { return quotes.customerQuotesAnalysis(); },
        [this](const auto &) { onResultReplaced(); }, false);
    Reactive::watch<std::optional<CustomerAnalysisParamsEntity>>(
        this, [&quotes] { return quotes.customerAnalysisParams(); }, [this](const auto &) { onSubjectChanged(); }, false);
    start();
}

QString CustomerQuotesWidget::subjectName() const
{
    const auto subject = QuotesAnalysisController::instance().customerAnalysisParams();
    return subject ? subject->customerName.value_or(QString()) : QString();
}

std::optional<QString> CustomerQuotesWidget::subjectCustomerId() const
{
    const auto subject = QuotesAnalysisController::instance().customerAnalysisParams();
    return subject ? subject->customerId : std::nullopt;
}

QString CustomerQuotesWidget::documentName(const CustomerAnalysisPanelData &data) const
{
    const std::optional<QString> company = data.contact ? data.contact->companyName : std::nullopt;
    return company && !company->trimmed().isEmpty() ? *company : QStringLiteral("VANTORIX Customer");
}

std::optional<QString> CustomerQuotesWidget::documentCountry(const CustomerAnalysisPanelData &data) const
{
    return data.contact ? data.contact->country : std::nullopt;
}

bool CustomerQuotesWidget::hasResult() const
{
    return QuotesAnalysisController::instance().customerQuotesAnalysis().has_value();
}

QCoro::Task<CustomerAnalysisPanelData> CustomerQuotesWidget::waitResult()
{
    const auto stored = QuotesAnalysisController::instance().customerQuotesAnalysis();
    if (!stored)
        co_return CustomerAnalysisPanelData{};
    const QuotesAnalysisController::CustomerAnalysis pending = *stored;
    const CustomerQuotesDetailAnalysisModel reply = co_await pending.wait();
    co_return CustomerAnalysisPanelData{reply.analysis, reply.dateRangeText, reply.quotesTotal, reply.contact};
}

void CustomerQuotesWidget::retry()
{
    QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis();
}

bool CustomerQuotesWidget::drillsDown() const
{
    // Only the quote tool and the CRM host the aggregate panel beside the quotes panel.
    const SideBarEnum section = RootController::instance().sideBarEnum.value();
    return section == SideBarEnum::quoteTool || section == SideBarEnum::crm;
}

void CustomerQuotesWidget::drillDown(const OrderOtherAnalysisTabParamsEntity &entry)
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.resetHistory();
    orders.openOtherTabEntry(entry);
}
