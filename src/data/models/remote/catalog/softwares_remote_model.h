#pragma once

#include "software_remote_model.h"

#include <QList>

// One entry of the software list: a product or series with its documentation flags and files.
struct SoftwaresRemoteModel final : ValueRecord<SoftwaresRemoteModel> {
    std::optional<QString> product;
    std::optional<QString> category; // "Switches" swaps title and subtitle on the page
    std::optional<QString> series;
    std::optional<QString> datasheet; // non-empty: a datasheet exists
    std::optional<QString> cli;
    std::optional<QString> gui;
    std::optional<QList<SoftwareRemoteModel>> software;

    // Missing or null keys give absent fields; a text key of another type, or a "software" value
    // that is not a list of objects, raises ReplyFormatError.
    [[nodiscard]] static SoftwaresRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;

    bool operator==(const SoftwaresRemoteModel &) const = default;
};
