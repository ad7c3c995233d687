#include "auth_section.h"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "presentations/auth/auth_login_page.h"
#include "presentations/auth/auth_page.h"
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"
#include "presentations/root/root_routes.h"

namespace AuthSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(
        SideBarEnum::login, [](const VDRouteSettings &, QWidget *parent) -> QWidget * { return new AuthPage(parent); });
    AuthLoginPage::setHooks({.openForgetPassword = [](QWidget *page, const std::optional<QString> &email) {
        ForgetPassFlowWidget::showFor(page, email);
    }});
    // A sign-in waits for the stages of a running synchronisation before it replaces the catalog.
    AuthController::instance().setSyncWaiter([] { return AppController::instance().waitForRunningStages(); });
}

} // namespace AuthSection
