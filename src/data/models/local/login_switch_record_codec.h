/*
 * Generates, from one switch list, the functions that turn a record of switches into a JSON map
 * and back and describe its stored form. The record declares its members by expanding a list, and
 * its source file passes the same list to VTX_SWITCH_RECORD_CODEC. As all three functions walk
 * that list, a switch added to it reaches each of them. The helper macros rely on the names map, r
 * and T of the functions they expand in.
 */
#pragma once

#include "data/store/record_schema.h"

#include <QJsonObject>

// The stored and mapped form of a record of login switches declared by a switch list
// (login_switch_fields.h): each switch under its field name, read back as false when missing.
#define VTX_SWITCH_RECORD_PUT(field, key) map.insert(QStringLiteral(#field), field);
// toBool gives its default for any value that is not a JSON bool, so a text "1" or a number 1 also
// reads as false here.
#define VTX_SWITCH_RECORD_GET(field, key) r.field = map.value(QStringLiteral(#field)).toBool(false);
#define VTX_SWITCH_RECORD_STORE(field, key) , storeProperty(#field, &T::field)

// Use it once per record, in a source file: the functions are not inline, so a second definition
// would break the link. toMap writes the switches that are false as well, so the map names the
// whole list.
#define VTX_SWITCH_RECORD_CODEC(Record, SWITCHES)                                                                      \
    QJsonObject Record::toMap() const                                                                                  \
    {                                                                                                                  \
        QJsonObject map;                                                                                               \
        SWITCHES(VTX_SWITCH_RECORD_PUT)                                                                                \
        return map;                                                                                                    \
    }                                                                                                                  \
    Record Record::fromMap(const QJsonObject &map)                                                                     \
    {                                                                                                                  \
        Record r;                                                                                                      \
        SWITCHES(VTX_SWITCH_RECORD_GET)                                                                                \
        return r;                                                                                                      \
    }                                                                                                                  \
    const RecordSchema<Record> &Record::storeSchema()                                                                  \
    {                                                                                                                  \
        using T = Record;                                                                                              \
        static const RecordSchema<T> schema(QStringLiteral(#Record) SWITCHES(VTX_SWITCH_RECORD_STORE));                \
        return schema;                                                                                                 \
    }
