#include "product_filter_local_model.h"

const RecordSchema<ProductFilterLocalModel> &ProductFilterLocalModel::storeSchema()
{
    using T = ProductFilterLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("ProductFilterLocalModel"), storeProperty("id", &T::id), storeProperty("partcode", &T::partcode),
        storeProperty("category", &T::category), storeProperty("displayCategory", &T::displayCategory),
        storeProperty("modelId", &T::modelId), storeProperty("type", &T::type), storeProperty("poe", &T::poe),
        storeProperty("series", &T::series), storeProperty("speed", &T::speed), storeProperty("distance", &T::distance),
        storeProperty("port", &T::port), storeProperty("powerBudget", &T::powerBudget),
        storeProperty("downlink", &T::downlink), storeProperty("uplink", &T::uplink),
        storeProperty("priority", &T::priority), storeProperty("status", &T::status));
    return schema;
}
