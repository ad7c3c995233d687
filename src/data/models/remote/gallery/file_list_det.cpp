/*
 * Pairs each file key with its member; GalleryTextRecord walks this table to read and write the
 * record.
 */
#include "file_list_det.h"

const FileListDet::MapFields &FileListDet::mapFields()
{
    static constexpr MapFields fields{{{"file_path", &FileListDet::filePath},
                                       {"file_size", &FileListDet::fileSize},
                                       {"file_ext", &FileListDet::fileExt}}};
    return fields;
}
