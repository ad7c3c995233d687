#pragma once

#include "data/models/entities/product_sidebar_tile_fields.h"

#include <QDateTime>
#include <QList>

#include <optional>

// One node of the catalog tree (a category, a sub-category or a series). `children[i]` is the
// child at position i + 1.
struct ProductSidebarTileDataEntity final : ProductSidebarTileFields {
    std::optional<QString> desc;
    std::optional<QString> imageUrl;
    std::optional<QDateTime> lastModified;
    // True exactly when the node has no children.
    bool isSeriesPage = true;
    QList<ProductSidebarTileDataEntity> children;

    // Defined where the type is complete: the children list compares nodes of this type.
    bool operator==(const ProductSidebarTileDataEntity &other) const;
};
