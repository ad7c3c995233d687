#include "root_routes.h"

#include "controllers/shell_bridge_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/dash_board_page.h"
#include "presentations/root/root_home.h"
#include "presentations/root/section_placeholder_page.h"

#include <QHash>

namespace RootRoutes {

namespace {
QHash<SideBarEnum, PageMaker> &sidebarPages()
{
    static QHash<SideBarEnum, PageMaker> pages;
    return pages;
}

QHash<QString, PageMaker> &rootPages()
{
    static QHash<QString, PageMaker> pages;
    return pages;
}
} // namespace

VDNavigatorKey &rootNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Root"));
    return key;
}

VDNavigatorKey &sidebarNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Sidebar Menu"));
    return key;
}

void registerSidebarPage(SideBarEnum section, PageMaker maker)
{
    sidebarPages().insert(section, std::move(maker));
}

void registerRootPage(const QString &name, PageMaker maker)
{
    rootPages().insert(name, std::move(maker));
}

void resetRegistrations()
{
    sidebarPages().clear();
    rootPages().clear();
}

bool maySidebarSection(SideBarEnum section)
{
    return ShellBridgeController::instance().maySection(section);
}

QWidget *onGenerateRouteForSidebar(const VDRouteSettings &settings)
{
    const SideBarEnum section = SideBarSections::fromRouteName(settings.name).value_or(SideBarEnum::dashboard);
    if (!maySidebarSection(section))
        return nullptr;
    if (section != SideBarEnum::login && section != SideBarEnum::profile)
        ShellBridgeController::instance().filtersCurrentPage = section;

    const auto maker = sidebarPages().value(section);
    if (maker) {
        if (QWidget *page = maker(settings))
            return page;
    }
    if (section == SideBarEnum::dashboard)
        return new DashBoardPage;
    return new SectionPlaceholderPage(section);
}

QWidget *onGenerateRouteForRoot(const VDRouteSettings &settings)
{
    if (settings.name == QLatin1String(rootHomeRoute))
        return new RootHome;
    const auto maker = rootPages().value(settings.name);
    return maker ? maker(settings) : nullptr;
}

} // namespace RootRoutes
