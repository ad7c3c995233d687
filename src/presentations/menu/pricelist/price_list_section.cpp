#include "price_list_section.h"

#include "price_list_page.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

namespace PriceListSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::priceList, [](const VDRouteSettings &) { return new PriceListPage; });
}

} // namespace PriceListSection
