#include "software_remote_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

namespace {
// The file's texts, under the same keys in the reply and in the map.
constexpr auto kSoftwareFileTexts = std::to_array<RecordMap::Field<SoftwareRemoteModel, std::optional<QString>>>(
    {{"model", &SoftwareRemoteModel::model},
     {"filename", &SoftwareRemoteModel::filename},
     {"size", &SoftwareRemoteModel::size},
     {"path", &SoftwareRemoteModel::path}});
} // namespace

SoftwareRemoteModel SoftwareRemoteModel::fromMap(const QJsonObject &map)
{
    SoftwareRemoteModel record;
    RecordMap::readFields(record, kSoftwareFileTexts,
                          [&map](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key)); });
    return record;
}

QJsonObject SoftwareRemoteModel::toMap() const
{
    QJsonObject map;
    RecordMap::putFields(map, *this, kSoftwareFileTexts);
    return map;
}

QString SoftwareRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
