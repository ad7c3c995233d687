/*
 * Describes a product's stock-colour values as a record nested in the product.
 */
#include "stock_color_local_model.h"

const RecordSchema<StockColorLocalModel> &StockColorLocalModel::storeSchema()
{
    using T = StockColorLocalModel;
    // Every member is inherited from StockColorFields, hence storeBaseProperty throughout. The
    // name is partCode with a capital C here, while the product record uses partcode.
    static const RecordSchema<T> schema(
        QStringLiteral("StockColorLocalModel"), storeBaseProperty<T>("stockColorId", &T::stockColorId),
        storeBaseProperty<T>("modelId", &T::modelId), storeBaseProperty<T>("partCode", &T::partCode),
        storeBaseProperty<T>("blue", &T::blue), storeBaseProperty<T>("yellow", &T::yellow),
        storeBaseProperty<T>("orange", &T::orange), storeBaseProperty<T>("green", &T::green),
        storeBaseProperty<T>("gray", &T::gray), storeBaseProperty<T>("red", &T::red),
        storeBaseProperty<T>("updatedBy", &T::updatedBy), storeBaseProperty<T>("updatedAt", &T::updatedAt));
    return schema;
}
