#pragma once

#include "data/models/remote/gallery/gallery_text_record.h"

// One video of the gallery reply ("video_data"); `id` is the video service's id.
struct YoutubeVideoRemoteModel final : GalleryTextRecord<YoutubeVideoRemoteModel, 4> {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> thumbnails;
    std::optional<QString> id;

    bool operator==(const YoutubeVideoRemoteModel &) const = default;
    static const MapFields &mapFields();
};
