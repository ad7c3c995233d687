/*
 * Registers a factory that makes a new CRMPage on each call and ignores the route settings.
 */
#include "crm_section.h"

#include "presentations/menu/crm/crm_page.h"
#include "presentations/root/root_routes.h"

namespace CrmSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::crm,
                                    [](const VDRouteSettings &, QWidget *parent) { return new CRMPage(parent); });
}

} // namespace CrmSection
