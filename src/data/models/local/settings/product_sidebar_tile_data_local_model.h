#pragma once

#include "data/models/entities/product_sidebar_tile_fields.h"
#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include <QJsonObject>

struct ProductSidebarTileDataEntity;

// One stored node of the catalog tree; `children` holds its child nodes, to any depth.
struct ProductSidebarTileDataLocalModel final : ValueRecord<ProductSidebarTileDataLocalModel>,
                                                ProductSidebarTileFields {
    std::optional<QString> description;
    std::optional<QString> image;
    std::optional<MicroDateTime> lastModified;
    bool isSeriesPage = false;
    QList<ProductSidebarTileDataLocalModel> children;

    // Defined where the type is complete: the children list compares nodes of this type.
    bool operator==(const ProductSidebarTileDataLocalModel &other) const;
    [[nodiscard]] static ProductSidebarTileDataLocalModel fromEntity(const ProductSidebarTileDataEntity &entity);
    [[nodiscard]] ProductSidebarTileDataEntity toEntity() const;
    [[nodiscard]] static ProductSidebarTileDataLocalModel fromMap(const QJsonObject &map, int depth = 0);
    [[nodiscard]] QJsonObject toMap() const;
    static const RecordSchema<ProductSidebarTileDataLocalModel> &storeSchema();

    // Deeper nodes are left out when a tree is read from a map.
    static constexpr int maxDepth = 32;
};
