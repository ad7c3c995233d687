#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// One currency of a price region: level prices, list price and discount as the server's texts.
struct ProductLevelPriceSinglePriceLocalModel final : ValueRecord<ProductLevelPriceSinglePriceLocalModel> {
    QString currency;
    QString symbol;
    std::optional<QString> l1;
    std::optional<QString> l2;
    std::optional<QString> l3;
    std::optional<QString> gpl;
    std::optional<QString> discount;

    bool operator==(const ProductLevelPriceSinglePriceLocalModel &) const = default;
    static const RecordSchema<ProductLevelPriceSinglePriceLocalModel> &storeSchema();
};
