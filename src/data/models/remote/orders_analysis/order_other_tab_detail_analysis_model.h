#pragma once

#include "data/models/remote/customer_analysis/graph_analysis_data_model.h"

#include <QJsonObject>
#include <QList>

// The orders analysis of one aggregate entry: the dimensions with rows, the period text and the
// grand total.
struct OrderOtherTabDetailAnalysisModel {
    QList<GraphAnalysisDataModel> analysis;
    std::optional<QString> dateRangeText;
    std::optional<double> grandTotal;

    // "analysis" must be a list.
    [[nodiscard]] static OrderOtherTabDetailAnalysisModel fromMap(const QJsonObject &map);
    friend bool operator==(const OrderOtherTabDetailAnalysisModel &,
                           const OrderOtherTabDetailAnalysisModel &) = default;
};
