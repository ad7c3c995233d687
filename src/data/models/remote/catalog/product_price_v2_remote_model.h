#pragma once

#include "product_level_price_remote_model.h"
#include "product_volume_price_remote_model.h"

struct ProductPriceV2LocalModel;

// A product's prices: "level_price" and "volume_price" are both required.
struct ProductPriceV2RemoteModel final {
    QList<ProductLevelPriceRemoteModel> levelPrice;
    ProductVolumePriceRemoteModel volumePrice;

    [[nodiscard]] static ProductPriceV2RemoteModel fromMap(const QJsonObject &map);
    // The stored form, field by field.
    [[nodiscard]] ProductPriceV2LocalModel toLocalModel() const;
    bool operator==(const ProductPriceV2RemoteModel &) const = default;
};
