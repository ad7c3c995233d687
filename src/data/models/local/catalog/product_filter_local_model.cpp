/*
 * Describes how a product's filter attributes are stored as a record nested in the product, which
 * is why there is a record schema here and no index or collection.
 */
#include "product_filter_local_model.h"

const RecordSchema<ProductFilterLocalModel> &ProductFilterLocalModel::storeSchema()
{
    using T = ProductFilterLocalModel;
    // partcode and modelId are declared in the struct itself and use storeProperty; the others, id
    // among them, come from ProductFilterFields and need storeBaseProperty.
    static const RecordSchema<T> schema(
        QStringLiteral("ProductFilterLocalModel"), storeBaseProperty<T>("id", &T::id),
        storeProperty("partcode", &T::partcode), storeBaseProperty<T>("category", &T::category),
        storeBaseProperty<T>("displayCategory", &T::displayCategory), storeProperty("modelId", &T::modelId),
        storeBaseProperty<T>("type", &T::type), storeBaseProperty<T>("poe", &T::poe),
        storeBaseProperty<T>("series", &T::series), storeBaseProperty<T>("speed", &T::speed),
        storeBaseProperty<T>("distance", &T::distance), storeBaseProperty<T>("port", &T::port),
        storeBaseProperty<T>("powerBudget", &T::powerBudget), storeBaseProperty<T>("downlink", &T::downlink),
        storeBaseProperty<T>("uplink", &T::uplink), storeBaseProperty<T>("priority", &T::priority),
        storeBaseProperty<T>("status", &T::status));
    return schema;
}
