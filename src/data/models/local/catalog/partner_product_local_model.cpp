#include "partner_product_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<PartnerProductLocalModel> &PartnerProductLocalModel::storeSchema()
{
    using T = PartnerProductLocalModel;
    static const CollectionSchema<T> schema(
        QStringLiteral("PartnerProductLocalModel"), &T::id, {QStringLiteral("modelId")},
        storeProperty("category", &T::category), storeProperty("country", &T::country),
        storeProperty("currency", &T::currency), storeProperty("modelId", &T::modelId),
        storeProperty("onelineDescription", &T::onelineDescription), storeProperty("partcode", &T::partcode),
        storeProperty("partnerId", &T::partnerId), storeProperty("partnerProductId", &T::partnerProductId),
        storeProperty("price", &T::price), storeProperty("series", &T::series), storeProperty("status", &T::status),
        storeProperty("stock", &T::stock), storeProperty("symbol", &T::symbol), storeProperty("type", &T::type),
        storeProperty("updatedDate", &T::updatedDate));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(PartnerProductLocalModel)
