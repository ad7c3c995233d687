/*
 * Registers the quote tool's page, gives the export a way to renew it, and guards leaving the
 * section, with refresh and guard both reaching the shown page through the navigator key.
 */
#include "quote_tool_routes.h"

#include "controllers/quote_tool/quote_tool_export.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/quotes/quote_tool_home_page.h"
#include "presentations/quotes/quote_tool_page.h"
#include "presentations/root/root_routes.h"

namespace QuoteToolRoutes {

void refreshQuoteToolPage()
{
    if (VDNavigator *navigator = QuoteToolPage::navigatorKey().navigator())
        navigator->pushReplacementNamed(QString::fromLatin1(QuoteToolPage::homeRoute));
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
        VDNavigator *navigator = QuoteToolPage::navigatorKey().navigator();
        QuoteToolHomePage::confirmDiscardReopenedQuote(navigator ? navigator->currentPage() : nullptr,
                                                       [target] { RootRoutes::goToSection(target, true); });
        // The guard has to answer at once, while the user may still be deciding. It refuses this
        // move, and the callback above repeats it towards the same target once the changes may be
        // dropped.
        return false;
    });
}

} // namespace QuoteToolRoutes
