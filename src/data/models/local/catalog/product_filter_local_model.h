#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// A product's filter attributes as the server sent them; every value may be absent.
struct ProductFilterLocalModel final : ValueRecord<ProductFilterLocalModel> {
    std::optional<QString> id;
    std::optional<QString> partcode;
    std::optional<QString> category;
    std::optional<QString> displayCategory;
    std::optional<QString> modelId;
    std::optional<QString> type;
    std::optional<QString> poe;
    std::optional<QString> series;
    std::optional<QStringList> speed;
    std::optional<QString> distance;
    std::optional<QString> port;
    std::optional<QString> powerBudget;
    std::optional<QString> downlink;
    std::optional<QString> uplink;
    std::optional<QString> priority;
    std::optional<QString> status;

    bool operator==(const ProductFilterLocalModel &) const = default;
    static const RecordSchema<ProductFilterLocalModel> &storeSchema();
};
