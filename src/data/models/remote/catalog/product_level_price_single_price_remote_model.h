#pragma once

#include "product_level_price_single_price_fields.h"

#include <QJsonObject>

// One currency of a price region: level prices, list price ("gpl") and discount as texts.
struct ProductLevelPriceSinglePriceRemoteModel final : ProductLevelPriceSinglePriceFields {
    [[nodiscard]] static ProductLevelPriceSinglePriceRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const ProductLevelPriceSinglePriceRemoteModel &) const = default;
};
