#pragma once

#include "controllers/catalog/filters_controller.h"
#include "data/models/entities/product_sidebar_tile_data_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/filters/product_search_texts.h"
#include "presentations/products/catalog_node_cards.h"

#include <QList>
#include <QWidget>

class CatalogBody;
class CatalogRefreshRule;

// The sub-category cards of a catalog node: one card per child under which some product passes
// the section's filters. A card opens its child.
class ProductCardPage final : public QWidget {
    Q_OBJECT
public:
    using Shows = CatalogNodeCards::Shown;

    explicit ProductCardPage(ProductSidebarTileDataEntity node, QWidget *parent = nullptr);

    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] const ProductSidebarTileDataEntity &node() const { return m_node; }
    // The children shown, by title.
    [[nodiscard]] QStringList shownTitles() const;
    // Takes the catalog again and rebuilds (the refresh rule).
    void refresh();

    // The children under which some product of the list passes the current page's filters;
    // `texts` are the products' search copies, one per product.
    [[nodiscard]] static QList<ProductSidebarTileDataEntity>
    childrenWithProducts(const ProductSidebarTileDataEntity &node, const QList<ProductLocalModelV2> &products,
                         const QList<ProductSearchTexts> &texts, const FiltersController::ProductChoices &choices);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    ProductSidebarTileDataEntity m_node;
    QList<ProductLocalModelV2> m_products;
    // Folded when the catalog is taken, not on every keystroke.
    QList<ProductSearchTexts> m_productTexts;
    QList<ProductSidebarTileDataEntity> m_shown;
    CatalogBody *m_body;
    CatalogRefreshRule *m_refresh;
    Shows m_shows = Shows::cards;
    int m_columns = 0;
};
