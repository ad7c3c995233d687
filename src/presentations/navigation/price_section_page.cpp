/*
 * Gives a price section a navigator that fills the page and makes its pages from route names. The
 * constructor passes the navigator a factory that forwards each request to routeFor, where a null
 * result means that the name has no page.
 */
#include "price_section_page.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

PriceSectionPage::PriceSectionPage(const Routes &routes, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The factory is kept after this constructor returns, so it captures the routes by value.
    m_navigator = new VDNavigator(
        routes.navigatorKey, QString::fromLatin1(routes.homeRoute),
        [routes](const VDRouteSettings &settings, QWidget *parent) { return routeFor(routes, settings, parent); },
        this);
    column->addWidget(m_navigator);
}

QWidget *PriceSectionPage::routeFor(const Routes &routes, const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(routes.homeRoute))
        return routes.makeHome ? routes.makeHome(parent) : nullptr;
    if (settings.name == QLatin1String(routes.highlightRoute)) {
        const QVariant &argument = settings.arguments;
        // The stored type must match exactly; any other argument reaches the page as an empty
        // QVariant.
        const bool known = argument.metaType() == QMetaType::fromType<ProductLocalModelV2>()
                           || argument.metaType() == QMetaType::fromType<PartnerProductLocalModel>();
        return new ProductHighlightPage(known ? argument : QVariant(), parent);
    }
    return nullptr;
}
