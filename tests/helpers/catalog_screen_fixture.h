#pragma once

#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QString>

// A small catalog for the catalog screens' tests: a tree of nodes and products placed in it.
namespace CatalogScreenFixture {

// A node under `parent` (none for a top-level node) at its 1-based position.
[[nodiscard]] ProductSidebarTileDataEntity node(const QString &title, const QString &machineName,
                                                QList<ProductSidebarTileDataEntity> children = {});
// The tree of the top-level nodes: values, priorities and keywords filled in from the places.
[[nodiscard]] ProductSidebarEntity tree(QList<ProductSidebarTileDataEntity> topLevel);
// A product in the category / type / series with that catalog priority.
[[nodiscard]] ProductLocalModelV2 product(const QString &partcode, const QString &category, const QString &series,
                                          const QString &priority, std::optional<QString> description = std::nullopt);

// Switches (Managed, PoE) and Routers (a leaf), and four products in them.
[[nodiscard]] ProductSidebarEntity sampleTree();
[[nodiscard]] QList<ProductLocalModelV2> sampleProducts();

// Lets the catalog controller's first reads of the store end, then publishes the tree and the
// products.
void publish(const ProductSidebarEntity &tree, const QList<ProductLocalModelV2> &products);

} // namespace CatalogScreenFixture
