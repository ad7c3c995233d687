/*
 * Sets up the section page from its navigator key, two routes and a factory that creates the home
 * page as a child of the given host.
 */
#include "price_list_page.h"

#include "price_list_home_page.h"

#include "presentations/navigation/vd_navigator.h"

PriceListPage::PriceListPage(QWidget *parent)
    : PriceSectionPage({&pricelistNavigator(), homeRoute, highlightRoute,
                        [](QWidget *host) { return static_cast<QWidget *>(new PriceListHomePage(host)); }},
                       parent)
{
}

VDNavigatorKey &PriceListPage::pricelistNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Price List"));
    return key;
}
