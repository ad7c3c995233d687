#pragma once

#include "data/models/entities/product_sidebar_tile_data_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QString>
#include <QStringList>

#include <optional>

class QVariant;
class QWidget;
class VDNavigatorKey;
struct VDRouteSettings;

// The products section: its pages in the shell's route tables, the products navigator and the
// one step by which every catalog view opens a node of the category tree.
namespace ProductsRoutes {

inline constexpr auto productsHomeRoute = "/";
inline constexpr auto productCardRoute = "/product-card-screen-sb";
inline constexpr auto productSeriesRoute = "/product-series-screen-sb";
inline constexpr auto productHighlightRoute = "/product-highlight-screen";
inline constexpr auto promotionsRoute = "/promotions-screen-sb";

// "Navigator Key for Products": the catalog pages' navigator inside the products section.
[[nodiscard]] VDNavigatorKey &productsNavigator();

// Puts the section's pages into the shell: the products and promotions sidebar routes and the
// full-window product page of the root navigator.
void registerPages();

// The products navigator's table: card and series routes with a node, the product page with a
// stored or partner product, the home page for every other name. Without catalog nodes every
// name gives the home page.
[[nodiscard]] QWidget *onGenerateRouteForProducts(const VDRouteSettings &settings, QWidget *parent = nullptr);

// The card route for a node with children, the series route for a leaf.
[[nodiscard]] QString routeForNode(const ProductSidebarTileDataEntity &node);
// Pushes the node's route over the navigator's first route (when the navigator exists) and
// records the catalog position either way.
void openCatalogNode(const ProductSidebarTileDataEntity &node);
// The same, doing nothing when the node is the selected one (sidebar, Alt+digit, search).
void openCatalogNodeUnlessSelected(const ProductSidebarTileDataEntity &node);
// The product page from the search: every route above the nearest listing route is dropped.
void openProductFromSearch(const QVariant &product);

// The node of the category tree that the product belongs to under the top-level category: the
// first of the category's descendants named after the product's series, else its type, else its
// category (the category itself when it has no descendants); none without a match.
[[nodiscard]] std::optional<ProductSidebarTileDataEntity> catalogNodeOfProduct(const ProductLocalModelV2 &product,
                                                                               int categoryIndex);
// The product's catalog page (not the product page), unless it is the one shown; after the
// current event, so the search field that asks for it keeps its state.
void openProductCatalogNode(const ProductLocalModelV2 &product);

// The first number of the node's priority, minus 1 (the node's top-level category).
[[nodiscard]] int categoryIndexOf(const ProductSidebarTileDataEntity &node);
// The facet names a route selects: for a card route the node's machine name and its
// descendants' (each child's subtree before the child), without empty names and the tree's
// category names; for a series route the node's own machine name.
[[nodiscard]] QStringList candidateNames(const ProductSidebarTileDataEntity &node, bool cardRoute,
                                         const QStringList &categoryFilters);
// The preset of the current page's filter state before a card or series page is built: every
// choice but the search text cleared, the node's category chosen, and the types and series of
// the category's stored facets that occur among the candidate names selected.
void presetFacets(const ProductSidebarTileDataEntity &node, bool cardRoute);

} // namespace ProductsRoutes
