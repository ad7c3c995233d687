/*
 * Tells the store how one open-order line is kept and registers the collection that holds such
 * lines.
 */
#include "open_order_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<OpenOrderLocalModel> &OpenOrderLocalModel::storeSchema()
{
    using T = OpenOrderLocalModel;
    // The empty index list means no property has to be unique, so several lines may share a
    // partcode or model id.
    static const CollectionSchema<T> schema(QStringLiteral("OpenOrderLocalModel"), &T::id, {},
                                            storeProperty("china", &T::china), storeProperty("dubai", &T::dubai),
                                            storeProperty("india", &T::india), storeProperty("modelId", &T::modelId),
                                            storeProperty("partcode", &T::partcode));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(OpenOrderLocalModel)
