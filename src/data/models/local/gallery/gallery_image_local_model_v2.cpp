#include "gallery_image_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const CollectionSchema<GalleryImageLocalModelV2> &GalleryImageLocalModelV2::storeSchema()
{
    using T = GalleryImageLocalModelV2;
    static const CollectionSchema<T> schema(
        QStringLiteral("GalleryImageLocalModelV2"), &T::localId, {}, storeProperty("category", &T::category),
        storeProperty("fileListDet", &T::fileListDet), storeProperty("fileTitle", &T::fileTitle),
        storeProperty("fileUrl", &T::fileUrl), storeProperty("filterType", &T::filterType),
        storeProperty("imageCreatedAt", &T::imageCreatedAt), storeProperty("imgColor", &T::imgColor),
        storeProperty("imgFor", &T::imgFor), storeProperty("imgId", &T::imgId), storeProperty("imgSize", &T::imgSize),
        storeProperty("imgSizeName", &T::imgSizeName), storeProperty("imgType", &T::imgType),
        storeProperty("imgUrl", &T::imgUrl), storeProperty("imgWeight", &T::imgWeight),
        storeProperty("localIsFavorite", &T::localIsFavorite), storeProperty("localUpdatedAt", &T::localUpdatedAt),
        storeProperty("modelId", &T::modelId), storeProperty("oneLineDesc", &T::oneLineDesc),
        storeProperty("other", &T::other), storeProperty("partCode", &T::partCode),
        storeProperty("partnerId", &T::partnerId), storeProperty("priority", &T::priority),
        storeProperty("productLinkUrl", &T::productLinkUrl), storeProperty("savedImageUrl", &T::savedImageUrl),
        storeProperty("series", &T::series));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(GalleryImageLocalModelV2)
