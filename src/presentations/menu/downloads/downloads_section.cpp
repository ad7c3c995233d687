/*
 * Registers a factory for the software downloads route; a call of it makes a new page under the
 * given parent.
 */
#include "downloads_section.h"

#include "presentations/menu/downloads/products_softwares_page.h"
#include "presentations/root/root_routes.h"

namespace DownloadsSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::softwareDownloads, [](const VDRouteSettings &, QWidget *parent) {
        return new ProductsSoftwaresPage(parent);
    });
}

} // namespace DownloadsSection
