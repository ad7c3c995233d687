#pragma once

#include "data/models/general/record_map.h"
#include "data/store/record_schema.h"

#include <tuple>

namespace RecordMap {

// The stored form of a record from its map fields, each stored under its map key, and the
// record's other stored properties beside them (property ids follow the names, so the order of
// neither list matters).
template<class Record, class Value, std::size_t N, class... Others>
RecordSchema<Record> storeSchemaOf(const QString &name, const std::array<Field<Record, Value>, N> &fields,
                                   Others... others)
{
    return std::apply(
        [&](const auto &...field) {
            return RecordSchema<Record>(name, storeProperty(field.key, field.member)..., others...);
        },
        fields);
}

} // namespace RecordMap
