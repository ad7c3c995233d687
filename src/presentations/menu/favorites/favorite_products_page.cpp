/*
 * Hosts the favourites section in a navigator of its own that fills the widget. The navigator
 * starts at the home route and gets its pages from the route function below.
 */
#include "favorite_products_page.h"

#include "presentations/menu/favorites/favorite_products_home_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

FavoriteProductsPage::FavoriteProductsPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&favoriteProductsNavigator(), QString::fromLatin1(homeRoute),
                                  &onGenerateRouteForFavoriteProducts, this);
    layout->addWidget(m_navigator);
}

VDNavigatorKey &FavoriteProductsPage::favoriteProductsNavigator()
{
    // Built on the first call and kept until the program ends, so each call returns the same
    // object.
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Favorite Products"));
    return key;
}

QWidget *FavoriteProductsPage::onGenerateRouteForFavoriteProducts(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(homeRoute))
        return new FavoriteProductsHomePage(parent);
    if (settings.name == QLatin1String(productRoute))
        return new ProductHighlightPage(settings.arguments, parent);
    // A name that matches neither route yields no page.
    return nullptr;
}
