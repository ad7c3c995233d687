#pragma once

#include "data/models/remote/reply_reader.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The reading rules of the catalog replies. A value of a type the rule does not take raises
// ReplyFormatError naming the record and the key, so no record of that reply is taken.
namespace CatalogWireFields {

// The value's text form; missing or null gives "null". Whole numbers give their digits, other
// numbers the shortest decimal form that reads back (a whole double keeps ".0").
[[nodiscard]] QString text(const QJsonObject &map, const char *key);
// A text, or none for missing or null; another type fails.
[[nodiscard]] std::optional<QString> textOrNone(const QJsonObject &map, const char *record, const char *key);
// Must be a text.
[[nodiscard]] QString requiredText(const QJsonObject &map, const char *record, const char *key);
// None for missing or null, else the value's text form.
[[nodiscard]] std::optional<QString> numberText(const QJsonObject &map, const char *key);
// The text when it is one, else the empty text.
[[nodiscard]] QString textOrEmpty(const QJsonObject &map, const char *key);
// An ISO-8601 date-time text (without a zone: local time); missing, null or unparsable gives
// none; a value that is not text fails.
[[nodiscard]] std::optional<QDateTime> dateOrNone(const QJsonObject &map, const char *record, const char *key);
// None for missing or null, else a JSON array that must hold only objects.
[[nodiscard]] std::optional<QJsonArray> objectArrayOrNone(const QJsonObject &map, const char *record, const char *key);
// Must be a JSON array of objects.
[[nodiscard]] QJsonArray requiredObjectArray(const QJsonObject &map, const char *record, const char *key);
// None for missing or null, else a JSON array that must hold only texts.
[[nodiscard]] std::optional<QStringList> textArrayOrNone(const QJsonObject &map, const char *record, const char *key);

// The records of a list that must be a JSON array of objects, each read by its own fromMap.
template<class Record>
[[nodiscard]] QList<Record> requiredRecords(const QJsonObject &map, const char *record, const char *key)
{
    return ReplyReader::records<Record>(requiredObjectArray(map, record, key), QString::fromLatin1(key));
}
// As requiredRecords(); none for missing or null.
template<class Record>
[[nodiscard]] std::optional<QList<Record>> recordsOrNone(const QJsonObject &map, const char *record, const char *key)
{
    const std::optional<QJsonArray> objects = objectArrayOrNone(map, record, key);
    if (!objects)
        return std::nullopt;
    return ReplyReader::records<Record>(*objects, QString::fromLatin1(key));
}

// The text form of one JSON value, as for text().
[[nodiscard]] QString valueText(const QJsonValue &value);
// An ISO-8601 date-time; a text without a zone is local time. Invalid when unparsable.
[[nodiscard]] QDateTime parseDateTime(const QString &text);

} // namespace CatalogWireFields
