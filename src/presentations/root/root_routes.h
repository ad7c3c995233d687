#pragma once

#include "controllers/root_controller.h"

#include <QString>

#include <functional>

class QWidget;
class VDNavigatorKey;
struct VDRouteSettings;

// The route tables of the root and sidebar navigators, and their process-wide keys.
namespace RootRoutes {

// Makes a page under `parent`, the navigator that shows it (see VDRouteFactory).
using PageMaker = std::function<QWidget *(const VDRouteSettings &settings, QWidget *parent)>;

inline constexpr auto rootHomeRoute = "/";
inline constexpr auto rootProductGuideRoute = "root-product-guide";
inline constexpr auto rootProductHighlightRoute = "root-product-highlight-view";

// "Navigator Key for Root" and "Navigator Key for Sidebar Menu".
[[nodiscard]] VDNavigatorKey &rootNavigator();
[[nodiscard]] VDNavigatorKey &sidebarNavigator();
// The window that holds the root navigator (the app's own window), or the active window while
// there is no root navigator; null when there is neither.
[[nodiscard]] QWidget *appWindow();

// A section's page. Until its feature registers one, the section shows its title over the
// empty-result view.
void registerSidebarPage(SideBarEnum section, PageMaker maker);
// A sidebar route that is no section of its own ("/promotions-screen-sb"): its exact name opens
// the page and leaves the filter manager's current page as it is.
void registerSidebarRoute(const QString &name, PageMaker maker);
// A full-window page of the root navigator: the guide viewer under "root-product-guide", the
// product page under "root-product-highlight-view". Any other name is never routed.
void registerRootPage(const QString &name, PageMaker maker);
// Asked before the section is left for another one (sign-in and sign-out excepted): true lets
// the switch go on; false stops it, and the guard may switch later with goToSection(…, true).
using LeaveGuard = std::function<bool(SideBarEnum target)>;
void registerLeaveGuard(SideBarEnum section, LeaveGuard guard);
// Drops every registration (tests).
void resetRegistrations();

// Whether the current user may open the section's route: the signed-in sections need the sign-in
// and their permission flag of the access levels, the profile the sign-in alone.
[[nodiscard]] bool maySidebarSection(SideBarEnum section);
// The sections that exist only for a signed-in user (every one but the six open sections and
// the sign-in).
[[nodiscard]] bool requiresSignIn(SideBarEnum section);

// The section switch every part of the app uses: nothing when `section` is current; else the
// section's route goes on the sidebar navigator above its bottom route (every other route
// dropped) and the section becomes RootController's current one. A route the route table
// refuses leaves both as they were. Returns whether the section is now `section`.
// `unguarded` skips the current section's leave guard.
bool goToSection(SideBarEnum section, bool unguarded = false);

// The sidebar table: an exact route name of a section opens that section and records it as the
// filter manager's current page (not for sign-in and profile); any other name opens the
// dashboard. A section the user may not open yields no route.
[[nodiscard]] QWidget *onGenerateRouteForSidebar(const VDRouteSettings &settings, QWidget *parent = nullptr);
// The root table: "/" is the root page, "root-product-guide" and "root-product-highlight-view"
// their pages once registered; any other name yields no route, whatever is registered under it.
[[nodiscard]] QWidget *onGenerateRouteForRoot(const VDRouteSettings &settings, QWidget *parent = nullptr);

} // namespace RootRoutes
