#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include "product_level_price_single_price_local_model.h"

// One price region with one price entry per currency, in the server's order.
struct ProductLevelPriceLocalModel final : ValueRecord<ProductLevelPriceLocalModel> {
    QString country;
    QString iso2;
    QList<ProductLevelPriceSinglePriceLocalModel> prices;

    bool operator==(const ProductLevelPriceLocalModel &) const = default;
    static const RecordSchema<ProductLevelPriceLocalModel> &storeSchema();
};
