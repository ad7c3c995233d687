#include "file_list_det.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

namespace {
QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
} // namespace

FileListDet FileListDet::fromMap(const QJsonObject &map)
{
    FileListDet det;
    det.filePath = ReplyReader::text(map, QStringLiteral("file_path"));
    det.fileSize = ReplyReader::text(map, QStringLiteral("file_size"));
    det.fileExt = ReplyReader::text(map, QStringLiteral("file_ext"));
    return det;
}

QJsonObject FileListDet::toMap() const
{
    return {{QStringLiteral("file_path"), orNull(filePath)},
            {QStringLiteral("file_size"), orNull(fileSize)},
            {QStringLiteral("file_ext"), orNull(fileExt)}};
}

QString FileListDet::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
