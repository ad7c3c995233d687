/*
 * Registers a factory for the documents sidebar entry; each call of it makes a new DocumentsPage
 * under the given parent.
 */
#include "documents_section.h"

#include "presentations/menu/documents/documents_page.h"
#include "presentations/root/root_routes.h"

namespace DocumentsSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::documents,
                                    [](const VDRouteSettings &, QWidget *parent) { return new DocumentsPage(parent); });
}

} // namespace DocumentsSection
