#pragma once

#include "data/models/general/record_map.h"
#include "data/models/general/value_record.h"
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

// A stored record of text members only, each mapped and stored under the key of its field:
// toMap, fromMap and the stored form all come from Self::mapFields() and Self::storeTypeName.
template<class Self, std::size_t N>
struct TextFieldsRecord : ValueRecord<Self> {
    using MapFields = std::array<Field<Self, std::optional<QString>>, N>;

    [[nodiscard]] QJsonObject toMap() const
    {
        QJsonObject map;
        putFields(map, static_cast<const Self &>(*this), Self::mapFields());
        return map;
    }

    [[nodiscard]] static Self fromMap(const QJsonObject &map)
    {
        Self record;
        takeFields(map, record, Self::mapFields());
        return record;
    }

    // The stored form in the object database.
    static const RecordSchema<Self> &storeSchema()
    {
        static const RecordSchema<Self> schema =
            storeSchemaOf(QString::fromLatin1(Self::storeTypeName), Self::mapFields());
        return schema;
    }

    bool operator==(const TextFieldsRecord &) const = default;
};

} // namespace RecordMap
