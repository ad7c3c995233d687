#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// toMap/fromMap helpers of the value records: an absent value is a missing key.
namespace RecordMap {

inline void putText(QJsonObject &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
}

// The text, or a JSON null for none (records whose map keeps every key).
[[nodiscard]] inline QJsonValue textOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

[[nodiscard]] inline std::optional<QString> text(const QJsonObject &map, const QString &key)
{
    const QJsonValue v = map.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

inline void putTexts(QJsonObject &map, const QString &key, const std::optional<QStringList> &value)
{
    if (value)
        map.insert(key, QJsonArray::fromStringList(*value));
}

[[nodiscard]] inline std::optional<QStringList> texts(const QJsonObject &map, const QString &key)
{
    const QJsonValue v = map.value(key);
    if (!v.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &e : v.toArray())
        list.append(e.toString());
    return list;
}

template<class Record>
void putRecord(QJsonObject &map, const QString &key, const std::optional<Record> &value)
{
    if (value)
        map.insert(key, value->toMap());
}

template<class Record>
[[nodiscard]] std::optional<Record> record(const QJsonObject &map, const QString &key)
{
    const QJsonValue v = map.value(key);
    return v.isObject() ? std::optional<Record>(Record::fromMap(v.toObject())) : std::nullopt;
}

template<class Record>
void putRecords(QJsonObject &map, const QString &key, const std::optional<QList<Record>> &value)
{
    if (!value)
        return;
    QJsonArray list;
    for (const Record &r : *value)
        list.append(r.toMap());
    map.insert(key, list);
}

template<class Record>
[[nodiscard]] std::optional<QList<Record>> records(const QJsonObject &map, const QString &key)
{
    const QJsonValue v = map.value(key);
    if (!v.isArray())
        return std::nullopt;
    QList<Record> list;
    for (const QJsonValue &e : v.toArray())
        list.append(Record::fromMap(e.toObject()));
    return list;
}

} // namespace RecordMap
