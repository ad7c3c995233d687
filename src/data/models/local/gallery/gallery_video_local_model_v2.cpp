/*
 * Describes how a gallery video is stored, registers its collection and supplies the record whose
 * values stand in for ones missing on reading.
 */
#include "gallery_video_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

GalleryVideoLocalModelV2 GalleryVideoLocalModelV2::storeReadDefaults()
{
    GalleryVideoLocalModelV2 record;
    // createdAt is not optional, so a missing one needs a definite value; the epoch (0 ms) sorts
    // before every later time.
    record.createdAt = QDateTime::fromMSecsSinceEpoch(0);
    return record;
}

const CollectionSchema<GalleryVideoLocalModelV2> &GalleryVideoLocalModelV2::storeSchema()
{
    using T = GalleryVideoLocalModelV2;
    static const CollectionSchema<T> schema(
        QStringLiteral("GalleryVideoLocalModelV2"), &T::localId, {}, storeProperty("createdAt", &T::createdAt),
        storeProperty("description", &T::description), storeProperty("localUpdatedAt", &T::localUpdatedAt),
        storeProperty("thumbnails", &T::thumbnails), storeProperty("title", &T::title),
        storeProperty("videoId", &T::videoId), storeProperty("videoUrl", &T::videoUrl));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(GalleryVideoLocalModelV2)
