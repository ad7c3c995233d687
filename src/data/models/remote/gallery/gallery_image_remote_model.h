#pragma once

#include "file_list_det.h"
#include "gallery_image_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

// One image of the gallery reply ("img_data"). Every text must arrive as a JSON string.
struct GalleryImageRemoteModel final : GalleryImageFields {
    std::optional<QDateTime> createdAt;
    std::optional<QList<FileListDet>> fileListDet;

    bool operator==(const GalleryImageRemoteModel &) const = default;
    // Throws ReplyFormatError for a missing or non-text "img_id", a non-text value under a text
    // key, an unreadable "created_at" or a file entry that is not an object.
    static GalleryImageRemoteModel fromMap(const QJsonObject &map);
};
