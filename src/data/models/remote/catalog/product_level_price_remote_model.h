#pragma once

#include "product_level_price_single_price_remote_model.h"

#include <QList>

// The prices of one country, one entry per currency.
struct ProductLevelPriceRemoteModel final {
    QString country;
    QString iso2;
    QList<ProductLevelPriceSinglePriceRemoteModel> prices;

    [[nodiscard]] static ProductLevelPriceRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const ProductLevelPriceRemoteModel &) const = default;
};
