#include "documents_section.h"

#include "presentations/menu/documents/documents_page.h"
#include "presentations/root/root_routes.h"

namespace DocumentsSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::documents, [](const VDRouteSettings &) { return new DocumentsPage; });
}

} // namespace DocumentsSection
