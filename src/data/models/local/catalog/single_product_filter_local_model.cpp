#include "single_product_filter_local_model.h"

const RecordSchema<SingleProductFilterLocalModel> &SingleProductFilterLocalModel::storeSchema()
{
    using T = SingleProductFilterLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("SingleProductFilterLocalModel"),
        storeProperty("displayName", &T::displayName),
        storeProperty("category", &T::category),
        storeProperty("type", &T::type),
        storeProperty("series", &T::series),
        storeProperty("poe", &T::poe),
        storeProperty("port", &T::port),
        storeProperty("powerBudget", &T::powerBudget),
        storeProperty("speed", &T::speed),
        storeProperty("distance", &T::distance));
    return schema;
}
