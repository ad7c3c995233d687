#include "price_list_page.h"

#include "price_list_home_page.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

PriceListPage::PriceListPage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&pricelistNavigator(), QString::fromLatin1(homeRoute), &onGenerateRouteForPriceList, this);
    column->addWidget(m_navigator);
}

VDNavigatorKey &PriceListPage::pricelistNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Price List"));
    return key;
}

QWidget *PriceListPage::onGenerateRouteForPriceList(const VDRouteSettings &settings)
{
    if (settings.name == QLatin1String(homeRoute))
        return new PriceListHomePage;
    if (settings.name == QLatin1String(highlightRoute)) {
        const QVariant &argument = settings.arguments;
        const bool known = argument.metaType() == QMetaType::fromType<ProductLocalModelV2>()
                           || argument.metaType() == QMetaType::fromType<PartnerProductLocalModel>();
        return new ProductHighlightPage(known ? argument : QVariant());
    }
    return nullptr;
}
