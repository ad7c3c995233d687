#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

#include <QLocale>
#include <QVariant>

#include <cmath>

namespace {

[[noreturn]] void fail(const char *record, const char *key, const char *expected)
{
    throw ReplyFormatError(QStringLiteral("%1: \"%2\" must be %3")
                               .arg(QLatin1String(record), QLatin1String(key), QLatin1String(expected))
                               .toStdString());
}

bool absent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

} // namespace

QString CatalogWireFields::valueText(const QJsonValue &value)
{
    if (value.isDouble()) {
        const QVariant number = value.toVariant();
        if (number.typeId() == QMetaType::LongLong)
            return QString::number(number.toLongLong());
        const double d = value.toDouble();
        QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (std::isfinite(d) && d == std::trunc(d) && !text.contains(QLatin1Char('e'))
            && !text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        return text;
    }
    return jsonValueText(value);
}

QString CatalogWireFields::text(const QJsonObject &map, const char *key)
{
    return valueText(map.value(QLatin1String(key)));
}

std::optional<QString> CatalogWireFields::textOrNone(const QJsonObject &map, const char *record, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        fail(record, key, "a text or null");
    return value.toString();
}

QString CatalogWireFields::requiredText(const QJsonObject &map, const char *record, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        fail(record, key, "a text");
    return value.toString();
}

std::optional<QString> CatalogWireFields::numberText(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    return valueText(value);
}

QString CatalogWireFields::textOrEmpty(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QDateTime CatalogWireFields::parseDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return parsed;
}

std::optional<QDateTime> CatalogWireFields::dateOrNone(const QJsonObject &map, const char *record, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        fail(record, key, "a date-time text or null");
    const QDateTime parsed = parseDateTime(value.toString());
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

std::optional<QJsonArray> CatalogWireFields::objectArrayOrNone(const QJsonObject &map, const char *record,
                                                               const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    return requiredObjectArray(map, record, key);
}

QJsonArray CatalogWireFields::requiredObjectArray(const QJsonObject &map, const char *record, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isArray())
        fail(record, key, "a list of objects");
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            fail(record, key, "a list of objects");
    }
    return array;
}

std::optional<QStringList> CatalogWireFields::textArrayOrNone(const QJsonObject &map, const char *record,
                                                              const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isArray())
        fail(record, key, "a list of texts");
    QStringList texts;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            fail(record, key, "a list of texts");
        texts.append(element.toString());
    }
    return texts;
}
