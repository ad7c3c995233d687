#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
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

// Each record's map, in order.
template<class Record>
[[nodiscard]] QJsonArray maps(const QList<Record> &records)
{
    QJsonArray list;
    for (const Record &r : records)
        list.append(r.toMap());
    return list;
}

template<class Record>
void putRecords(QJsonObject &map, const QString &key, const std::optional<QList<Record>> &value)
{
    if (value)
        map.insert(key, maps(*value));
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

// A member of a record and the key it stands under: one table of these gives both toMap and
// fromMap of the record's text and text-list members.
template<class Record, class Value>
struct Field {
    const char *key;
    Value Record::*member;
};

inline void put(QJsonObject &map, const QString &key, const std::optional<QString> &value)
{
    putText(map, key, value);
}

inline void put(QJsonObject &map, const QString &key, const std::optional<QStringList> &value)
{
    putTexts(map, key, value);
}

inline void take(const QJsonObject &map, const QString &key, std::optional<QString> &value)
{
    value = text(map, key);
}

inline void take(const QJsonObject &map, const QString &key, std::optional<QStringList> &value)
{
    value = texts(map, key);
}

template<class Record, class Value, std::size_t N>
void putFields(QJsonObject &map, const Record &record, const std::array<Field<Record, Value>, N> &fields)
{
    for (const Field<Record, Value> &field : fields)
        put(map, QString::fromLatin1(field.key), record.*field.member);
}

template<class Record, class Value, std::size_t N>
void takeFields(const QJsonObject &map, Record &record, const std::array<Field<Record, Value>, N> &fields)
{
    for (const Field<Record, Value> &field : fields)
        take(map, QString::fromLatin1(field.key), record.*field.member);
}

// Each field's member read under its key by `read` (a reply's rule for one key), in the table's
// order, so that the first field a rule refuses is the one a reply hears of.
template<class Record, class Value, std::size_t N, class Read>
void readFields(Record &record, const std::array<Field<Record, Value>, N> &fields, Read read)
{
    for (const Field<Record, Value> &field : fields)
        record.*field.member = read(field.key);
}

} // namespace RecordMap
