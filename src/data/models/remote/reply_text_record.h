#pragma once

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonObject>

#include <array>
#include <optional>

// Each field of a key list read from its key by ReplyReader::text (missing and null give none,
// another type fails naming `record`), in the list's order.
template<class Record, std::size_t N>
void readReplyTexts(const QJsonObject &map, Record &into,
                    const std::array<RecordMap::Field<Record, std::optional<QString>>, N> &fields,
                    const char *record = nullptr)
{
    RecordMap::readFields(into, fields,
                          [&](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key), record); });
}

// The reader of a reply record whose fields are all texts, declared by a field list
// (X(field, reply key)): each field read from its key, in declaration order, by one rule of
// ReplyReader (`text` or `nonEmptyText`).
#define VTX_REPLY_TEXT_RECORD_READ(field, key) r.field = read(QStringLiteral(key));

#define VTX_REPLY_TEXT_RECORD_FROM_MAP(Record, FIELDS, rule)                                                           \
    Record Record::fromMap(const QJsonObject &map)                                                                     \
    {                                                                                                                  \
        const auto read = [&map](const QString &key) { return ReplyReader::rule(map, key); };                          \
        Record r;                                                                                                      \
        FIELDS(VTX_REPLY_TEXT_RECORD_READ)                                                                             \
        return r;                                                                                                      \
    }
