#include "quote_tool_section.h"

#include "controllers/auth_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "presentations/quotes/quote_tool_routes.h"

#include <QPropertyNotifier>

namespace QuoteToolSection {

void registerSection()
{
    static QPropertyNotifier signedIn;
    AuthController &auth = AuthController::instance();
    const auto makeManager = [] {
        if (AuthController::instance().isLoggedIn())
            QuoteToolManagerController::instance();
    };
    signedIn = auth.bindableIsLoggedIn().addNotifier(makeManager);
    makeManager();
    QuoteToolRoutes::registerPages();
}

} // namespace QuoteToolSection
