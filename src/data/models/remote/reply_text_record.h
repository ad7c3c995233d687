#pragma once

#include "data/models/remote/reply_reader.h"

#include <QJsonObject>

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
