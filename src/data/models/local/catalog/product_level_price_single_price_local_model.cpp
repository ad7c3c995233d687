#include "product_level_price_single_price_local_model.h"

const RecordSchema<ProductLevelPriceSinglePriceLocalModel> &ProductLevelPriceSinglePriceLocalModel::storeSchema()
{
    using T = ProductLevelPriceSinglePriceLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("ProductLevelPriceSinglePriceLocalModel"), storeProperty("currency", &T::currency),
        storeProperty("symbol", &T::symbol), storeProperty("l1", &T::l1), storeProperty("l2", &T::l2),
        storeProperty("l3", &T::l3), storeProperty("gpl", &T::gpl), storeProperty("discount", &T::discount));
    return schema;
}
