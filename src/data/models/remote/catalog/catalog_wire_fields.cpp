/*
 * Reads single values out of catalog reply objects, each function under its own rule for the JSON
 * kinds it takes. The strict readers report a mismatch through fail(), which throws, while
 * valueText() and the readers built on it turn a value into text. No state is kept between calls,
 * so the keys of an object can be read in any order.
 */
#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

#include <QLocale>
#include <QVariant>

#include <cmath>

namespace {

// Throws a message built from its three parts: "Item", "title" and "a text" give: Item: "title"
// must be a text. As it never returns, callers need no return after it.
[[noreturn]] void fail(const char *record, const char *key, const char *expected)
{
    throw ReplyFormatError(QStringLiteral("%1: \"%2\" must be %3")
                               .arg(QLatin1String(record), QLatin1String(key), QLatin1String(expected))
                               .toStdString());
}

// QJsonObject::value() gives an undefined value for a missing key, so a missing key and an
// explicit null are treated alike.
bool absent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// The text under the key, none for an absent or null value; anything else fails as `expected`.
std::optional<QString> stringOrNone(const QJsonObject &map, const char *record, const char *key, const char *expected)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (absent(value))
        return std::nullopt;
    if (!value.isString())
        fail(record, key, expected);
    return value.toString();
}

// The list under the key, every element of the kind `isKind` tests; anything else fails as
// `expected`.
QJsonArray arrayOf(const QJsonObject &map, const char *record, const char *key, bool (QJsonValue::*isKind)() const,
                   const char *expected)
{
    const QJsonValue value = map.value(QLatin1String(key));
    // A missing or null value is not an array and fails here too; readers that allow it must deal
    // with it before the call.
    if (!value.isArray())
        fail(record, key, expected);
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        // One element of the wrong kind fails the whole list; no shortened list is returned.
        if (!(element.*isKind)())
            fail(record, key, expected);
    }
    return array;
}

} // namespace

QString CatalogWireFields::valueText(const QJsonValue &value)
{
    if (value.isDouble()) {
        const QVariant number = value.toVariant();
        // A number held as an integer is printed from its 64-bit value, so 9007199254740993 keeps
        // its last digit, which a double would round away.
        if (number.typeId() == QMetaType::LongLong)
            return QString::number(number.toLongLong());
        const double d = value.toDouble();
        QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
        // A whole double whose shortest form is "3" becomes "3.0". A form with an exponent, such
        // as "1e+22", is left alone, since ".0" after it would not be a number.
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
    return stringOrNone(map, record, key, "a text or null");
}

QString CatalogWireFields::requiredText(const QJsonObject &map, const char *record, const char *key)
{
    // A missing key fails as well, because an undefined value is not a string.
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        fail(record, key, "a text");
    return value.toString();
}

std::optional<QString> CatalogWireFields::numberText(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    // Checked before the conversion, since valueText() would turn null into the text "null".
    if (absent(value))
        return std::nullopt;
    return valueText(value);
}

// Does not fail on a wrong kind: a number or an object under the key reads the same as a missing
// one.
QString CatalogWireFields::textOrEmpty(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QDateTime CatalogWireFields::parseDateTime(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // The second format is tried only when the first gives no valid date-time; if both fail, the
    // caller gets an invalid one.
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return parsed;
}

std::optional<QDateTime> CatalogWireFields::dateOrNone(const QJsonObject &map, const char *record, const char *key)
{
    const std::optional<QString> text = stringOrNone(map, record, key, "a date-time text or null");
    if (!text)
        return std::nullopt;
    const QDateTime parsed = parseDateTime(*text);
    // Turns an unparsable text into none, so callers do not meet an invalid QDateTime inside a
    // filled optional.
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

std::optional<QJsonArray> CatalogWireFields::objectArrayOrNone(const QJsonObject &map, const char *record,
                                                               const char *key)
{
    // The strict reader is passed as a callback, so a list that is present meets the same checks
    // as a required one.
    return ReplyReader::orNone(map, QString::fromLatin1(key), [&] { return requiredObjectArray(map, record, key); });
}

QJsonArray CatalogWireFields::requiredObjectArray(const QJsonObject &map, const char *record, const char *key)
{
    return arrayOf(map, record, key, &QJsonValue::isObject, "a list of objects");
}

std::optional<QStringList> CatalogWireFields::textArrayOrNone(const QJsonObject &map, const char *record,
                                                              const char *key)
{
    return ReplyReader::orNone(map, QString::fromLatin1(key), [&] {
        QStringList texts;
        // arrayOf() checks the whole list before the loop starts, so toString() is called only on
        // texts.
        for (const QJsonValue &element : arrayOf(map, record, key, &QJsonValue::isString, "a list of texts"))
            texts.append(element.toString());
        return texts;
    });
}
