/*
 * Stores one price region as a nested record: two texts name the region, and each element of
 * prices is a record with its own schema.
 */
#include "product_level_price_local_model.h"

const RecordSchema<ProductLevelPriceLocalModel> &ProductLevelPriceLocalModel::storeSchema()
{
    using T = ProductLevelPriceLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductLevelPriceLocalModel"),
                                        storeProperty("country", &T::country), storeProperty("iso2", &T::iso2),
                                        storeProperty("prices", &T::prices));
    return schema;
}
