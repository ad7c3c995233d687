#include "quotes_analysis_controller.h"

#include "controllers/analysis/analysis_request_rule.h"
#include "core/failure_report.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"
#include "core/report_unless_shown.h"
#include "core/reported_task.h"

const QString QuotesAnalysisController::tag = QStringLiteral("quotes_analysis_controller_tag");

void QuotesAnalysisController::logout()
{
    stopAndForget();
    m_selectedQuote = std::nullopt;
    m_customerQuotesAnalysis = std::nullopt;
    m_filters = defaultFilters;
    m_fetchFilters.reset();
}

void QuotesAnalysisController::setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value)
{
    if (m_customerAnalysisParams.value() == value)
        return;
    m_customerAnalysisParams = std::move(value);
    if (const auto subject = m_customerAnalysisParams.value(); subject && reactionsMayFetch())
        fetchCustomer(*subject);
}

void QuotesAnalysisController::setFilters(GraphAnalysisFiltersParamsEntity value)
{
    if (m_filters.value() == value)
        return;
    m_filters = std::move(value);
    const auto subject = m_customerAnalysisParams.value();
    if (!subject || !reactionsMayFetch())
        return;
    if (!m_customerQuotesAnalysis.value().has_value() || m_fetchFilters != m_filters.value())
        fetchCustomer(*subject);
}

void QuotesAnalysisController::clearCustomerQuotesAnalysis()
{
    m_customerQuotesAnalysis = std::nullopt;
    m_fetchFilters.reset();
}

void QuotesAnalysisController::refreshCustomerQuotesAnalysis()
{
    if (const auto subject = m_customerAnalysisParams.value())
        fetchCustomer(*subject);
}

void QuotesAnalysisController::fetchCustomer(const CustomerAnalysisParamsEntity &subject)
{
    const GraphAnalysisFiltersParamsEntity filters = m_filters.value();
    const CustomerAnalysisParamsModel request = AnalysisRequestRule::customerRequest(subject, filters);
    CustomerAnalysis::Body body = [this, request]() { return getCustomerQuotesDetailAnalysis(request); };
    m_fetchFilters = filters;
    m_customerQuotesAnalysis = CustomerAnalysis::start(std::move(body));
}

// Touches the controller only before its first suspension (see the orders controller).
QCoro::Task<CustomerQuotesDetailAnalysisModel>
QuotesAnalysisController::getCustomerQuotesDetailAnalysis(CustomerAnalysisParamsModel params)
{
    co_return co_await reportedUnlessShown(repository().getCustomerQuotesAnalysis(std::move(params)),
                                           QStringLiteral("analysis"), QStringLiteral("the customer quotes analysis"));
}
