/*
 * Hands the shared section page its navigator key, two routes and a factory for the home page. The
 * key is a function-local static, so all instances use the same one.
 */
#include "download_price_page.h"

#include "download_price_home_page.h"

#include "presentations/navigation/vd_navigator.h"

DownloadPricePage::DownloadPricePage(QWidget *parent)
    : PriceSectionPage({&downloadPriceNavigator(), homeRoute, highlightRoute,
                        [](QWidget *host) { return static_cast<QWidget *>(new DownloadPriceHomePage(host)); }},
                       parent)
{
}

VDNavigatorKey &DownloadPricePage::downloadPriceNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Download Price"));
    return key;
}
