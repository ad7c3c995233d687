#include "stock_color_local_model.h"

const RecordSchema<StockColorLocalModel> &StockColorLocalModel::storeSchema()
{
    using T = StockColorLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("StockColorLocalModel"), storeProperty("stockColorId", &T::stockColorId),
        storeProperty("modelId", &T::modelId), storeProperty("partCode", &T::partCode), storeProperty("blue", &T::blue),
        storeProperty("yellow", &T::yellow), storeProperty("orange", &T::orange), storeProperty("green", &T::green),
        storeProperty("gray", &T::gray), storeProperty("red", &T::red), storeProperty("updatedBy", &T::updatedBy),
        storeProperty("updatedAt", &T::updatedAt));
    return schema;
}
