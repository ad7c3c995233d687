#include "data/models/remote/customer_remote_model.h"

#include <QJsonValue>

namespace {
// Texts as the server sends them; numbers are written as text, anything else is absent.
std::optional<QString> textOf(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 16);
    return std::nullopt;
}

void put(QJsonObject &map, const char *key, const std::optional<QString> &value)
{
    map.insert(QLatin1String(key), value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
}
} // namespace

CustomerRemoteModel CustomerRemoteModel::fromMap(const QJsonObject &map)
{
    CustomerRemoteModel model;
    model.id = textOf(map, "id");
    model.type = textOf(map, "type");
    model.companyName = textOf(map, "text");
    model.email = textOf(map, "email1");
    if (!model.email)
        model.email = textOf(map, "email");
    model.email2 = textOf(map, "email2");
    model.contactPerson = textOf(map, "contact_person");
    model.whatsapp = textOf(map, "whatsapp");
    model.country = textOf(map, "country");
    if (map.value(QLatin1String("am")).isString())
        model.am = map.value(QLatin1String("am")).toString();
    model.amName = textOf(map, "am_name");
    model.expired = textOf(map, "expired") == QStringLiteral("1");
    return model;
}

QJsonObject CustomerRemoteModel::toMap() const
{
    QJsonObject map;
    put(map, "id", id);
    put(map, "type", type);
    put(map, "text", companyName);
    put(map, "email1", email);
    put(map, "email2", email2);
    put(map, "contact_person", contactPerson);
    put(map, "whatsapp", whatsapp);
    put(map, "country", country);
    put(map, "am", am);
    put(map, "am_name", amName);
    map.insert(QStringLiteral("expired"), expired ? QStringLiteral("1") : QStringLiteral("0"));
    return map;
}
