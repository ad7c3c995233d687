#pragma once

#include "data/models/entities/product_sidebar_tile_data_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/filters/product_search_texts.h"

#include <QList>
#include <QWidget>

#include <optional>

class ProductsCatalogMap;

class CatalogBody;
class CatalogRefreshRule;
class QHBoxLayout;

// The products of one series as grid tiles or list rows, filtered by the section's search and
// facets, optionally only the favourites, in catalog order. A tile opens the product page.
class ProductsSeriesPage final : public QWidget {
    Q_OBJECT
public:
    enum class Shows { noNode, loading, empty, noMatch, noFavorites, products };

    explicit ProductsSeriesPage(std::optional<ProductSidebarTileDataEntity> node, QWidget *parent = nullptr);

    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] const QList<ProductLocalModelV2> &seriesProducts() const { return m_seriesProducts; }
    [[nodiscard]] const QList<ProductLocalModelV2> &shownProducts() const { return m_shown; }
    [[nodiscard]] QWidget *titleActions() const { return m_actions; }
    [[nodiscard]] QString emptyMessage() const { return m_emptyMessage; }
    // Takes the series' products from the catalog again and rebuilds (the refresh rule).
    void refresh();

    // The catalog's products (in its order) whose category, type or series is the machine name.
    [[nodiscard]] static QList<ProductLocalModelV2> productsOf(const QString &machineName,
                                                               const QList<ProductLocalModelV2> &catalog);
    // The same of the held catalog: only its products' facets are read for the scan, and only the
    // products found are read whole.
    [[nodiscard]] static QList<ProductLocalModelV2> productsOf(const QString &machineName,
                                                               const ProductsCatalogMap &catalog);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildActions();
    void openProduct(const ProductLocalModelV2 &product);
    // Takes the series' products from the catalog and folds their searched texts.
    void takeSeriesProducts();

    std::optional<ProductSidebarTileDataEntity> m_node;
    QList<ProductLocalModelV2> m_seriesProducts;
    // One per series product, folded when the products are taken, not on every keystroke.
    QList<ProductSearchTexts> m_seriesTexts;
    QList<ProductLocalModelV2> m_shown;
    QWidget *m_actions;
    QHBoxLayout *m_actionsLayout;
    CatalogBody *m_body;
    CatalogRefreshRule *m_refresh;
    Shows m_shows = Shows::noNode;
    QString m_emptyMessage;
    int m_columns = 0;
};
