#pragma once

#include "data/models/entities/product_sidebar_tile_data_entity.h"

#include <QList>

class CatalogBody;
class MasonryGridView;
class QWidget;

// The node cards of the catalog home and card pages, and the placeholders of the catalog pages,
// as grids or lists that build only what is in view.
namespace CatalogNodeCards {

// One card per node (grid form with the large image, list form with the small one); a tap opens
// the node.
[[nodiscard]] MasonryGridView *cards(const QList<ProductSidebarTileDataEntity> &nodes, int columns, bool grid,
                                     QWidget *parent);
// Card placeholders: 2 × columns in a grid, else `listCount` list placeholders.
[[nodiscard]] MasonryGridView *cardLoaders(int columns, bool grid, int listCount, QWidget *parent);
// Product placeholders of the series page: 2 × columns tile placeholders, else 10 rows.
[[nodiscard]] MasonryGridView *productLoaders(int columns, bool grid, QWidget *parent);

// What a page of node cards shows.
enum class Shown { loading, empty, cards };
// The columns of node cards that fit the page's window.
[[nodiscard]] int columnsFor(const QWidget *page);
// Fills `body` with the nodes' cards; while `nothingYet`, with `listCount` placeholders (in list
// form) during a synchronisation and "No Products Available" otherwise.
Shown fill(CatalogBody *body, const QList<ProductSidebarTileDataEntity> &nodes, bool nothingYet, int columns, bool grid,
           int listCount);

} // namespace CatalogNodeCards
