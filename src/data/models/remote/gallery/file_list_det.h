#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One file attached to a gallery image in the server's reply ("file_list_det").
struct FileListDet final {
    std::optional<QString> filePath;
    std::optional<QString> fileSize;
    std::optional<QString> fileExt;

    bool operator==(const FileListDet &) const = default;
    // Throws ReplyFormatError for a value that is not a text.
    static FileListDet fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
};
