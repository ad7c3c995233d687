#pragma once

#include "gallery_image_remote_model.h"
#include "youtube_video_remote_model.h"

#include <QJsonObject>
#include <QList>

// The whole gallery as the server sends it.
struct GalleryRemoteModel final {
    QList<GalleryImageRemoteModel> imgData;
    QList<YoutubeVideoRemoteModel> videoData;

    bool operator==(const GalleryRemoteModel &) const = default;
    [[nodiscard]] static const GalleryRemoteModel &empty();
    [[nodiscard]] qsizetype itemCount() const { return imgData.size() + videoData.size(); }
    // Both "video_data" and "img_data" must be lists of objects; one malformed element fails
    // the whole reply (ReplyFormatError).
    static GalleryRemoteModel fromMap(const QJsonObject &map);
};
