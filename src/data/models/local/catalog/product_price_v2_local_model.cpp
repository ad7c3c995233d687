/*
 * Stores a product's prices as a nested record that joins the list of regions with the volume
 * thresholds, each having its own schema.
 */
#include "product_price_v2_local_model.h"

const RecordSchema<ProductPriceV2LocalModel> &ProductPriceV2LocalModel::storeSchema()
{
    using T = ProductPriceV2LocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductPriceV2LocalModel"),
                                        storeProperty("levelPrice", &T::levelPrice),
                                        storeProperty("volumePrice", &T::volumePrice));
    return schema;
}
