#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// A product's stock-colour values as the server keeps them; updatedAt is the server's text.
struct StockColorLocalModel final : ValueRecord<StockColorLocalModel> {
    std::optional<QString> stockColorId;
    std::optional<QString> modelId;
    std::optional<QString> partCode;
    std::optional<QString> blue;
    std::optional<QString> yellow;
    std::optional<QString> orange;
    std::optional<QString> green;
    std::optional<QString> gray;
    std::optional<QString> red;
    std::optional<QString> updatedBy;
    std::optional<QString> updatedAt;

    bool operator==(const StockColorLocalModel &) const = default;
    static const RecordSchema<StockColorLocalModel> &storeSchema();
};
