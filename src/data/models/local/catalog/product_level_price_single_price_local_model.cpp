/*
 * Describes the prices in one currency as a nested record of the region's price list.
 */
#include "product_level_price_single_price_local_model.h"

const RecordSchema<ProductLevelPriceSinglePriceLocalModel> &ProductLevelPriceSinglePriceLocalModel::storeSchema()
{
    using T = ProductLevelPriceSinglePriceLocalModel;
    // The struct declares no data of its own, so every property is a base-class member and goes
    // through storeBaseProperty.
    static const RecordSchema<T> schema(
        QStringLiteral("ProductLevelPriceSinglePriceLocalModel"), storeBaseProperty<T>("currency", &T::currency),
        storeBaseProperty<T>("symbol", &T::symbol), storeBaseProperty<T>("l1", &T::l1),
        storeBaseProperty<T>("l2", &T::l2), storeBaseProperty<T>("l3", &T::l3), storeBaseProperty<T>("gpl", &T::gpl),
        storeBaseProperty<T>("discount", &T::discount));
    return schema;
}
