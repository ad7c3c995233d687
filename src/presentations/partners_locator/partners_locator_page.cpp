/*
 * Fills the section's page with a navigator that starts at the home route and asks
 * onGenerateRouteForPartnersLocator for the widget of a route.
 */
#include "partners_locator_page.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/partners_locator/partners_locator_home_page.h"

#include <QVBoxLayout>

PartnersLocatorPage::PartnersLocatorPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&partnersLocatorNavigator(), QString::fromLatin1(homeRoute),
                                  &onGenerateRouteForPartnersLocator, this);
    layout->addWidget(m_navigator);
}

VDNavigatorKey &PartnersLocatorPage::partnersLocatorNavigator()
{
    // Created at the first call and shared by every caller from then on.
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Partners Locator"));
    return key;
}

QWidget *PartnersLocatorPage::onGenerateRouteForPartnersLocator(const VDRouteSettings &settings, QWidget *parent)
{
    // Only the home route is known; other names give null.
    if (settings.name == QLatin1String(homeRoute))
        return new PartnersLocatorHomePage(parent);
    return nullptr;
}
