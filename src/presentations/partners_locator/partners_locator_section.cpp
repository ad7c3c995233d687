/*
 * Registers a factory for the partner locator's sidebar entry; each call builds a new page under
 * the given parent.
 */
#include "partners_locator_section.h"

#include "presentations/partners_locator/partners_locator_page.h"
#include "presentations/root/root_routes.h"

namespace PartnersLocatorSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::partnersLocator, [](const VDRouteSettings &, QWidget *parent) {
        return new PartnersLocatorPage(parent);
    });
}

} // namespace PartnersLocatorSection
