#include "software_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

namespace {

void putText(QJsonObject &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

} // namespace

SoftwareRemoteModel SoftwareRemoteModel::fromMap(const QJsonObject &map)
{
    SoftwareRemoteModel record;
    record.model = ReplyReader::text(map, QStringLiteral("model"));
    record.filename = ReplyReader::text(map, QStringLiteral("filename"));
    record.size = ReplyReader::text(map, QStringLiteral("size"));
    record.path = ReplyReader::text(map, QStringLiteral("path"));
    return record;
}

QJsonObject SoftwareRemoteModel::toMap() const
{
    QJsonObject map;
    putText(map, QStringLiteral("model"), model);
    putText(map, QStringLiteral("filename"), filename);
    putText(map, QStringLiteral("size"), size);
    putText(map, QStringLiteral("path"), path);
    return map;
}

QString SoftwareRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
