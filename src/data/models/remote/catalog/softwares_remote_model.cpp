/*
 * Reads and writes one entry of the software list. Its texts go through one table shared by both
 * directions, so a new text needs a row there; the files are handled apart from the table because
 * each is a record of its own.
 */
#include "softwares_remote_model.h"

#include "data/models/remote/reply_text_record.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// The product's texts, under the same keys in the reply and in the map.
constexpr auto kSoftwaresTexts = std::to_array<RecordMap::Field<SoftwaresRemoteModel, std::optional<QString>>>(
    {{"product", &SoftwaresRemoteModel::product},
     {"category", &SoftwaresRemoteModel::category},
     {"series", &SoftwaresRemoteModel::series},
     {"datasheet", &SoftwaresRemoteModel::datasheet},
     {"cli", &SoftwaresRemoteModel::cli},
     {"gui", &SoftwaresRemoteModel::gui}});
} // namespace

SoftwaresRemoteModel SoftwaresRemoteModel::fromMap(const QJsonObject &map)
{
    SoftwaresRemoteModel record;
    readReplyTexts(map, record, kSoftwaresTexts);
    const QString software = QStringLiteral("software");
    // A missing or null list leaves the member absent, while an empty list gives a present list
    // without files, so the two can still be told apart after reading.
    if (const std::optional<QJsonArray> list = ReplyReader::listOrNone(map, software, "SoftwaresRemoteModel"))
        record.software = ReplyReader::records<SoftwareRemoteModel>(*list, software);
    return record;
}

QJsonObject SoftwaresRemoteModel::toMap() const
{
    QJsonObject map;
    RecordMap::putFields(map, *this, kSoftwaresTexts);
    // Here `software` is the member; in fromMap the same name is a local text holding the key.
    RecordMap::putRecords(map, QStringLiteral("software"), software);
    return map;
}

QString SoftwaresRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
