#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/catalog/stock_color_fields.h"
#include "data/store/record_schema.h"

// A product's stock-colour values as the server keeps them, stored with the product.
struct StockColorLocalModel final : ValueRecord<StockColorLocalModel>, StockColorFields {
    bool operator==(const StockColorLocalModel &) const = default;
    static const RecordSchema<StockColorLocalModel> &storeSchema();
};
