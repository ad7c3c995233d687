#include "section_page.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

SectionPage::SectionPage(const Routes &routes, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(
        routes.navigatorKey, QString::fromLatin1(routes.homeRoute),
        [routes](const VDRouteSettings &settings, QWidget *parent) { return routeFor(routes, settings, parent); },
        this);
    column->addWidget(m_navigator);
}

QWidget *SectionPage::routeFor(const Routes &routes, const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(routes.homeRoute))
        return routes.makeHome ? routes.makeHome(parent) : nullptr;
    // The product page reads the product it is given, a stored or a partner one, and shows none
    // for any other argument.
    if (*routes.highlightRoute && settings.name == QLatin1String(routes.highlightRoute))
        return new ProductHighlightPage(settings.arguments, parent);
    return nullptr;
}
