#pragma once

#include "product_level_price_single_price_fields.h"

#include "data/models/general/record_map.h"

#include <QJsonObject>

#include <span>

// One currency of a price region: level prices, list price ("gpl") and discount as texts.
struct ProductLevelPriceSinglePriceRemoteModel final : ProductLevelPriceSinglePriceFields {
    [[nodiscard]] static ProductLevelPriceSinglePriceRemoteModel fromMap(const QJsonObject &map);
    // The keys of its figures with their members, in the order fromMap reads them (after the
    // currency and its symbol); the product list's one-pass reader reads them from this list too.
    [[nodiscard]] static std::span<
        const RecordMap::Field<ProductLevelPriceSinglePriceRemoteModel, std::optional<QString>>>
    replyNumbers();
    bool operator==(const ProductLevelPriceSinglePriceRemoteModel &) const = default;
};
