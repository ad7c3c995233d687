#pragma once

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

// A record of the gallery reply made of texts alone, each under the key of its field in
// Self::mapFields(): read in that order (a value that is no text throws ReplyFormatError), mapped
// with every key (none as null) and written as compact JSON.
template<class Self, std::size_t N>
struct GalleryTextRecord {
    using MapFields = std::array<RecordMap::Field<Self, std::optional<QString>>, N>;

    [[nodiscard]] static Self fromMap(const QJsonObject &map)
    {
        Self record;
        RecordMap::readFields(record, Self::mapFields(),
                              [&map](const char *key) { return ReplyReader::text(map, QLatin1String(key)); });
        return record;
    }

    [[nodiscard]] QJsonObject toMap() const
    {
        const Self &self = static_cast<const Self &>(*this);
        QJsonObject map;
        for (const auto &field : Self::mapFields())
            map.insert(QLatin1String(field.key), RecordMap::textOrNull(self.*field.member));
        return map;
    }

    [[nodiscard]] QString toJson() const
    {
        return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
    }

    bool operator==(const GalleryTextRecord &) const = default;
};
