/*
 * Registers a factory, not a page: nothing is built here, and a call of it makes a new page under
 * the given parent.
 */
#include "download_price_section.h"

#include "download_price_page.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

namespace DownloadPriceSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::downloadPrice, [](const VDRouteSettings &, QWidget *parent) {
        return new DownloadPricePage(parent);
    });
}

} // namespace DownloadPriceSection
