#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/catalog/product_level_price_single_price_fields.h"
#include "data/store/record_schema.h"

// One currency of a price region: level prices, list price and discount as the server's texts.
struct ProductLevelPriceSinglePriceLocalModel final : ValueRecord<ProductLevelPriceSinglePriceLocalModel>,
                                                      ProductLevelPriceSinglePriceFields {
    bool operator==(const ProductLevelPriceSinglePriceLocalModel &) const = default;
    static const RecordSchema<ProductLevelPriceSinglePriceLocalModel> &storeSchema();
};
