#pragma once

#include "product_sidebar_tile_data_entity.h"

struct ProductSidebarTileDataRemoteModel;

// The catalog tree: the top-level nodes in menu order, with their titles and machine names at the
// same positions (position i is the (i + 1)-th top-level category).
struct ProductSidebarEntity final {
    QList<ProductSidebarTileDataEntity> children;
    QStringList productTabs;
    QStringList categoryFilters;

    bool operator==(const ProductSidebarEntity &) const = default;

    // The tree of a category menu: below the top level, nodes marked as products are left out
    // with everything under them.
    [[nodiscard]] static ProductSidebarEntity fromMenu(const QList<ProductSidebarTileDataRemoteModel> &menu);
};
