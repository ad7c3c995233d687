/*
 * Keeps the page makers and leave guards that features register, and turns route names into
 * widgets for the two navigators. A section switch passes the current section's guard, then the
 * sidebar navigator, whose route factory checks access and picks the page, and last updates
 * RootController. Registrations live in function-local tables, one entry for each key, so
 * registering a key again replaces its earlier entry.
 */
#include "root_routes.h"

#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_home.h"
#include "presentations/root/section_placeholder_page.h"

#include <QApplication>
#include <QHash>

namespace RootRoutes {

namespace {
QHash<SideBarEnum, PageMaker> &sidebarPages()
{
    // Created on first use, so a registration made during static initialisation finds a
    // constructed table.
    static QHash<SideBarEnum, PageMaker> pages;
    return pages;
}

QHash<QString, PageMaker> &sidebarRoutes()
{
    static QHash<QString, PageMaker> pages;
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

QWidget *appWindow()
{
    if (VDNavigator *root = rootNavigator().navigator())
        return root->window();
    return QApplication::activeWindow();
}

void registerSidebarPage(SideBarEnum section, PageMaker maker)
{
    sidebarPages().insert(section, std::move(maker));
}

void registerSidebarRoute(const QString &name, PageMaker maker)
{
    sidebarRoutes().insert(name, std::move(maker));
}

void registerRootPage(const QString &name, PageMaker maker)
{
    rootPages().insert(name, std::move(maker));
}

static QHash<SideBarEnum, LeaveGuard> &leaveGuards()
{
    static QHash<SideBarEnum, LeaveGuard> guards;
    return guards;
}

void registerLeaveGuard(SideBarEnum section, LeaveGuard guard)
{
    leaveGuards().insert(section, std::move(guard));
}

void resetRegistrations()
{
    leaveGuards().clear();
    sidebarPages().clear();
    sidebarRoutes().clear();
    rootPages().clear();
}

// Signed out, requiresSignIn() alone decides; signed in, the access flags do. For priceList a
// signed-out user gets false, and a signed-in one gets the value of productMatrixView.
bool maySidebarSection(SideBarEnum section)
{
    const AuthController &auth = AuthController::instance();
    if (!auth.isLoggedIn())
        return !requiresSignIn(section);
    const AppAccessLevelEntity access = auth.accessLevel();
    switch (section) {
    case SideBarEnum::priceList: return access.productMatrixView;
    case SideBarEnum::myPriceList: return access.myProductMatrixView;
    case SideBarEnum::downloadPrice: return access.downloadPrice;
    case SideBarEnum::crm: return access.crmView;
    case SideBarEnum::orderMatrix: return access.orderMatrixView;
    case SideBarEnum::myOrderMatrix: return access.myOrderMatrix;
    case SideBarEnum::quoteMatrix: return access.quoteMatrix;
    case SideBarEnum::quoteTool: return access.quoteTool;
    // A section without a case here is open to every signed-in user, so one that needs a
    // permission must be listed above.
    default: return true;
    }
}

bool requiresSignIn(SideBarEnum section)
{
    switch (section) {
    case SideBarEnum::dashboard:
    case SideBarEnum::documents:
    case SideBarEnum::gallery:
    case SideBarEnum::products:
    case SideBarEnum::favorites:
    case SideBarEnum::login:
    case SideBarEnum::partnersLocator:
    case SideBarEnum::softwareDownloads: return false;
    // A section not listed above counts as closed to signed-out users.
    default: return true;
    }
}

bool goToSection(SideBarEnum section, bool unguarded)
{
    RootController &root = RootController::instance();
    // Counts as success, with neither the guard asked nor the page rebuilt.
    if (root.sideBarEnum() == section)
        return true;
    if (!unguarded && section != SideBarEnum::login) {
        // value() gives an empty function when the section has no guard. The guard is a copy, so
        // it stays alive even if its registration is replaced while it runs.
        const LeaveGuard guard = leaveGuards().value(root.sideBarEnum());
        if (guard && !guard(section))
            return false;
    }
    if (auto *navigator = sidebarNavigator().navigator()) {
        // The current section is recorded only after the push succeeds, so a refused route leaves
        // the sidebar's section unchanged.
        if (!navigator->pushNamedAndRemoveAboveFirst(SideBarSections::routeName(section)))
            return false;
    } else if (!maySidebarSection(section)) {
        return false;
    }
    // Reached without a navigator too, once the access check above has passed; the section is then
    // recorded with no page shown.
    root.updateSideBarEnum(section);
    return true;
}

QWidget *onGenerateRouteForSidebar(const VDRouteSettings &settings, QWidget *parent)
{
    // Exact names are tried before sections and skip the access check below, so such a page must
    // do any check of its own. A maker that returns null falls through to the section lookup.
    if (const auto route = sidebarRoutes().value(settings.name)) {
        if (QWidget *page = route(settings, parent))
            return page;
    }
    const SideBarEnum section = SideBarSections::fromRouteName(settings.name).value_or(SideBarEnum::dashboard);
    // Has to come before the filter manager is told, or a refused section would still become its
    // current page.
    if (!maySidebarSection(section))
        return nullptr;
    if (section != SideBarEnum::login && section != SideBarEnum::profile)
        FiltersManagerController::instance().setCurrentPage(section);

    const auto maker = sidebarPages().value(section);
    // A section with no maker and one whose maker returns null both end at the placeholder.
    if (maker) {
        if (QWidget *page = maker(settings, parent))
            return page;
    }
    return new SectionPlaceholderPage(section, parent);
}

QWidget *onGenerateRouteForRoot(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(rootHomeRoute))
        return new RootHome(parent);
    // Names are filtered before the table is read, so a page registered under another name is
    // never reached.
    if (settings.name != QLatin1String(rootProductGuideRoute)
        && settings.name != QLatin1String(rootProductHighlightRoute))
        return nullptr;
    const auto maker = rootPages().value(settings.name);
    return maker ? maker(settings, parent) : nullptr;
}

} // namespace RootRoutes
