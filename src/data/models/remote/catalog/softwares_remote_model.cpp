#include "softwares_remote_model.h"

#include "data/models/remote/reply_fields.h"
#include "data/repositories/remote/remote_reply.h"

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
    record.product = ReplyFields::text(map, QStringLiteral("product"));
    record.category = ReplyFields::text(map, QStringLiteral("category"));
    record.series = ReplyFields::text(map, QStringLiteral("series"));
    record.datasheet = ReplyFields::text(map, QStringLiteral("datasheet"));
    record.cli = ReplyFields::text(map, QStringLiteral("cli"));
    record.gui = ReplyFields::text(map, QStringLiteral("gui"));
    const QJsonValue software = map.value(QLatin1String("software"));
    if (!software.isUndefined() && !software.isNull()) {
        if (!software.isArray())
            throw ReplyFormatError("SoftwaresRemoteModel: \"software\" is not a list");
        QList<SoftwareRemoteModel> files;
        for (const QJsonValue &entry : software.toArray())
            files.append(SoftwareRemoteModel::fromMap(ReplyFields::objectElement(entry, QStringLiteral("software"))));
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
