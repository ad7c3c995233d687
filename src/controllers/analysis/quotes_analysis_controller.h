#pragma once

#include "core/controller.h"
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

class AnalysisRemoteRepository;

// The quotes analysis of one customer. Setting a customer always fetches (no memory of the
// last one); a filter change fetches when the stored analysis was taken over other filters.
// Nothing is fetched while signed out.
class QuotesAnalysisController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(QuotesAnalysisController)
public:
    using CustomerAnalysis = SharedResult<CustomerQuotesDetailAnalysisModel>;

    static const QString tag;
    static const GraphAnalysisFiltersParamsEntity defaultFilters;

    QuotesAnalysisController();
    ~QuotesAnalysisController() override;

    void onInit() override;
    void logout() override;

    [[nodiscard]] std::optional<CustomerAnalysisParamsEntity> customerAnalysisParams() const
    {
        return m_customerAnalysisParams.value();
    }
    [[nodiscard]] QBindable<std::optional<CustomerAnalysisParamsEntity>> bindableCustomerAnalysisParams()
    {
        return &m_customerAnalysisParams;
    }
    void setCustomerAnalysisParams(std::optional<CustomerAnalysisParamsEntity> value);

    [[nodiscard]] GraphAnalysisFiltersParamsEntity filters() const { return m_filters.value(); }
    [[nodiscard]] QBindable<GraphAnalysisFiltersParamsEntity> bindableFilters() { return &m_filters; }
    void setFilters(GraphAnalysisFiltersParamsEntity value);

    // The quote the panel brings into view, as the reply's quote parts, or none.
    [[nodiscard]] std::optional<CustomerAnalysisQuoteSource> selectedQuote() const { return m_selectedQuote.value(); }
    [[nodiscard]] QBindable<std::optional<CustomerAnalysisQuoteSource>> bindableSelectedQuote()
    {
        return &m_selectedQuote;
    }
    void setSelectedQuote(std::optional<CustomerAnalysisQuoteSource> value) { m_selectedQuote = std::move(value); }

    [[nodiscard]] std::optional<CustomerAnalysis> customerQuotesAnalysis() const
    {
        return m_customerQuotesAnalysis.value();
    }
    [[nodiscard]] QBindable<std::optional<CustomerAnalysis>> bindableCustomerQuotesAnalysis()
    {
        return &m_customerQuotesAnalysis;
    }

    // Drops the stored analysis (a reload of the quote matrix).
    void clearCustomerQuotesAnalysis();
    // Fetches again by the request rule and stores the fetch (Retry, the toggler).
    void refreshCustomerQuotesAnalysis();
    // One fetch; a failure goes to the global error handler once and is thrown on.
    QCoro::Task<CustomerQuotesDetailAnalysisModel> getCustomerQuotesDetailAnalysis(CustomerAnalysisParamsModel params);

private:
    [[nodiscard]] bool reactionsMayFetch() const;
    void fetchCustomer(const CustomerAnalysisParamsEntity &subject);

    std::unique_ptr<AnalysisRemoteRepository> m_repository;
    bool m_reactionsActive = false;

    QProperty<std::optional<CustomerAnalysisParamsEntity>> m_customerAnalysisParams;
    QProperty<std::optional<CustomerAnalysisQuoteSource>> m_selectedQuote;
    QProperty<std::optional<CustomerAnalysis>> m_customerQuotesAnalysis;
    QProperty<GraphAnalysisFiltersParamsEntity> m_filters;
    // The filters the stored analysis was fetched with.
    std::optional<GraphAnalysisFiltersParamsEntity> m_fetchFilters;
};
