#include "softwares_remote_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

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
    RecordMap::readFields(record, kSoftwaresTexts,
                          [&map](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key)); });
    const QJsonValue software = map.value(QLatin1String("software"));
    if (!software.isUndefined() && !software.isNull()) {
        if (!software.isArray())
            throw ReplyFormatError("SoftwaresRemoteModel: \"software\" is not a list");
        record.software = ReplyReader::records<SoftwareRemoteModel>(software.toArray(), QStringLiteral("software"));
    }
    return record;
}

QJsonObject SoftwaresRemoteModel::toMap() const
{
    QJsonObject map;
    RecordMap::putFields(map, *this, kSoftwaresTexts);
    RecordMap::putRecords(map, QStringLiteral("software"), software);
    return map;
}

QString SoftwaresRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
