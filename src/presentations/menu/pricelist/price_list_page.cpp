#include "price_list_page.h"

#include "price_list_home_page.h"

#include "presentations/navigation/vd_navigator.h"

PriceListPage::PriceListPage(QWidget *parent) : PriceSectionPage(routes(), parent) {}

PriceSectionPage::Routes PriceListPage::routes()
{
    return {&pricelistNavigator(), homeRoute, highlightRoute,
            [](QWidget *parent) { return static_cast<QWidget *>(new PriceListHomePage(parent)); }};
}

VDNavigatorKey &PriceListPage::pricelistNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Price List"));
    return key;
}

QWidget *PriceListPage::onGenerateRouteForPriceList(const VDRouteSettings &settings, QWidget *parent)
{
    return routeFor(routes(), settings, parent);
}
