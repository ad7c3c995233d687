#pragma once

#include "controllers/root_controller.h"

#include <QString>

#include <functional>

class QWidget;
class VDNavigatorKey;
struct VDRouteSettings;

// The route tables of the root and sidebar navigators, and their process-wide keys.
namespace RootRoutes {

using PageMaker = std::function<QWidget *(const VDRouteSettings &settings)>;

inline constexpr auto rootHomeRoute = "/";
inline constexpr auto rootProductGuideRoute = "root-product-guide";
inline constexpr auto rootVideoFullScreenRoute = "root-video-full-screen-view";
inline constexpr auto rootProductHighlightRoute = "root-product-highlight-view";

// "Navigator Key for Root" and "Navigator Key for Sidebar Menu".
[[nodiscard]] VDNavigatorKey &rootNavigator();
[[nodiscard]] VDNavigatorKey &sidebarNavigator();

// A section's page. Until its feature registers one, the section shows its title over the
// empty-result view.
void registerSidebarPage(SideBarEnum section, PageMaker maker);
// A full-window page of the root navigator ("root-product-guide" and the other root routes).
void registerRootPage(const QString &name, PageMaker maker);
// Drops every registration (tests).
void resetRegistrations();

// Whether the current user may open the section's route.
[[nodiscard]] bool maySidebarSection(SideBarEnum section);

// The sidebar table: an exact route name of a section opens that section and records it as the
// filter manager's current page (not for sign-in and profile); any other name opens the
// dashboard. A section the user may not open yields no route.
[[nodiscard]] QWidget *onGenerateRouteForSidebar(const VDRouteSettings &settings);
// The root table: "/" is the root page, the full-window routes their registered pages; any
// other name yields no route.
[[nodiscard]] QWidget *onGenerateRouteForRoot(const VDRouteSettings &settings);

} // namespace RootRoutes
