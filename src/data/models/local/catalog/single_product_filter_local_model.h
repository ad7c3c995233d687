#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// The facets one top-level category offers to the product filter panel; every list may be absent.
struct SingleProductFilterLocalModel final : ValueRecord<SingleProductFilterLocalModel> {
    std::optional<QString> displayName;
    std::optional<QStringList> category;
    std::optional<QStringList> type;
    std::optional<QStringList> series;
    std::optional<QStringList> poe;
    std::optional<QStringList> port;
    std::optional<QStringList> powerBudget;
    std::optional<QStringList> speed;
    std::optional<QStringList> distance;

    bool operator==(const SingleProductFilterLocalModel &) const = default;
    static const RecordSchema<SingleProductFilterLocalModel> &storeSchema();
};
