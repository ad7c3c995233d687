#include "quote_tool_page.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/quotes/quote_tool_routes.h"

#include <QVBoxLayout>

QuoteToolPage::QuoteToolPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // "/" yields no route, so the home page is the only one.
    m_navigator =
        new VDNavigator(&QuoteToolRoutes::quoteToolNavigator(), QString::fromLatin1(QuoteToolRoutes::quoteToolRoute),
                        &QuoteToolRoutes::onGenerateRouteForQuoteTool, this);
    layout->addWidget(m_navigator);
}
