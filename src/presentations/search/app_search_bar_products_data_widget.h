#pragma once

#include "global_search_result_section.h"

#include "controllers/root_controller.h"

#include <QList>

struct ProductLocalModelV2;

// A catalog area of the app-wide search, by its page: the catalog products, the price list,
// download price, the documents or the favourites. Each finds products of the in-memory catalog
// by part code and description (the price lists by part code only for products with a
// document), shows five with the page's own cell, and leads to the page and the product.
class AppSearchBarProductsDataWidget final : public GlobalSearchResultSection {
    Q_OBJECT
public:
    // `page` is one of products, priceList, downloadPrice, documents, favorites.
    explicit AppSearchBarProductsDataWidget(SideBarEnum page, QWidget *parent = nullptr);

    void search(const QString &query) override;

    [[nodiscard]] SideBarEnum page() const { return m_page; }
    // The products shown, in order.
    [[nodiscard]] QList<ProductLocalModelV2> shownProducts() const;

    // Opens the product's own page on the page's navigator (for the catalog, its place in the
    // catalog first and the product page 100 ms later); nothing without that navigator.
    static void openDetailOf(SideBarEnum page, const ProductLocalModelV2 &product);

    static constexpr int limit = 5;

private:
    [[nodiscard]] QWidget *makeTile(const ProductLocalModelV2 &product, QWidget *parent);
    [[nodiscard]] QWidget *stockCell(const ProductLocalModelV2 &product, QWidget *parent) const;
    [[nodiscard]] QWidget *documentButtons(const ProductLocalModelV2 &product, QWidget *parent);

    SideBarEnum m_page;
    QString m_query;
    QList<qsizetype> m_hits;
    QList<ProductLocalModelV2> m_shown;
};
