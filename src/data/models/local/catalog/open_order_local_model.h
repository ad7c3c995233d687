#pragma once

#include "data/models/general/value_record.h"

#include <QString>

#include <limits>
#include <optional>

template<class T>
class CollectionSchema;

// One open-order line of the product list: the quantities on order per warehouse region, as the
// server's texts.
struct OpenOrderLocalModel final : ValueRecord<OpenOrderLocalModel> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString partcode;
    QString modelId;
    std::optional<QString> dubai;
    std::optional<QString> china;
    std::optional<QString> india;

    bool operator==(const OpenOrderLocalModel &) const = default;
    static const CollectionSchema<OpenOrderLocalModel> &storeSchema();
};
