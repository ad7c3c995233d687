#pragma once

#include "data/models/general/value_record.h"

#include <QString>

#include <limits>
#include <optional>

template<class T>
class CollectionSchema;

// One product of the signed-in partner's own price list, one per model id (unique index
// "modelId", replacing). Price, stock and date are the server's texts.
struct PartnerProductLocalModel final : ValueRecord<PartnerProductLocalModel> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString modelId;
    QString partnerProductId;
    QString partnerId;
    QString partcode;
    std::optional<QString> country;
    std::optional<QString> currency;
    std::optional<QString> price;
    std::optional<QString> stock;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> series;
    std::optional<QString> onelineDescription;
    std::optional<QString> status;
    std::optional<QString> updatedDate;
    std::optional<QString> symbol;

    bool operator==(const PartnerProductLocalModel &) const = default;
    static const CollectionSchema<PartnerProductLocalModel> &storeSchema();
};
