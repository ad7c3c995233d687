#pragma once

#include "data/models/remote/customer_analysis/graph_analysis_single_object_data_model.h"

#include <QJsonArray>
#include <QList>

// One analysis dimension (sales by product, by country, ...): its captions, totals, the kind of
// its rows (drill-down needs one) and the rows in the server's order.
struct GraphAnalysisDataModel {
    QString title;
    QString tableHeaderTitle;
    std::optional<double> valueTotal;
    std::optional<double> volumeTotal;
    std::optional<QString> type;
    QList<GraphAnalysisSingleObjectDataModel> data;

    // Rows whose "title" is null are left out before the rest are read.
    [[nodiscard]] static GraphAnalysisDataModel fromMap(const QJsonObject &map);
    // The dimensions of an "analysis" list, without those left with no rows.
    [[nodiscard]] static QList<GraphAnalysisDataModel> listFromJson(const QJsonArray &list);
    friend bool operator==(const GraphAnalysisDataModel &, const GraphAnalysisDataModel &) = default;
};
