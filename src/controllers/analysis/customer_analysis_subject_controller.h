#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"

#include <QBindable>
#include <QProperty>

#include <memory>
#include <optional>

class AnalysisRemoteRepository;

// What the orders and the quotes analysis controllers hold alike: the customer whose analysis
// the panels show, the analysis filters, the repository they fetch through, and whether their
// reactions may fetch (from start-up to sign-out, while signed in).
class CustomerAnalysisSubjectController : public Controller {
    Q_OBJECT
public:
    // Neither timeline nor range: the server's default period.
    static const GraphAnalysisFiltersParamsEntity defaultFilters;

    CustomerAnalysisSubjectController();
    ~CustomerAnalysisSubjectController() override;

    void onInit() override;

    VTX_BINDABLE_READ(std::optional<CustomerAnalysisParamsEntity>, customerAnalysisParams, CustomerAnalysisParams)
    VTX_BINDABLE_READ(GraphAnalysisFiltersParamsEntity, filters, Filters)

protected:
    [[nodiscard]] bool reactionsMayFetch() const;
    // Sign-out's first steps: the reactions stop, then the customer is forgotten.
    void stopAndForget();
    [[nodiscard]] AnalysisRemoteRepository &repository() const { return *m_repository; }

    QProperty<std::optional<CustomerAnalysisParamsEntity>> m_customerAnalysisParams;
    QProperty<GraphAnalysisFiltersParamsEntity> m_filters;

private:
    std::unique_ptr<AnalysisRemoteRepository> m_repository;
    bool m_reactionsActive = false;
};
