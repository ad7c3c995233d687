/*
 * Ties the quote tool into the application at start-up: the manager's creation follows the
 * signed-in state, then the pages and the contact card's form opener are registered.
 */
#include "quote_tool_section.h"

#include "controllers/auth_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/detached_task.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/quotes/quote_tool_routes.h"
#include "widgets/shared/widgets/customer_analysis_shared_global_model.h"

#include <QPropertyNotifier>

namespace QuoteToolSection {

void registerSection()
{
    // Static because a notifier unsubscribes when it is destroyed, so a local one would stop
    // listening on return.
    static QPropertyNotifier signedIn;
    AuthController &auth = AuthController::instance();
    const auto makeManager = [] {
        if (AuthController::instance().isLoggedIn())
            QuoteToolManagerController::instance();
    };
    signedIn = auth.bindableIsLoggedIn().addNotifier(makeManager);
    // The notifier reports later changes only, so a user already signed in needs this direct call.
    makeManager();
    QuoteToolRoutes::registerPages();
    // The contact card's Edit: the customer form for that customer alone, the working quote
    // stays as it is.
    CustomerAnalysisSharedGlobalModel::setCustomerFormOpener([](QWidget *anchor, const QString &customerId) {
        AddEditCustomerWidget::Params params;
        params.customerId = customerId;
        launchDetached(AddEditCustomerWidget::open(anchor, std::move(params)), QStringLiteral("analysis"),
                       QStringLiteral("edit customer"));
    });
}

} // namespace QuoteToolSection
