/*
 * Sets up the shared catalog tabs page for favourites, with the favourites section's navigator key
 * and highlight route.
 */
#include "favorite_products_home_page.h"

#include "presentations/menu/favorites/favorite_products_page.h"

FavoriteProductsHomePage::FavoriteProductsHomePage(QWidget *parent)
    : CatalogTabsHomePage(Kind::favorites, &FavoriteProductsPage::navigatorKey(),
                          QString::fromLatin1(FavoriteProductsPage::highlightRoute), parent)
{
}
