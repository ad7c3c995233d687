#include "auth_page.h"

#include "controllers/auth_controller.h"
#include "app/force_logout_script.h"
#include "controllers/root_controller.h"
#include "presentations/auth/auth_login_page.h"
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"
#include "presentations/auth/partner_form/auth_partner_form_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

#include <QApplication>
#include <QVBoxLayout>

namespace AuthRoutes {

VDNavigatorKey &loginNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Login"));
    return key;
}

QWidget *onGenerateRouteForAuth(const VDRouteSettings &settings)
{
    if (settings.name == QLatin1String(loginRoute) || settings.name == QLatin1String(guestRoute))
        return new AuthLoginPage;
    if (settings.name == QLatin1String(partnerRoute))
        return new AuthPartnerFormPage;
    return nullptr;
}

void goToPage(LoginPageEnum mode, const QString &route)
{
    auto &auth = AuthController::instance();
    if (auth.loginPage() == mode)
        return;
    if (VDNavigator *navigator = loginNavigator().navigator())
        navigator->pushNamedAndRemoveAboveFirst(route);
    auth.updateLoginPageEnum(mode);
}

void openPartnerApplication()
{
    if (VDNavigator *navigator = loginNavigator().navigator())
        navigator->pushNamedAndRemoveAboveFirst(QString::fromLatin1(partnerRoute));
    AuthController::instance().updateLoginPageEnum(LoginPageEnum::partner);
}

void registerPages()
{
    RootRoutes::registerSidebarPage(SideBarEnum::login, [](const VDRouteSettings &) -> QWidget * {
        return new AuthPage;
    });
    AuthLoginPage::setForgetPasswordOpener([](QWidget *page, const std::optional<QString> &email) {
        ForgetPassFlowWidget::showFor(page, email);
    });
    ForceLogoutScript::setPasswordDialogOpener([](const QString &prefill) {
        QWidget *window = QApplication::activeWindow();
        if (!window && !QApplication::topLevelWidgets().isEmpty())
            window = QApplication::topLevelWidgets().first();
        ForgetPassFlowWidget::showFor(window, prefill.isEmpty() ? std::nullopt : std::optional<QString>(prefill));
    });
}

} // namespace AuthRoutes

AuthPage::AuthPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VDNavigator(&AuthRoutes::loginNavigator(), QString::fromLatin1(AuthRoutes::loginRoute),
                                      &AuthRoutes::onGenerateRouteForAuth, this));
}
