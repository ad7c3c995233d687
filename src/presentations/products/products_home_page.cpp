/*
 * Fills one body widget with cards for the top-level nodes, and every change ends in the same
 * rebuild. A watch reacts to the catalog becoming empty or filled, to synchronisation and to the
 * grid switch; the refresh rule first reads the tree again; a resize counts only when the number
 * of columns changes.
 */
#include "products_home_page.h"

#include "controllers/app_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_node_cards.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"

#include <QVBoxLayout>

ProductsHomePage::ProductsHomePage(QList<ProductSidebarTileDataEntity> nodes, QWidget *parent)
    : QWidget(parent), m_nodes(std::move(nodes)), m_body(new CatalogBody(this))
{
    CatalogPageParts::selectablePage(this, [this](QVBoxLayout *column) { column->addWidget(m_body); });
    m_refresh = new CatalogRefreshRule(this, [this] { refresh(); });
    Reactive::watch<QString>(
        this,
        [] {
            // Three flags are folded into one string so that a single watch covers them: "011"
            // means products present, synchronising, grid view.
            const bool empty = ProductsController::instance().products().isEmpty();
            const bool syncing = AppController::instance().isSyncing();
            const bool grid = isGridView().value();
            return QStringLiteral("%1%2%3").arg(int(empty)).arg(int(syncing)).arg(int(grid));
        },
        [this](const QString &) { rebuild(); });
}

QWidget *ProductsHomePage::content() const
{
    return m_body->content();
}

void ProductsHomePage::refresh()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    // A missing tree empties the list, so no cards of an earlier tree stay behind.
    m_nodes = tree ? tree->children : QList<ProductSidebarTileDataEntity>();
    rebuild();
}

void ProductsHomePage::rebuild()
{
    // The count is stored for resizeEvent(), which compares against it and so avoids a rebuild for
    // every pixel of a window drag.
    m_columns = CatalogNodeCards::columnsFor(this);
    m_shows = CatalogNodeCards::fill(m_body, m_nodes, ProductsController::instance().products().isEmpty(), m_columns,
                                     isGridView().value(), 10);
}

void ProductsHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (CatalogNodeCards::columnsFor(this) != m_columns)
        rebuild();
}
