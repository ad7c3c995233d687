/*
 * Maps one entry of the partner's price list onto a stored collection, with one property per
 * field, and registers that collection with the store.
 */
#include "partner_product_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<PartnerProductLocalModel> &PartnerProductLocalModel::storeSchema()
{
    using T = PartnerProductLocalModel;
    // The data fields are inherited from PartnerProductFields, so &T::price points to a member of
    // that base and goes through storeBaseProperty, which is given T as the record type. The id is
    // the struct's own member and is passed apart, ahead of the index list.
    static const CollectionSchema<T> schema(
        QStringLiteral("PartnerProductLocalModel"), &T::id, {QStringLiteral("modelId")},
        storeBaseProperty<T>("category", &T::category), storeBaseProperty<T>("country", &T::country),
        storeBaseProperty<T>("currency", &T::currency), storeBaseProperty<T>("modelId", &T::modelId),
        storeBaseProperty<T>("onelineDescription", &T::onelineDescription),
        storeBaseProperty<T>("partcode", &T::partcode), storeBaseProperty<T>("partnerId", &T::partnerId),
        storeBaseProperty<T>("partnerProductId", &T::partnerProductId), storeBaseProperty<T>("price", &T::price),
        storeBaseProperty<T>("series", &T::series), storeBaseProperty<T>("status", &T::status),
        storeBaseProperty<T>("stock", &T::stock), storeBaseProperty<T>("symbol", &T::symbol),
        storeBaseProperty<T>("type", &T::type), storeBaseProperty<T>("updatedDate", &T::updatedDate));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(PartnerProductLocalModel)
