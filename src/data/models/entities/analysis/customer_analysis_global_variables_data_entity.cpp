/*
 * Holds the one definition of the customer panels' static state, with maps that start empty and
 * selections that start unset, and the reset that returns the aspect ratios and last selections to
 * that start.
 */
#include "customer_analysis_global_variables_data_entity.h"

QHash<QString, std::optional<double>> CustomerAnalysisGlobalVariablesDataEntity::quotesAspectRatio;
QHash<QString, std::optional<double>> CustomerAnalysisGlobalVariablesDataEntity::ordersAspectRatio;
QHash<QString, std::optional<double>> CustomerAnalysisGlobalVariablesDataEntity::orderShipmentsAspectRatio;
QHash<QString, GraphAnalysisFiltersParamsEntity> CustomerAnalysisGlobalVariablesDataEntity::quoteFilters;
QHash<QString, GraphAnalysisFiltersParamsEntity> CustomerAnalysisGlobalVariablesDataEntity::orderFilters;
std::optional<CustomerAnalysisQuoteSource> CustomerAnalysisGlobalVariablesDataEntity::lastSelectedQuote;
std::optional<QJsonObject> CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder;

void CustomerAnalysisGlobalVariablesDataEntity::resetGlobalVariables()
{
    // Assigning an empty map removes the keys themselves, which differs from keeping a key whose
    // ratio is unset.
    quotesAspectRatio = {};
    ordersAspectRatio = {};
    orderShipmentsAspectRatio = {};
    lastSelectedQuote.reset();
    lastSelectedOrder.reset();
}
