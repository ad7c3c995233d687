/*
 * Ties the sidebar's dashboard entry to a function that builds a new DashBoardPage under the
 * parent it is given.
 */
#include "dashboard_section.h"

#include "presentations/root/dash_board_page.h"
#include "presentations/root/root_routes.h"

namespace DashboardSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::dashboard, [](const VDRouteSettings &, QWidget *parent) -> QWidget * {
        return new DashBoardPage(parent);
    });
}

} // namespace DashboardSection
