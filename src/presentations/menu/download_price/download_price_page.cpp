#include "download_price_page.h"

#include "download_price_home_page.h"

#include "presentations/navigation/vd_navigator.h"

DownloadPricePage::DownloadPricePage(QWidget *parent) : PriceSectionPage(routes(), parent) {}

PriceSectionPage::Routes DownloadPricePage::routes()
{
    return {&downloadPriceNavigator(), homeRoute, highlightRoute,
            [](QWidget *parent) { return static_cast<QWidget *>(new DownloadPriceHomePage(parent)); }};
}

VDNavigatorKey &DownloadPricePage::downloadPriceNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Download Price"));
    return key;
}

QWidget *DownloadPricePage::onGenerateRouteForDownloadPrice(const VDRouteSettings &settings, QWidget *parent)
{
    return routeFor(routes(), settings, parent);
}
