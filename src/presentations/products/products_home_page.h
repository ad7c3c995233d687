#pragma once

#include "data/models/entities/product_sidebar_tile_data_entity.h"
#include "presentations/products/catalog_node_cards.h"

#include <QList>
#include <QWidget>

class CatalogBody;
class CatalogRefreshRule;

// The catalog home: one card per top-level node. Placeholders while an empty catalog is being
// synchronised, "No Products Available" for an empty catalog otherwise.
class ProductsHomePage final : public QWidget {
    Q_OBJECT
public:
    using Shows = CatalogNodeCards::Shown;

    explicit ProductsHomePage(QList<ProductSidebarTileDataEntity> nodes, QWidget *parent = nullptr);

    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] const QList<ProductSidebarTileDataEntity> &nodes() const { return m_nodes; }
    // Takes the top-level nodes of the current tree again and rebuilds (the refresh rule).
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QList<ProductSidebarTileDataEntity> m_nodes;
    CatalogBody *m_body;
    CatalogRefreshRule *m_refresh;
    Shows m_shows = Shows::cards;
    int m_columns = 0;
};
