#pragma once

#include "data/models/entities/filters/graph_analysis_filters_params_entity.h"
#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// Process-wide state of the customer panels. The sections' filter values are keyed by the
// section's name and are never cleared; the rest goes with resetGlobalVariables().
struct CustomerAnalysisGlobalVariablesDataEntity {
    static QHash<QString, std::optional<double>> quotesAspectRatio;
    static QHash<QString, std::optional<double>> ordersAspectRatio;
    static QHash<QString, std::optional<double>> orderShipmentsAspectRatio;
    static QHash<QString, GraphAnalysisFiltersParamsEntity> quoteFilters;
    static QHash<QString, GraphAnalysisFiltersParamsEntity> orderFilters;
    static std::optional<CustomerAnalysisQuoteSource> lastSelectedQuote;
    static std::optional<QJsonObject> lastSelectedOrder;

    static void resetGlobalVariables();
};
