#pragma once

#include "data/models/general/value_record.h"

#include "core/micro_date_time.h"

#include <QString>

#include <limits>
#include <optional>

template<class T>
class CollectionSchema;

// A stored gallery video, identified by the video service's id. Its thumbnail lies under the
// data folder's gallery/videos; createdAt (the first time it was stored) orders the video list.
struct GalleryVideoLocalModelV2 final : ValueRecord<GalleryVideoLocalModelV2> {
    qint64 localId = std::numeric_limits<qint64>::min(); // the store gives the next free id
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> thumbnails;
    QString videoId;
    std::optional<QString> videoUrl;
    MicroDateTime createdAt;
    std::optional<MicroDateTime> localUpdatedAt;

    bool operator==(const GalleryVideoLocalModelV2 &) const = default;
    // A record stored without createdAt reads back as the epoch.
    static GalleryVideoLocalModelV2 storeReadDefaults();
    static const CollectionSchema<GalleryVideoLocalModelV2> &storeSchema();
};
