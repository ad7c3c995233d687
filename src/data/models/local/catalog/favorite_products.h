#pragma once

#include "data/models/general/value_record.h"

#include <QString>

#include <limits>

template<class T>
class CollectionSchema;

// One favourite of the user: the model id of a stored product. A model id may have several
// records; they go together.
struct FavoriteProducts final : ValueRecord<FavoriteProducts> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString modelId;

    bool operator==(const FavoriteProducts &) const = default;
    static const CollectionSchema<FavoriteProducts> &storeSchema();
};
