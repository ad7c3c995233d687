#include "my_price_list_page.h"

#include "my_price_list_home_page.h"

#include "presentations/navigation/vd_navigator.h"

MyPriceListPage::MyPriceListPage(QWidget *parent) : PriceSectionPage(routes(), parent) {}

PriceSectionPage::Routes MyPriceListPage::routes()
{
    return {&myPricelistNavigator(), homeRoute, highlightRoute,
            [](QWidget *parent) { return static_cast<QWidget *>(new MyPriceListHomePage(parent)); }};
}

VDNavigatorKey &MyPriceListPage::myPricelistNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for My Price List"));
    return key;
}

QWidget *MyPriceListPage::onGenerateRouteForMyPriceList(const VDRouteSettings &settings, QWidget *parent)
{
    return routeFor(routes(), settings, parent);
}
