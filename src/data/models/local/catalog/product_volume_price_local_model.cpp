/*
 * Describes the three volume thresholds as a record nested in the product's prices; each is an
 * optional text, not a number.
 */
#include "product_volume_price_local_model.h"

const RecordSchema<ProductVolumePriceLocalModel> &ProductVolumePriceLocalModel::storeSchema()
{
    using T = ProductVolumePriceLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductVolumePriceLocalModel"), storeProperty("v1", &T::v1),
                                        storeProperty("v2", &T::v2), storeProperty("v3", &T::v3));
    return schema;
}
