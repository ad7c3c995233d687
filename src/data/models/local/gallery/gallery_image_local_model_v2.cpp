/*
 * Describes how a gallery image is stored and registers its collection with the object store. The
 * schema ties each stored name to a member, some inherited from GalleryImageFields and some
 * declared in the record itself. It is built on the first call, and later calls get the same
 * object.
 */
#include "gallery_image_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<GalleryImageLocalModelV2> &GalleryImageLocalModelV2::storeSchema()
{
    using T = GalleryImageLocalModelV2;
    // Members inherited from GalleryImageFields go through storeBaseProperty<T>, because a pointer
    // such as &T::category has the type of a pointer into the base, not into T. The record's own
    // members need only storeProperty. localId is passed apart from the named properties.
    static const CollectionSchema<T> schema(
        QStringLiteral("GalleryImageLocalModelV2"), &T::localId, {}, storeBaseProperty<T>("category", &T::category),
        storeProperty("fileListDet", &T::fileListDet), storeBaseProperty<T>("fileTitle", &T::fileTitle),
        storeBaseProperty<T>("fileUrl", &T::fileUrl), storeProperty("filterType", &T::filterType),
        storeProperty("imageCreatedAt", &T::imageCreatedAt), storeBaseProperty<T>("imgColor", &T::imgColor),
        storeBaseProperty<T>("imgFor", &T::imgFor), storeBaseProperty<T>("imgId", &T::imgId),
        storeBaseProperty<T>("imgSize", &T::imgSize), storeBaseProperty<T>("imgSizeName", &T::imgSizeName),
        storeBaseProperty<T>("imgType", &T::imgType), storeBaseProperty<T>("imgUrl", &T::imgUrl),
        storeBaseProperty<T>("imgWeight", &T::imgWeight), storeProperty("localIsFavorite", &T::localIsFavorite),
        storeProperty("localUpdatedAt", &T::localUpdatedAt), storeBaseProperty<T>("modelId", &T::modelId),
        storeBaseProperty<T>("oneLineDesc", &T::oneLineDesc), storeBaseProperty<T>("other", &T::other),
        storeBaseProperty<T>("partCode", &T::partCode), storeBaseProperty<T>("partnerId", &T::partnerId),
        storeBaseProperty<T>("priority", &T::priority), storeBaseProperty<T>("productLinkUrl", &T::productLinkUrl),
        storeProperty("savedImageUrl", &T::savedImageUrl), storeBaseProperty<T>("series", &T::series));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(GalleryImageLocalModelV2)
