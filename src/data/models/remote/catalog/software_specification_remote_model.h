#pragma once

#include <QJsonObject>
#include <QString>

// One entry of a product's software specification; every field is a required text.
struct SoftwareSpecificationRemoteModel final {
    QString id;
    QString mainCategory;
    QString series;
    QString type;
    QString data;
    QString sequence;

    [[nodiscard]] static SoftwareSpecificationRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const SoftwareSpecificationRemoteModel &) const = default;
};
