/*
 * Converts a customer between a JSON object and typed fields. fromMap passes keys through small
 * readers that turn an unusable value into none instead of failing, and toMap writes the fields
 * back. The two are not mirror images: reading accepts fallback keys and, for many fields,
 * numbers, while writing uses one key per field and gives text or null.
 */
#include "data/models/remote/customer_remote_model.h"

#include <QJsonValue>

namespace {
// Texts as the server sends them; numbers are written as text, anything else is absent.
std::optional<QString> textOf(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (value.isString())
        return value.toString();
    // Keeps up to 16 significant digits: 12.0 becomes "12" and 1234567 gets no exponent, but 1e16
    // becomes "1e+16".
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 16);
    return std::nullopt;
}

std::optional<QString> onlyText(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// An ISO-8601 date or date-time; anything else is no date.
std::optional<QDateTime> lenientDate(const QJsonObject &map, const char *key)
{
    const std::optional<QString> text = onlyText(map, key);
    if (!text)
        return std::nullopt;
    // A date alone, such as "2024-05-01", becomes the start of that day, so dateText later writes
    // it with a time part.
    QDateTime at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid())
        at = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

std::optional<QString> dateText(const std::optional<QDateTime> &at)
{
    return at ? std::optional<QString>(at->toString(Qt::ISODate)) : std::nullopt;
}

void put(QJsonObject &map, const char *key, const std::optional<QString> &value)
{
    // None is written as null rather than left out, so the key is present either way.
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
    // An empty text under "email1" counts as a value and blocks this fallback.
    if (!model.email)
        model.email = textOf(map, "email");
    model.email2 = textOf(map, "email2");
    model.contactPerson = textOf(map, "contact_person");
    model.whatsapp = textOf(map, "whatsapp");
    model.country = textOf(map, "country");
    if (map.value(QLatin1String("am")).isString())
        model.am = map.value(QLatin1String("am")).toString();
    model.amName = textOf(map, "am_name");
    // None compared with "1" is false, so a missing flag means not expired. The number 1 counts as
    // set, JSON true does not.
    model.expired = textOf(map, "expired") == QStringLiteral("1");
    model.value = textOf(map, "value");
    model.currency = textOf(map, "currency");
    model.countryIso2 = textOf(map, "country_iso2");
    model.expiryDate = lenientDate(map, "expiry_date");
    model.cusStatus = onlyText(map, "cus_status");
    const QJsonValue lockedFlag = map.value(QLatin1String("isLocked"));
    // Presence decides, not content: "isLocked" of "0" beats "is_locked" of "1", and the customer
    // is unlocked.
    model.isLocked = (lockedFlag.isUndefined() || lockedFlag.isNull() ? textOf(map, "is_locked") : textOf(map, "isLocked"))
                     == QStringLiteral("1");
    model.lockDate = lenientDate(map, "lock_date");
    model.lockReleaseDate = lenientDate(map, "lock_release_date");
    model.lockedBy = onlyText(map, "locked_by");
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
    put(map, "value", value);
    put(map, "currency", currency);
    put(map, "country_iso2", countryIso2);
    put(map, "expiry_date", dateText(expiryDate));
    put(map, "cus_status", cusStatus);
    // Only this spelling is written; fromMap finds it because "isLocked" is then absent.
    map.insert(QStringLiteral("is_locked"), isLocked ? QStringLiteral("1") : QStringLiteral("0"));
    put(map, "lock_date", dateText(lockDate));
    put(map, "lock_release_date", dateText(lockReleaseDate));
    put(map, "locked_by", lockedBy);
    return map;
}
