/*
 * Maps the profile section's route names to pages and its menu entries to route names, and moves
 * between them. A menu step goes through goToPage, which turns the entry into a name and pushes it
 * on the shared navigator, whose route callback in ProfilePage comes back here to build the page.
 */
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

namespace {

// Gives each page class a plain function of one common type, so that the table below can hold them
// all.
template<class Page>
QWidget *makePage(QWidget *parent)
{
    return new Page(parent);
}

// Each route's page.
struct ProfilePageRoute {
    const char *name;
    QWidget *(*make)(QWidget *parent);
};
constexpr ProfilePageRoute kProfilePages[] = {
    {myProfileRoute, &makePage<ProfileMyProfilePage>},     {securityRoute, &makePage<ProfileSecurityPage>},
    {generalRoute, &makePage<ProfileGeneralSettingsPage>}, {usersRoute, &makePage<ProfileUsersAndPermissionsPage>},
    {documentsRoute, &makePage<ProfileDocumentsPage>},     {globalSettingsRoute, &makePage<ProfileGlobalSettingsPage>},
};

} // namespace

QWidget *onGenerateRouteForProfileSettings(const VDRouteSettings &settings, QWidget *parent)
{
    // Names must match exactly, including case.
    for (const ProfilePageRoute &route : kProfilePages)
        if (settings.name == QLatin1String(route.name))
            return route.make(parent);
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
    // Reached only by a value that none of the cases covers; the empty name matches no route.
    return {};
}

void goToPage(ProfileSideBarEnum page)
{
    ProfileController &profile = ProfileController::instance();
    // Choosing the section already set does nothing, which spares the open page from being rebuilt
    // and losing unsaved input.
    if (profile.section() == page)
        return;
    // Without a navigator nothing is pushed, but the section is still recorded below.
    if (VDNavigator *navigator = profileNavigator().navigator())
        navigator->pushNamedAndRemoveAboveFirst(routeFor(page));
    profile.setSection(page);
}

} // namespace ProfileRoutes
