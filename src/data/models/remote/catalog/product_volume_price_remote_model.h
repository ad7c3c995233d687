#pragma once

#include "data/models/general/record_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>

// The unit counts from which the volume prices apply.
struct ProductVolumePriceRemoteModel final {
    std::optional<QString> v1;
    std::optional<QString> v2;
    std::optional<QString> v3;

    [[nodiscard]] static ProductVolumePriceRemoteModel fromMap(const QJsonObject &map);
    // Its keys with their members, in the order fromMap reads them; the product list's one-pass
    // reader reads them from this list too.
    [[nodiscard]] static std::span<const RecordMap::Field<ProductVolumePriceRemoteModel, std::optional<QString>>>
    replyNumbers();
    bool operator==(const ProductVolumePriceRemoteModel &) const = default;
};
