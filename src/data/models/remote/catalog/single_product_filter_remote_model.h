#pragma once

#include "single_product_filter_fields.h"

#include <QJsonObject>

// The facet choices of one top-level category ("filter_values" -> "category_param").
struct SingleProductFilterRemoteModel final : SingleProductFilterFields {
    // "display_category" must be a non-empty array; its first element is the display name.
    [[nodiscard]] static SingleProductFilterRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const SingleProductFilterRemoteModel &) const = default;
};
