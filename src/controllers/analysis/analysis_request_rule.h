#pragma once

#include "data/models/entities/analysis/customer_analysis_params_entity.h"
#include "data/models/entities/analysis/order_other_analysis_tab_params_entity.h"
#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/local/login_local_model.h"
#include "data/models/remote/params/analysis_params_models.h"

#include <optional>

// How every stored analysis request is built: the subject, the sign-in record's general profile
// (user id, partner id, role) and user profile (department, designation), and the filters'
// range and timeline. A missing text is sent as the empty text.
namespace AnalysisRequestRule {

[[nodiscard]] CustomerAnalysisParamsModel customerRequest(const CustomerAnalysisParamsEntity &subject,
                                                          const std::optional<LoginLocalModel> &record,
                                                          const GraphAnalysisFiltersParamsEntity &filters);
[[nodiscard]] OrderOtherTabAnalysisParamsModel otherTabRequest(const OrderOtherAnalysisTabParamsEntity &subject,
                                                               const std::optional<LoginLocalModel> &record,
                                                               const GraphAnalysisFiltersParamsEntity &filters);
// The same, with the record of the current sign-in.
[[nodiscard]] CustomerAnalysisParamsModel customerRequest(const CustomerAnalysisParamsEntity &subject,
                                                          const GraphAnalysisFiltersParamsEntity &filters);
[[nodiscard]] OrderOtherTabAnalysisParamsModel otherTabRequest(const OrderOtherAnalysisTabParamsEntity &subject,
                                                               const GraphAnalysisFiltersParamsEntity &filters);

} // namespace AnalysisRequestRule
