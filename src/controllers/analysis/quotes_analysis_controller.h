#pragma once

#include "core/bindable_field.h"
#include "controllers/analysis/analysis_fetch_slot.h"
#include "controllers/analysis/analysis_request_rule.h"
#include "controllers/analysis/customer_analysis_subject_controller.h"
#include "core/controller_registry.h"
#include "core/shared_result.h"
#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/remote/params/analysis_params_models.h"
#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"

#include <QJsonObject>
#include <QProperty>

#include <memory>
#include <optional>

// The quotes analysis of one customer. Setting a customer always fetches (no memory of the
// last one); a filter change fetches when the stored analysis was taken over other filters.
// Nothing is fetched while signed out.
class QuotesAnalysisController final : public CustomerAnalysisSubjectController {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(QuotesAnalysisController)
public:
    using CustomerAnalysis = SharedResult<CustomerQuotesDetailAnalysisModel>;

    static const QString tag;

    void logout() override;

    void setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value);

    void setFilters(GraphAnalysisFiltersParamsEntity value);

    // The quote the panel brings into view, as the reply's quote parts, or none.
    VTX_BINDABLE_FIELD(std::optional<CustomerAnalysisQuoteSource>, selectedQuote, SelectedQuote)

    VTX_BINDABLE_READ(std::optional<CustomerAnalysis>, customerQuotesAnalysis, CustomerQuotesAnalysis)

    // Drops the stored analysis (a reload of the quote matrix).
    void clearCustomerQuotesAnalysis();
    // A page's reload: the subject and the chosen quote cleared (an open panel closes through its
    // subject) and the stored analysis dropped.
    void clearForReload();
    // Fetches again by the request rule and stores the fetch (Retry, the toggler).
    void refreshCustomerQuotesAnalysis();
    // One fetch; a failure goes to the global error handler once and is thrown on.
    QCoro::Task<CustomerQuotesDetailAnalysisModel> getCustomerQuotesDetailAnalysis(CustomerAnalysisParamsModel params);

private:
    QProperty<std::optional<CustomerAnalysisQuoteSource>> m_selectedQuote;
    QProperty<std::optional<CustomerAnalysis>> m_customerQuotesAnalysis;
    // The stored analysis with its request rule, its fetch and the filters it was fetched with
    // (setting a customer fetches without remembering it).
    AnalysisFetchSlot<CustomerAnalysisParamsEntity, CustomerAnalysisParamsModel, CustomerQuotesDetailAnalysisModel>
        m_customerFetch{m_customerQuotesAnalysis, &AnalysisRequestRule::customerRequest, this,
                        &QuotesAnalysisController::getCustomerQuotesDetailAnalysis};
};
