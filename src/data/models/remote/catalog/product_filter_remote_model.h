#pragma once

#include "product_filter_fields.h"

#include <QJsonObject>

// A product's facet values ("filter"), which the page filters compare.
struct ProductFilterRemoteModel final : ProductFilterFields {
    std::optional<QString> partCode;
    QString modelId;

    [[nodiscard]] static ProductFilterRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const ProductFilterRemoteModel &) const = default;
};
