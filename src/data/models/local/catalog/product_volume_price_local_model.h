#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// The unit counts from which the level-3, level-2 and level-1 prices apply.
struct ProductVolumePriceLocalModel final : ValueRecord<ProductVolumePriceLocalModel> {
    std::optional<QString> v1;
    std::optional<QString> v2;
    std::optional<QString> v3;

    bool operator==(const ProductVolumePriceLocalModel &) const = default;
    static const RecordSchema<ProductVolumePriceLocalModel> &storeSchema();
};
