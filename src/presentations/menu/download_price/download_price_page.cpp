#include "download_price_page.h"

#include "download_price_home_page.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

DownloadPricePage::DownloadPricePage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&downloadPriceNavigator(), QString::fromLatin1(homeRoute),
                                  &onGenerateRouteForDownloadPrice, this);
    column->addWidget(m_navigator);
}

VDNavigatorKey &DownloadPricePage::downloadPriceNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Download Price"));
    return key;
}

QWidget *DownloadPricePage::onGenerateRouteForDownloadPrice(const VDRouteSettings &settings)
{
    if (settings.name == QLatin1String(homeRoute))
        return new DownloadPriceHomePage;
    if (settings.name == QLatin1String(highlightRoute)) {
        const QVariant &argument = settings.arguments;
        const bool known = argument.metaType() == QMetaType::fromType<ProductLocalModelV2>()
                           || argument.metaType() == QMetaType::fromType<PartnerProductLocalModel>();
        return new ProductHighlightPage(known ? argument : QVariant());
    }
    return nullptr;
}
