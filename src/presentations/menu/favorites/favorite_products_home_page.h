#pragma once

#include "presentations/products/catalog_tabs_home_page.h"

// The favourites home: the favourite products of the catalog, by category, as the catalog's
// tiles and rows; liking or unliking anywhere updates the list at once.
class FavoriteProductsHomePage final : public CatalogTabsHomePage {
    Q_OBJECT
public:
    explicit FavoriteProductsHomePage(QWidget *parent = nullptr);
};
