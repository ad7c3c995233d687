/*
 * Holds the order list's grouping as a value: a change makes a new record, and two records are
 * equal when their grouping is.
 */
#pragma once

#include "constants/app_enumerations.h"

// The grouping filter of the partner's order list.
struct MyOrderMatrixFiltersParamsEntity {
    MyOrderMatrixOrderTimeViewEnum timeView = MyOrderMatrixOrderTimeViewEnum::default_;

    [[nodiscard]] MyOrderMatrixFiltersParamsEntity copyWith(MyOrderMatrixOrderTimeViewEnum view) const
    {
        return {view};
    }
    bool operator==(const MyOrderMatrixFiltersParamsEntity &) const = default;
};
