#pragma once

#include "data/models/general/value_record.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One downloadable file of a software list entry; every field may be absent.
struct SoftwareRemoteModel final : ValueRecord<SoftwareRemoteModel> {
    std::optional<QString> model;
    std::optional<QString> filename;
    std::optional<QString> size;
    std::optional<QString> path; // complete web address of the file

    // Missing or null keys give absent fields; a present key that is not a text raises
    // ReplyFormatError.
    [[nodiscard]] static SoftwareRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;

    bool operator==(const SoftwareRemoteModel &) const = default;
};
