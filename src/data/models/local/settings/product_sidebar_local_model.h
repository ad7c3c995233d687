#pragma once

#include "product_sidebar_tile_data_local_model.h"

struct ProductSidebarEntity;

// The stored catalog tree: the top-level nodes with their titles and machine names at the same
// positions.
struct ProductSidebarLocalModel final : ValueRecord<ProductSidebarLocalModel> {
    QList<ProductSidebarTileDataLocalModel> children;
    QStringList productTabs;
    QStringList categoryFilters;

    bool operator==(const ProductSidebarLocalModel &) const = default;
    [[nodiscard]] static ProductSidebarLocalModel fromEntity(const ProductSidebarEntity &entity);
    [[nodiscard]] ProductSidebarEntity toEntity() const;
    [[nodiscard]] static ProductSidebarLocalModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    static const RecordSchema<ProductSidebarLocalModel> &storeSchema();
};
