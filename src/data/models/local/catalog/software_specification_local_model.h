#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// One software-specification entry: a heading or a JSON list of points, in display order.
struct SoftwareSpecificationLocalModel final : ValueRecord<SoftwareSpecificationLocalModel> {
    std::optional<QString> id;
    std::optional<QString> mainCategory;
    std::optional<QString> series;
    std::optional<QString> type;
    std::optional<QString> data;
    std::optional<QString> sequence;

    bool operator==(const SoftwareSpecificationLocalModel &) const = default;
    static const RecordSchema<SoftwareSpecificationLocalModel> &storeSchema();
};
