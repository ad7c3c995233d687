#include "profile_section.h"

#include "presentations/profile/profile_page.h"
#include "presentations/profile/profile_routes.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_entries.h"

namespace ProfileSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::profile,
                                    [](const VDRouteSettings &, QWidget *parent) { return new ProfilePage(parent); });
    // The profile icon's "view profile" entry: My Profile, unless it is already shown.
    ShellEntries::registerMyProfileOpener([] { ProfileRoutes::goToPage(ProfileSideBarEnum::myProfile); });
}

} // namespace ProfileSection
