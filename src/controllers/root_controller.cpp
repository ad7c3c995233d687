/*
 * Ties each listed side bar section to a name and a route through one table, and holds the
 * app-wide view state in the controller. Lookups scan the table in either direction: an unlisted
 * section falls back to the first row, while an unknown route gives none.
 */
#include "root_controller.h"

#include "functions/hash_password.h"

#include <QHash>

#ifndef VTX_APP_VERSION
// Lets the file build when the build system sets no version. A value set from outside must be a
// quoted string, since buildVersion() passes it to QStringLiteral.
#define VTX_APP_VERSION ""
#endif

namespace SideBarSections {

namespace {
struct SectionRow {
    SideBarEnum section;
    const char *name;
    const char *route;
};

// The row order matters: all() returns the sections in this order, and the first row is the
// fallback of row().
constexpr SectionRow kSections[] = {
    {SideBarEnum::dashboard, "dashboard", "/dashboard-screen-sb"},
    {SideBarEnum::documents, "documents", "/documents-screen-sb"},
    {SideBarEnum::crm, "crm", "crm-screen-sb"},
    {SideBarEnum::priceList, "priceList", "/price-list-screen-sb"},
    {SideBarEnum::downloadPrice, "downloadPrice", "/download-price-screen-sb"},
    {SideBarEnum::orderMatrix, "orderMatrix", "/order-matrix-screen-sb"},
    {SideBarEnum::quoteMatrix, "quoteMatrix", "/quote-matrix-screen-sb"},
    {SideBarEnum::quoteTool, "quoteTool", "/quote-tool-screen-sb"},
    {SideBarEnum::myPriceList, "myPriceList", "/my-price-list-screen-sb"},
    {SideBarEnum::myOrderMatrix, "myOrderMatrix", "/my-order-matrix-screen-sb"},
    {SideBarEnum::gallery, "gallery", "/gallery-screen-sb"},
    {SideBarEnum::products, "products", "/products-screen-sb"},
    {SideBarEnum::favorites, "favorites", "/favorites-screen-sb"},
    {SideBarEnum::login, "login", "/login-screen-sb"},
    {SideBarEnum::profile, "profile", "/profile-screen-sb"},
    {SideBarEnum::partnersLocator, "partnersLocator", "/partners-locator-screen-sb"},
    {SideBarEnum::softwareDownloads, "softwareDownloads", "/download-software-screen-sb"},
};

const SectionRow &row(SideBarEnum section)
{
    for (const auto &r : kSections) {
        if (r.section == section)
            return r;
    }
    return kSections[0];
}
} // namespace

const QList<SideBarEnum> &all()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<SideBarEnum> sections = [] {
        QList<SideBarEnum> list;
        for (const auto &r : kSections)
            list.append(r.section);
        return list;
    }();
    return sections;
}

QString name(SideBarEnum section)
{
    return QString::fromLatin1(row(section).name);
}

QString routeName(SideBarEnum section)
{
    return QString::fromLatin1(row(section).route);
}

std::optional<SideBarEnum> fromRouteName(const QString &route)
{
    for (const auto &r : kSections) {
        // The match is exact: "/products-screen-sb" gives products, but the same text with a
        // trailing slash gives none.
        if (route == QLatin1String(r.route))
            return r.section;
    }
    return std::nullopt;
}

} // namespace SideBarSections

void RootController::onInit()
{
    Controller::onInit();
    m_appVersion = buildVersion();
}

void RootController::updateSideBarEnum(SideBarEnum value)
{
    m_sideBarEnum = value; // QProperty tells observers only on a change
}

void RootController::updateRootView(RootViews value)
{
    m_rootView = value;
}

QString RootController::hashPassword(const QString &text)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::hashPassword(text);
}

QString RootController::buildVersion()
{
    return QStringLiteral(VTX_APP_VERSION);
}
