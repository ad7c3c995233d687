#pragma once

#include "data/models/remote/gallery/gallery_text_record.h"

// One file attached to a gallery image in the server's reply ("file_list_det").
struct FileListDet final : GalleryTextRecord<FileListDet, 3> {
    std::optional<QString> filePath;
    std::optional<QString> fileSize;
    std::optional<QString> fileExt;

    bool operator==(const FileListDet &) const = default;
    static const MapFields &mapFields();
};
