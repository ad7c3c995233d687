#pragma once

#include "file_list_det_local_model.h"

#include "data/models/general/value_record.h"
#include "data/models/remote/gallery/gallery_image_fields.h"

#include "core/micro_date_time.h"

#include <QList>

#include <limits>
#include <optional>

template<class T>
class CollectionSchema;

// A stored gallery image, identified by the server's imgId. Its file lies under the data
// folder's gallery/images; localUpdatedAt is the time after which it is compared with the server
// again (none while the file is missing).
struct GalleryImageLocalModelV2 final : ValueRecord<GalleryImageLocalModelV2>, GalleryImageFields {
    qint64 localId = std::numeric_limits<qint64>::min(); // the store gives the next free id
    std::optional<QString> savedImageUrl;
    // Kept only on this computer; none (never marked) counts as not favourite.
    std::optional<bool> localIsFavorite;
    std::optional<MicroDateTime> imageCreatedAt;
    QList<FileListDetLocalModel> fileListDet;
    // "mobile", "flyers", "post", "cover", "pc", "others" or none.
    std::optional<QString> filterType;
    std::optional<MicroDateTime> localUpdatedAt;

    bool operator==(const GalleryImageLocalModelV2 &) const = default;
    static const CollectionSchema<GalleryImageLocalModelV2> &storeSchema();
};
