/*
 * Gives the section base its navigator key, its two routes and a factory for the home page; the
 * key is made on first use and then shared.
 */
#include "my_price_list_page.h"

#include "my_price_list_home_page.h"

#include "presentations/navigation/vd_navigator.h"

MyPriceListPage::MyPriceListPage(QWidget *parent)
    : PriceSectionPage({&myPricelistNavigator(), homeRoute, highlightRoute,
                        [](QWidget *host) { return static_cast<QWidget *>(new MyPriceListHomePage(host)); }},
                       parent)
{
}

VDNavigatorKey &MyPriceListPage::myPricelistNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for My Price List"));
    return key;
}
