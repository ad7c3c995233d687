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
    // The whole page is one text selection.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_body);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VDSelectionArea(page, this));
    m_refresh = new CatalogRefreshRule(this, [this] { refresh(); });
    Reactive::watch<QString>(
        this,
        [] {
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
    m_nodes = tree ? tree->children : QList<ProductSidebarTileDataEntity>();
    rebuild();
}

void ProductsHomePage::rebuild()
{
    m_columns = CatalogPageParts::columnsFor(window()->width(), ProductTileStyle::cardWidth);
    const bool grid = isGridView().value();
    if (ProductsController::instance().products().isEmpty()) {
        if (AppController::instance().isSyncing()) {
            m_shows = Shows::loading;
            m_body->setContent(CatalogNodeCards::cardLoaders(m_columns, grid, 10, m_body));
        } else {
            m_shows = Shows::empty;
            m_body->setContent(CatalogPageParts::emptyView(Tr::noResultFoundNoProductsAvailable(), m_body));
        }
        return;
    }
    m_shows = Shows::cards;
    m_body->setContent(CatalogNodeCards::cards(m_nodes, m_columns, grid, m_body));
}

void ProductsHomePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (CatalogPageParts::columnsFor(window()->width(), ProductTileStyle::cardWidth) != m_columns)
        rebuild();
}
