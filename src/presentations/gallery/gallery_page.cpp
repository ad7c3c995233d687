/*
 * Hosts the gallery section's navigator, which fills the page without margins and starts on the
 * home route.
 */
#include "gallery_page.h"

#include "presentations/gallery/gallery_home_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

GalleryPage::GalleryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GalleryPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator =
        new VDNavigator(&galleryNavigator(), QString::fromLatin1(homeRoute), &onGenerateRouteForGallery, this);
    layout->addWidget(m_navigator);
}

VDNavigatorKey &GalleryPage::galleryNavigator()
{
    // One static key serves the whole program, so code outside the page can reach this navigator,
    // and the key outlives the page whose navigator points to it.
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Gallery"));
    return key;
}

QWidget *GalleryPage::onGenerateRouteForGallery(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(homeRoute))
        return new GalleryHomePage(parent);
    if (settings.name == QLatin1String(highlightRoute))
        return new ProductHighlightPage(settings.arguments, parent);
    // An unknown route name yields no page, so the navigator gets null.
    return nullptr;
}
