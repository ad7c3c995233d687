/*
 * Describes the favourites collection, built on first use, and registers it.
 */
#include "favorite_products.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<FavoriteProducts> &FavoriteProducts::storeSchema()
{
    using T = FavoriteProducts;
    // Records are keyed by id, not modelId, so one model id can stand in several.
    static const CollectionSchema<T> schema(QStringLiteral("FavoriteProducts"), &T::id, {},
                                            storeProperty("modelId", &T::modelId));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(FavoriteProducts)
