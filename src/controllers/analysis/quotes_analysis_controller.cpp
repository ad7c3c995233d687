/*
 * Fetches one customer's quotes analysis through a single slot whenever the customer changes, and
 * lets the slot follow the filters. Both setters ignore an equal value, then ask reactionsMayFetch
 * before they reach the slot; refreshing goes to the slot directly.
 */
#include "quotes_analysis_controller.h"

#include "core/failure_report.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"
#include "core/report_unless_shown.h"
#include "core/reported_task.h"

const QString QuotesAnalysisController::tag = QStringLiteral("quotes_analysis_controller_tag");

void QuotesAnalysisController::logout()
{
    stopAndForget();
    m_selectedQuote = std::nullopt;
    m_customerFetch.clear();
    // Assigned directly, so the slot just emptied is not asked to follow the default filters.
    m_filters = defaultFilters;
}

void QuotesAnalysisController::setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value)
{
    if (m_customerAnalysisParams.value() == value)
        return;
    m_customerAnalysisParams = std::move(value);
    // The argument has been moved from, so the customer is read back from the property. Clearing
    // the customer fetches nothing and leaves the stored analysis in place.
    if (const auto subject = m_customerAnalysisParams.value(); subject && reactionsMayFetch())
        m_customerFetch.fetch(*subject, m_filters.value());
}

void QuotesAnalysisController::setFilters(GraphAnalysisFiltersParamsEntity value)
{
    if (m_filters.value() == value)
        return;
    m_filters = std::move(value);
    if (reactionsMayFetch())
        m_customerFetch.follow(m_customerAnalysisParams.value(), m_filters.value());
}

void QuotesAnalysisController::clearCustomerQuotesAnalysis()
{
    m_customerFetch.clear();
}

void QuotesAnalysisController::clearForReload()
{
    // Clearing the customer starts no fetch, so the slot stays empty once it is dropped below. The
    // filters are kept.
    setCustomerAnalysisParams(std::nullopt);
    setSelectedQuote(std::nullopt);
    clearCustomerQuotesAnalysis();
}

void QuotesAnalysisController::refreshCustomerQuotesAnalysis()
{
    // Also serves an unchanged customer, for whom the setter would do nothing.
    m_customerFetch.refresh(m_customerAnalysisParams.value(), m_filters.value());
}

// Touches the controller only before its first suspension (see the orders controller).
QCoro::Task<CustomerQuotesDetailAnalysisModel>
QuotesAnalysisController::getCustomerQuotesDetailAnalysis(CustomerAnalysisParamsModel params)
{
    co_return co_await reportedUnlessShown(repository().getCustomerQuotesAnalysis(std::move(params)),
                                           QStringLiteral("analysis"), QStringLiteral("the customer quotes analysis"));
}
