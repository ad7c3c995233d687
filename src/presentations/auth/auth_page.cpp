/*
 * Maps the sign-in route names to widgets and hosts them in a navigator nested inside the
 * section's own page. Two states move together here: the route stack, reached through the shared
 * key, and the page mode kept by AuthController. Both switching functions push the route first and
 * then store the mode, which is stored even when no navigator is attached.
 */
#include "auth_page.h"

#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "presentations/auth/auth_login_page.h"
#include "presentations/auth/partner_form/auth_partner_form_page.h"
#include "presentations/navigation/vd_navigator.h"

#include <QVBoxLayout>

namespace AuthRoutes {

VDNavigatorKey &loginNavigator()
{
    // Built on the first call and kept until exit, so the returned reference stays valid while
    // section pages come and go.
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Login"));
    return key;
}

QWidget *onGenerateRouteForAuth(const VDRouteSettings &settings, QWidget *parent)
{
    // The route name is not passed on, so the page has to get its mode elsewhere.
    if (settings.name == QLatin1String(loginRoute) || settings.name == QLatin1String(guestRoute))
        return new AuthLoginPage(parent);
    if (settings.name == QLatin1String(partnerRoute))
        return new AuthPartnerFormPage(parent);
    return nullptr;
}

void goToPage(LoginPageEnum mode, const QString &route)
{
    auto &auth = AuthController::instance();
    // A second goToPage() with guest while guest is current ends here and keeps the page with its
    // typed text.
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

} // namespace AuthRoutes

AuthPage::AuthPage(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VDNavigator(&AuthRoutes::loginNavigator(), QString::fromLatin1(AuthRoutes::loginRoute),
                                      &AuthRoutes::onGenerateRouteForAuth, this));
}
