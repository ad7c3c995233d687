/*
 * Names the two stored texts of a price column's currency, in a schema built on the first call and
 * then shared by reference.
 */
#include "product_price_v2_single_price_column_filter_data_local_model.h"

const RecordSchema<ProductPriceV2SinglePriceColumnFilterDataLocalModel> &
ProductPriceV2SinglePriceColumnFilterDataLocalModel::storeSchema()
{
    using T = ProductPriceV2SinglePriceColumnFilterDataLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductPriceV2SinglePriceColumnFilterDataLocalModel"),
                                        storeProperty("currency", &T::currency), storeProperty("symbol", &T::symbol));
    return schema;
}
