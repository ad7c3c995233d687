#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include <optional>

// One file attached to a stored gallery image (a presentation, a print version).
struct FileListDetLocalModel final : ValueRecord<FileListDetLocalModel> {
    std::optional<QString> fileExt;
    // The file's location relative to the maker's web server.
    std::optional<QString> filePath;
    std::optional<QString> fileSize;

    bool operator==(const FileListDetLocalModel &) const = default;
    static const RecordSchema<FileListDetLocalModel> &storeSchema();
};
