#include "order_matrix_section.h"

#include "order_matrix_page.h"

#include "presentations/root/root_routes.h"

namespace OrderMatrixSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::orderMatrix, [](const VDRouteSettings &) { return new OrderMatrixPage; });
}

} // namespace OrderMatrixSection
