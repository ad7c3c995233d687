#include "profile_section.h"

#include "presentations/profile/profile_page.h"
#include "presentations/root/root_routes.h"

namespace ProfileSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::profile,
                                    [](const VDRouteSettings &, QWidget *parent) { return new ProfilePage(parent); });
}

} // namespace ProfileSection
