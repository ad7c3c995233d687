#include "profile_routes.h"

#include "controllers/profile/profile_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/profile/profile_documents_page.h"
#include "presentations/profile/profile_general_settings_page.h"
#include "presentations/profile/profile_global_settings_page.h"
#include "presentations/profile/profile_my_profile_page.h"
#include "presentations/profile/profile_security_page.h"
#include "presentations/profile/profile_users_and_permissions_page.h"

namespace ProfileRoutes {

VDNavigatorKey &profileNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Profile Settings"));
    return key;
}

QWidget *onGenerateRouteForProfileSettings(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(myProfileRoute))
        return new ProfileMyProfilePage(parent);
    if (settings.name == QLatin1String(securityRoute))
        return new ProfileSecurityPage(parent);
    if (settings.name == QLatin1String(generalRoute))
        return new ProfileGeneralSettingsPage(parent);
    if (settings.name == QLatin1String(usersRoute))
        return new ProfileUsersAndPermissionsPage(parent);
    if (settings.name == QLatin1String(documentsRoute))
        return new ProfileDocumentsPage(parent);
    if (settings.name == QLatin1String(globalSettingsRoute))
        return new ProfileGlobalSettingsPage(parent);
    return nullptr;
}

QString routeFor(ProfileSideBarEnum page)
{
    switch (page) {
    case ProfileSideBarEnum::myProfile: return QString::fromLatin1(myProfileRoute);
    case ProfileSideBarEnum::security: return QString::fromLatin1(securityRoute);
    case ProfileSideBarEnum::general: return QString::fromLatin1(generalRoute);
    case ProfileSideBarEnum::usersPermissions: return QString::fromLatin1(usersRoute);
    }
    return {};
}

void goToPage(ProfileSideBarEnum page)
{
    ProfileController &profile = ProfileController::instance();
    if (profile.section() == page)
        return;
    if (VDNavigator *navigator = profileNavigator().navigator())
        navigator->pushNamedAndRemoveAboveFirst(routeFor(page));
    profile.setSection(page);
}

} // namespace ProfileRoutes
