/*
 * Builds the masonry views for catalog nodes, as a grid of cards or a one-column list, along with
 * their loading placeholders. Real cards and placeholders share the same layout options, so
 * spacing and columns stay the same when one replaces the other. fill chooses between cards,
 * placeholders and the empty text for a page's body and returns which one it showed.
 */
#include "catalog_node_cards.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/products/products_routes.h"
#include "widgets/products/catalog_node_image_widget.h"
#include "widgets/products/product_tile_loader.h"
#include "widgets/products/product_tile_style.h"
#include "presentations/products/products_style.h"
#include "widgets/products/products_card_grid_tile.h"
#include "widgets/products/products_card_list_tile.h"
#include "widgets/shared/masonry_grid_view.h"

namespace CatalogNodeCards {

namespace {
// A list ignores `columns`: it has one column, no padding, and rows a hairline apart with a faint
// divider colour. The grid uses the tile spacing both ways and padding all round.
MasonryGridOptions options(int columns, bool grid)
{
    MasonryGridOptions o;
    o.columns = grid ? columns : 1;
    o.crossSpacing = ProductTileStyle::tileSpacing;
    o.mainSpacing = grid ? ProductTileStyle::tileSpacing : AppSpacing::hairline;
    const int around = ProductsStyle::defaults().gridPadding;
    o.padding = grid ? QMargins(around, around, around, around) : QMargins(0, 0, 0, 0);
    if (!grid)
        o.dividerColor = AppColors::withOpacity(styles().colors().textColor, 0.2);
    return o;
}
} // namespace

MasonryGridView *cards(const QList<ProductSidebarTileDataEntity> &nodes, int columns, bool grid, QWidget *parent)
{
    auto *view = new MasonryGridView(parent);
    view->setObjectName(grid ? QStringLiteral("nodeCardGrid") : QStringLiteral("nodeCardList"));
    // The height must come from the same title, description and tile type that `make` uses below,
    // or the cell would not fit its tile. Both callbacks keep their own copy of the nodes, so the
    // caller's list may go away.
    auto heightFor = [nodes, grid](int index, int width) {
        const ProductSidebarTileDataEntity &node = nodes.at(index);
        return grid ? ProductsCardGridTile::heightFor(node.title, node.desc, width)
                    : ProductsCardListTile::heightFor(node.title, node.desc, width);
    };
    auto make = [nodes, grid](int index, QWidget *cellParent) -> QWidget * {
        const ProductSidebarTileDataEntity node = nodes.at(index);
        // The click handler holds its own copy of the node and so does not depend on the list.
        auto open = [node] { ProductsRoutes::openCatalogNode(node); };
        auto *image = new CatalogNodeImageWidget(node, grid);
        if (grid)
            return new ProductsCardGridTile(image, node.title, node.desc, open, cellParent);
        return new ProductsCardListTile(image, node.title, node.desc, open, cellParent);
    };
    view->setItems(options(columns, grid), int(nodes.size()), heightFor, make);
    return view;
}

namespace {
// `count` placeholders, tiles of `gridKind` in the grid and list rows otherwise.
MasonryGridView *loaders(const QString &name, int columns, bool grid, ProductTileLoader::Kind gridKind, int count,
                         QWidget *parent)
{
    auto *view = new MasonryGridView(parent);
    view->setObjectName(name);
    const ProductTileLoader::Kind kind = grid ? gridKind : ProductTileLoader::Kind::cardList;
    // The same `kind` gives the height and builds the tile, so the two cannot drift apart.
    auto heightFor = [kind](int, int) { return ProductTileLoader::heightOf(kind); };
    auto make = [kind](int, QWidget *cellParent) -> QWidget * { return new ProductTileLoader(kind, cellParent); };
    view->setItems(options(columns, grid), count, heightFor, make);
    return view;
}
} // namespace

MasonryGridView *cardLoaders(int columns, bool grid, int listCount, QWidget *parent)
{
    // The grid gets two full rows, for example 8 placeholders at 4 columns; `listCount` matters
    // only for the list.
    return loaders(QStringLiteral("cardLoaders"), columns, grid, ProductTileLoader::Kind::cardGrid,
                   grid ? 2 * columns : listCount, parent);
}

MasonryGridView *productLoaders(int columns, bool grid, QWidget *parent)
{
    return loaders(QStringLiteral("productLoaders"), columns, grid, ProductTileLoader::Kind::productGrid,
                   grid ? 2 * columns : 10, parent);
}

int columnsFor(const QWidget *page)
{
    // Measures the whole window, not the page, so `page` must not be null.
    return CatalogPageParts::columnsFor(page->window()->width(), ProductTileStyle::cardWidth);
}

Shown fill(CatalogBody *body, const QList<ProductSidebarTileDataEntity> &nodes, bool nothingYet, int columns, bool grid,
           int listCount)
{
    // The caller's `nothingYet` decides, not the length of `nodes`, which is not read in this
    // branch. While a sync is running, nodes may still arrive, so placeholders are shown instead
    // of the empty text.
    if (nothingYet) {
        if (AppController::instance().isSyncing()) {
            body->setContent(cardLoaders(columns, grid, listCount, body));
            return Shown::loading;
        }
        body->setContent(CatalogPageParts::emptyView(Tr::noResultFoundNoProductsAvailable(), body));
        return Shown::empty;
    }
    body->setContent(cards(nodes, columns, grid, body));
    return Shown::cards;
}

} // namespace CatalogNodeCards
