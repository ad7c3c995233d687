#include "file_list_det.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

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
    return {{QStringLiteral("file_path"), RecordMap::textOrNull(filePath)},
            {QStringLiteral("file_size"), RecordMap::textOrNull(fileSize)},
            {QStringLiteral("file_ext"), RecordMap::textOrNull(fileExt)}};
}

QString FileListDet::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
