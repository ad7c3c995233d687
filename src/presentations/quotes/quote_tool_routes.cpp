#include "quote_tool_routes.h"

#include "controllers/quote_tool/quote_tool_export.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/quotes/quote_tool_home_page.h"
#include "presentations/quotes/quote_tool_page.h"
#include "presentations/root/root_routes.h"

namespace QuoteToolRoutes {

VDNavigatorKey &quoteToolNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Quote Tool"));
    return key;
}

QWidget *onGenerateRouteForQuoteTool(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name != QLatin1String(quoteToolRoute))
        return nullptr;
    return new QuoteToolHomePage(parent);
}

void refreshQuoteToolPage()
{
    if (VDNavigator *navigator = quoteToolNavigator().navigator())
        navigator->pushReplacementNamed(QString::fromLatin1(quoteToolRoute));
}

void registerPages()
{
    RootRoutes::registerSidebarPage(SideBarEnum::quoteTool,
                                    [](const VDRouteSettings &, QWidget *parent) { return new QuoteToolPage(parent); });
    QuoteToolExport::setHooks({.refreshPage = &refreshQuoteToolPage});
    // Leaving the section drops a reopened quote: its unsaved changes are asked for first.
    RootRoutes::registerLeaveGuard(SideBarEnum::quoteTool, [](SideBarEnum target) {
        if (!QuoteToolHomePage::hasUnsavedReopenedQuote())
            return true;
        VDNavigator *navigator = quoteToolNavigator().navigator();
        QuoteToolHomePage::confirmDiscardReopenedQuote(navigator ? navigator->currentPage() : nullptr,
                                                       [target] { RootRoutes::goToSection(target, true); });
        return false;
    });
}

} // namespace QuoteToolRoutes
