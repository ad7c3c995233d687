#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/partner_product_fields.h"

#include <limits>

template<class T>
class CollectionSchema;

// One product of the signed-in partner's own price list, one per model id (unique index
// "modelId", replacing). Price, stock and date are the server's texts.
struct PartnerProductLocalModel final : ValueRecord<PartnerProductLocalModel>, PartnerProductFields {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id

    bool operator==(const PartnerProductLocalModel &) const = default;
    static const CollectionSchema<PartnerProductLocalModel> &storeSchema();
};
