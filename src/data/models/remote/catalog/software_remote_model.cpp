/*
 * Reads and writes one downloadable file through a single table of keys and members that both
 * directions share. A new field needs a row in that table: without one it is neither read nor
 * written, although the defaulted comparison would still take it into account.
 */
#include "software_remote_model.h"

#include "data/models/remote/reply_text_record.h"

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
    readReplyTexts(map, record, kSoftwareFileTexts);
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
