/*
 * Pairs a currency with its symbol as a value that compares by both texts; a price column holds a
 * list of these.
 */
#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include <QString>

// One currency of a stored price column.
struct ProductPriceV2SinglePriceColumnFilterDataLocalModel final
    : ValueRecord<ProductPriceV2SinglePriceColumnFilterDataLocalModel> {
    QString currency;
    QString symbol;

    bool operator==(const ProductPriceV2SinglePriceColumnFilterDataLocalModel &) const = default;
    static const RecordSchema<ProductPriceV2SinglePriceColumnFilterDataLocalModel> &storeSchema();
};
