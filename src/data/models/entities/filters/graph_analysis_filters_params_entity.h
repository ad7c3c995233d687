#pragma once

#include "constants/app_enumerations.h"

#include <QDateTime>

#include <memory>
#include <optional>

// A custom period of the analyses: a start and an end, either of which may be missing. A
// range whose end is missing stands for the single day of its start.
struct GraphAnalysisDateRangeValue {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
};

// A chosen range is one object: two ranges are the same only when they are the same pick, so
// picking the same days again counts as a new choice and fetches again.
using GraphAnalysisDateRange = std::shared_ptr<const GraphAnalysisDateRangeValue>;

[[nodiscard]] inline GraphAnalysisDateRange makeGraphAnalysisDateRange(std::optional<QDateTime> start,
                                                                       std::optional<QDateTime> end)
{
    return std::make_shared<const GraphAnalysisDateRangeValue>(
        GraphAnalysisDateRangeValue{std::move(start), std::move(end)});
}

// Over which period an analysis is taken: a preset, a custom range, or neither (the server's
// default period).
struct GraphAnalysisFiltersParamsEntity {
    std::optional<GraphAnalysisTimelineFilterEnum> timeline;
    GraphAnalysisDateRange dateRange;

    [[nodiscard]] bool isFiltering() const { return timeline.has_value() || dateRange != nullptr; }

    friend bool operator==(const GraphAnalysisFiltersParamsEntity &,
                           const GraphAnalysisFiltersParamsEntity &) = default;
};
