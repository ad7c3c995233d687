#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include "product_level_price_local_model.h"
#include "product_volume_price_local_model.h"

// A product's prices: the regions in the server's order and the volume thresholds (always present).
struct ProductPriceV2LocalModel final : ValueRecord<ProductPriceV2LocalModel> {
    QList<ProductLevelPriceLocalModel> levelPrice;
    ProductVolumePriceLocalModel volumePrice;

    bool operator==(const ProductPriceV2LocalModel &) const = default;
    static const RecordSchema<ProductPriceV2LocalModel> &storeSchema();
};
