#pragma once

#include "data/models/general/record_map.h"

#include <QJsonObject>
#include <QString>

#include <span>

// One entry of a product's software specification; every field is a required text.
struct SoftwareSpecificationRemoteModel final {
    QString id;
    QString mainCategory;
    QString series;
    QString type;
    QString data;
    QString sequence;

    [[nodiscard]] static SoftwareSpecificationRemoteModel fromMap(const QJsonObject &map);
    // Its keys with their members, in the order fromMap reads them; the product list's one-pass
    // reader reads them from this list too.
    [[nodiscard]] static std::span<const RecordMap::Field<SoftwareSpecificationRemoteModel, QString>> replyTexts();
    bool operator==(const SoftwareSpecificationRemoteModel &) const = default;
};
