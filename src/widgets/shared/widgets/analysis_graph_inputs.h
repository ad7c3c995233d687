#pragma once

#include "constants/app_enumerations.h"
#include "data/models/entities/analysis/analysis_graph_data_entity.h"

#include <QColor>
#include <QList>

#include <functional>
#include <optional>

// What the chart of an analysis block draws: the entries (at most ten, in the reply's order) as a
// ring or as horizontal bars for one quantity, with the total of the charted entries.
struct AnalysisGraphInputs {
    QList<GraphAnalysisSingleObjectDataModel> entries{};
    AnalysisGraphDataOptionTypeEnum option = AnalysisGraphDataOptionTypeEnum::valuePer;
    GraphTypeEnum type = GraphTypeEnum::pieChart;
    bool presentation = false;
    QList<QColor> colors{};
    // None: nothing is clickable.
    std::function<void(const AnalysisGraphDataEntity &)> onEntryTap;
    // The dimension's totals, as its header shows them. Given, the chart's total is the one for
    // the option and what the entries leave of it is charted as "Others".
    std::optional<double> valueTotal{};
    std::optional<double> volumeTotal{};
};
