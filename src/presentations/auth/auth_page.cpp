#include "auth_page.h"

#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "presentations/auth/auth_login_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

#include <QVBoxLayout>

namespace AuthRoutes {

namespace {
PartnerPageMaker &partnerMaker()
{
    static PartnerPageMaker maker = nullptr;
    return maker;
}
} // namespace

VDNavigatorKey &loginNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for Login"));
    return key;
}

QWidget *onGenerateRouteForAuth(const VDRouteSettings &settings)
{
    if (settings.name == QLatin1String(loginRoute) || settings.name == QLatin1String(guestRoute))
        return new AuthLoginPage;
    if (settings.name == QLatin1String(partnerRoute) && partnerMaker())
        return partnerMaker()();
    return nullptr;
}

void setPartnerPageMaker(PartnerPageMaker maker)
{
    partnerMaker() = maker;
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

void registerPages()
{
    RootRoutes::registerSidebarPage(SideBarEnum::login, [](const VDRouteSettings &) -> QWidget * {
        return new AuthPage;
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
