#pragma once

#include "data/models/entities/profile/profile_side_bar_enum.h"

#include <QString>

class QWidget;
class VDNavigatorKey;
struct VDRouteSettings;

// The profile section's nested navigator and its routes.
namespace ProfileRoutes {

inline constexpr auto myProfileRoute = "/profile-settings-my-profile-page";
inline constexpr auto securityRoute = "/profile-settings-security-page";
inline constexpr auto generalRoute = "/profile-settings-general-page";
inline constexpr auto usersRoute = "/profile-settings-users-and-permissions-page";
// Routes of the section that no menu entry leads to.
inline constexpr auto documentsRoute = "/profile-settings-documents-page";
inline constexpr auto globalSettingsRoute = "/profile-settings-global-settings-page";

// "Navigator Key for Profile Settings", one for the process.
[[nodiscard]] VDNavigatorKey &profileNavigator();
// The page of a route name of the section; none for any other name.
[[nodiscard]] QWidget *onGenerateRouteForProfileSettings(const VDRouteSettings &settings, QWidget *parent = nullptr);
[[nodiscard]] QString routeFor(ProfileSideBarEnum page);
// The menu's step: nothing when the page is shown; else the route pushed above the first one and
// the section set.
void goToPage(ProfileSideBarEnum page);

} // namespace ProfileRoutes
