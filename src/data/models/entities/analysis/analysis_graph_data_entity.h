#pragma once

#include "data/models/remote/customer_analysis/graph_analysis_single_object_data_model.h"

// One point of an analysis chart: the plotted number and the row it stands for.
struct AnalysisGraphDataEntity {
    double value = 0;
    GraphAnalysisSingleObjectDataModel row;
};
