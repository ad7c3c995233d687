#pragma once

#include "constants/app_enumerations.h"

#include <optional>

// The remembered choices of one analysis block; unset fields take the block's defaults.
struct AnalysisDataEntity {
    std::optional<AnalysisGraphDataOptionTypeEnum> graphDataOption;
    std::optional<AnalysisViewDataFormatEnum> tableDataFormat;
    std::optional<AnalysisViewTypeEnum> viewType;
    std::optional<int> tabIndex;
    std::optional<GraphTypeEnum> graphType;

    friend bool operator==(const AnalysisDataEntity &, const AnalysisDataEntity &) = default;
};
