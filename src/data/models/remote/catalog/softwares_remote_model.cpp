#include "softwares_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

void putText(QJsonObject &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

} // namespace

SoftwaresRemoteModel SoftwaresRemoteModel::fromMap(const QJsonObject &map)
{
    SoftwaresRemoteModel record;
    record.product = ReplyReader::text(map, QStringLiteral("product"));
    record.category = ReplyReader::text(map, QStringLiteral("category"));
    record.series = ReplyReader::text(map, QStringLiteral("series"));
    record.datasheet = ReplyReader::text(map, QStringLiteral("datasheet"));
    record.cli = ReplyReader::text(map, QStringLiteral("cli"));
    record.gui = ReplyReader::text(map, QStringLiteral("gui"));
    const QJsonValue software = map.value(QLatin1String("software"));
    if (!software.isUndefined() && !software.isNull()) {
        if (!software.isArray())
            throw ReplyFormatError("SoftwaresRemoteModel: \"software\" is not a list");
        QList<SoftwareRemoteModel> files;
        for (const QJsonValue &entry : software.toArray())
            files.append(SoftwareRemoteModel::fromMap(ReplyReader::objectElement(entry, QStringLiteral("software"))));
        record.software = files;
    }
    return record;
}

QJsonObject SoftwaresRemoteModel::toMap() const
{
    QJsonObject map;
    putText(map, QStringLiteral("product"), product);
    putText(map, QStringLiteral("category"), category);
    putText(map, QStringLiteral("series"), series);
    putText(map, QStringLiteral("datasheet"), datasheet);
    putText(map, QStringLiteral("cli"), cli);
    putText(map, QStringLiteral("gui"), gui);
    if (software) {
        QJsonArray files;
        for (const SoftwareRemoteModel &file : *software)
            files.append(file.toMap());
        map.insert(QStringLiteral("software"), files);
    }
    return map;
}

QString SoftwaresRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
