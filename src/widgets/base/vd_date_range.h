#pragma once

#include <QDate>

#include <optional>

// A range of days; either end may be absent while it is being picked.
struct VDDateRange {
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;

    friend bool operator==(const VDDateRange &, const VDDateRange &) = default;
};
