/*
 * Shows the children of one catalog node that lead to a product passing the current filters. The
 * page works on its own copy of the catalog, taken in the constructor and again in refresh(). A
 * watch works out the shown children and a key string, and its callback refills the body through
 * rebuild(). A resize refills it too, but only when the column count changes.
 */
#include "product_card_page.h"

#include "controllers/app_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/products/catalog_node_cards.h"
#include "presentations/products/catalog_page_parts.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"

#include <QSet>
#include <QVBoxLayout>

// m_productTexts is initialised from m_products, so the two members must stay declared in that
// order.
ProductCardPage::ProductCardPage(ProductSidebarTileDataEntity node, QWidget *parent)
    : QWidget(parent), m_node(std::move(node)), m_products(ProductsController::instance().products().values()),
      m_productTexts(ProductSearchTexts::of(m_products)), m_body(new CatalogBody(this))
{
    setProperty("catalogNodeValue", m_node.value);
    CatalogPageParts::selectablePage(this, [this](QVBoxLayout *column) {
        column->addWidget(CatalogPageParts::titleBar(m_node.title, 600, {}, this));
        column->addWidget(m_body, 1);
    });
    m_refresh = new CatalogRefreshRule(this, [this] { refresh(); });
    Reactive::watch<QString>(
        this,
        [this] {
            // m_shown is stored while the key is worked out, so rebuild() finds the list ready and
            // can ignore the key.
            m_shown = childrenWithProducts(m_node, m_products, m_productTexts,
                                           FiltersManagerController::instance().productChoices());
            // With children a and b shown, no sync running and the grid on, the key is "a|b|0|1".
            QStringList key;
            for (const ProductSidebarTileDataEntity &child : std::as_const(m_shown))
                key.append(child.value);
            key.append(QString::number(int(AppController::instance().isSyncing())));
            key.append(QString::number(int(isGridView().value())));
            return key.join(QLatin1Char('|'));
        },
        [this](const QString &) { rebuild(); });
}

QWidget *ProductCardPage::content() const
{
    return m_body->content();
}

QStringList ProductCardPage::shownTitles() const
{
    QStringList titles;
    // m_shown alone does not tell what is on screen; m_shows holds what the last fill reported.
    if (m_shows != Shows::cards)
        return titles;
    for (const ProductSidebarTileDataEntity &child : m_shown)
        titles.append(child.title);
    return titles;
}

// `texts` is read by the index of the product, so both lists must have the same length and order.
QList<ProductSidebarTileDataEntity> ProductCardPage::childrenWithProducts(
    const ProductSidebarTileDataEntity &node, const QList<ProductLocalModelV2> &products,
    const QList<ProductSearchTexts> &texts, const FiltersController::ProductChoices &choices)
{
    const FiltersController::ProductChoices::Prepared passes = choices.prepared();
    QSet<QString> names;
    for (const ProductSidebarTileDataEntity &child : node.children)
        names.insert(child.machineName);
    QSet<QString> found;
    for (qsizetype i = 0; i < products.size(); ++i) {
        const ProductLocalModelV2 &product = products.at(i);
        if (!product.filter)
            continue;
        const ProductFilterLocalModel &facets = *product.filter;
        QStringList keys;
        for (const std::optional<QString> *field : {&facets.category, &facets.type, &facets.series}) {
            // A child already found needs no further proof. With A found, a product of category A
            // and type B only tests for B, and one with nothing new skips the filter match.
            if (*field && names.contains(**field) && !found.contains(**field))
                keys.append(**field);
        }
        if (keys.isEmpty() || !passes.matches(product, texts.at(i)))
            continue;
        for (const QString &key : std::as_const(keys))
            found.insert(key);
    }
    // The set has no order, so a second pass over the node's children keeps the cards in the
    // node's order.
    QList<ProductSidebarTileDataEntity> shown;
    for (const ProductSidebarTileDataEntity &child : node.children) {
        if (found.contains(child.machineName))
            shown.append(child);
    }
    return shown;
}

void ProductCardPage::refresh()
{
    m_products = ProductsController::instance().products().values();
    m_productTexts = ProductSearchTexts::of(m_products);
    m_shown =
        childrenWithProducts(m_node, m_products, m_productTexts, FiltersManagerController::instance().productChoices());
    rebuild();
}

void ProductCardPage::rebuild()
{
    // Kept for resizeEvent(), which compares the new width's column count with it.
    m_columns = CatalogNodeCards::columnsFor(this);
    m_shows = CatalogNodeCards::fill(m_body, m_shown, m_shown.isEmpty(), m_columns, isGridView().value(), 20);
}

void ProductCardPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (CatalogNodeCards::columnsFor(this) != m_columns)
        rebuild();
}
