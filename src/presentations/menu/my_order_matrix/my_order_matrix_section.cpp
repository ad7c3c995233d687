/*
 * Registers for the sidebar a builder that ignores its route settings and makes a new page under
 * the given parent.
 */
#include "my_order_matrix_section.h"

#include "my_order_matrix_page.h"

#include "presentations/root/root_routes.h"

namespace MyOrderMatrixSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::myOrderMatrix, [](const VDRouteSettings &, QWidget *parent) {
        return new MyOrderMatrixPage(parent);
    });
}

} // namespace MyOrderMatrixSection
