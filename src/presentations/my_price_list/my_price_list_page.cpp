#include "my_price_list_page.h"

#include "my_price_list_home_page.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

MyPriceListPage::MyPriceListPage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&myPricelistNavigator(), QString::fromLatin1(homeRoute), &onGenerateRouteForMyPriceList, this);
    column->addWidget(m_navigator);
}

VDNavigatorKey &MyPriceListPage::myPricelistNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for My Price List"));
    return key;
}

QWidget *MyPriceListPage::onGenerateRouteForMyPriceList(const VDRouteSettings &settings)
{
    if (settings.name == QLatin1String(homeRoute))
        return new MyPriceListHomePage;
    if (settings.name == QLatin1String(highlightRoute)) {
        const QVariant &argument = settings.arguments;
        const bool known = argument.metaType() == QMetaType::fromType<ProductLocalModelV2>()
                           || argument.metaType() == QMetaType::fromType<PartnerProductLocalModel>();
        return new ProductHighlightPage(known ? argument : QVariant());
    }
    return nullptr;
}
