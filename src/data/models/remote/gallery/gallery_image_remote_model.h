#pragma once

#include "file_list_det.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One image of the gallery reply ("img_data"). Every text must arrive as a JSON string.
struct GalleryImageRemoteModel final {
    QString imgId;
    std::optional<QString> imgFor;
    std::optional<QString> partnerId;
    std::optional<QString> imgType;
    std::optional<QString> category;
    std::optional<QString> series;
    std::optional<QString> partCode;
    std::optional<QString> modelId;
    std::optional<QString> imgSizeName;
    std::optional<QString> imgSize;
    std::optional<QString> imgColor;
    // The image's location relative to the maker's web server.
    std::optional<QString> imgUrl;
    std::optional<QString> fileUrl;
    std::optional<QString> productLinkUrl;
    std::optional<QString> other;
    std::optional<QString> priority;
    std::optional<QDateTime> createdAt;
    std::optional<QList<FileListDet>> fileListDet;
    std::optional<QString> imgWeight;
    std::optional<QString> fileTitle;
    std::optional<QString> oneLineDesc;

    bool operator==(const GalleryImageRemoteModel &) const = default;
    // Throws ReplyFormatError for a missing or non-text "img_id", a non-text value under a text
    // key, an unreadable "created_at" or a file entry that is not an object.
    static GalleryImageRemoteModel fromMap(const QJsonObject &map);
};
