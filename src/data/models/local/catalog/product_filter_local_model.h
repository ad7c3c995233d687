#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/catalog/product_filter_fields.h"
#include "data/store/record_schema.h"

// A product's filter attributes as the server sent them; every value may be absent.
struct ProductFilterLocalModel final : ValueRecord<ProductFilterLocalModel>, ProductFilterFields {
    std::optional<QString> partcode;
    std::optional<QString> modelId;

    bool operator==(const ProductFilterLocalModel &) const = default;
    static const RecordSchema<ProductFilterLocalModel> &storeSchema();
};
