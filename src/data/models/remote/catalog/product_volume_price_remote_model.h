#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The unit counts from which the volume prices apply.
struct ProductVolumePriceRemoteModel final {
    std::optional<QString> v1;
    std::optional<QString> v2;
    std::optional<QString> v3;

    [[nodiscard]] static ProductVolumePriceRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const ProductVolumePriceRemoteModel &) const = default;
};
