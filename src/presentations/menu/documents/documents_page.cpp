/*
 * Fills the documents section with a nested navigator that starts at the home route and builds its
 * pages by route name.
 */
#include "documents_page.h"

#include "presentations/menu/documents/documents_home_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_highlight_page.h"

#include <QVBoxLayout>

DocumentsPage::DocumentsPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator =
        new VDNavigator(&documentsNavigator(), QString::fromLatin1(homeRoute), &onGenerateRouteForDocuments, this);
    layout->addWidget(m_navigator);
}

VDNavigatorKey &DocumentsPage::documentsNavigator()
{
    // Made on the first call and shared from then on, so other pages can reach this navigator by
    // the same key.
    static VDNavigatorKey key(QStringLiteral("Navigator Key for documents Products"));
    return key;
}

QWidget *DocumentsPage::onGenerateRouteForDocuments(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(homeRoute))
        return new DocumentsHomePage(parent);
    if (settings.name == QLatin1String(productRoute))
        return new ProductHighlightPage(settings.arguments, parent);
    // A name that is neither route gets no page.
    return nullptr;
}
