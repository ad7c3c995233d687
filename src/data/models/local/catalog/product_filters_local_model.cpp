#include "product_filters_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<ProductFiltersLocalModel> &ProductFiltersLocalModel::storeSchema()
{
    using T = ProductFiltersLocalModel;
    static const CollectionSchema<T> schema(QStringLiteral("ProductFiltersLocalModel"), &T::id, {},
                                            storeProperty("filtersList", &T::filtersList));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(ProductFiltersLocalModel)
