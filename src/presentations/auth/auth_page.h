#pragma once

#include "data/models/general/login_page_enum.h"

#include <QWidget>

class VDNavigatorKey;
struct VDRouteSettings;

// The sign-in section's routes and their process-wide navigator key.
namespace AuthRoutes {

inline constexpr auto loginRoute = "/login-screen-sb";
inline constexpr auto guestRoute = "/login-screen-sb/login-guest-screen";
inline constexpr auto partnerRoute = "/login-screen-sb/login-partner-screen";

// "Navigator Key for Login"; has no navigator while the section is not shown.
[[nodiscard]] VDNavigatorKey &loginNavigator();

// The login page for both login routes, the partner application for the partner route; any
// other name yields no route.
[[nodiscard]] QWidget *onGenerateRouteForAuth(const VDRouteSettings &settings, QWidget *parent = nullptr);

// Switches the section's page mode: nothing when `mode` is current; else `route` goes on the
// section's navigator above its first route (when the section is shown) and the mode becomes
// `mode`.
void goToPage(LoginPageEnum mode, const QString &route);

// Opens the partner application whatever the mode: a fresh partner route on the section's
// navigator (when the section is shown) and the mode `partner`.
void openPartnerApplication();

} // namespace AuthRoutes

// The sign-in section: a navigator of its own that starts at the login page.
class AuthPage final : public QWidget {
    Q_OBJECT
public:
    explicit AuthPage(QWidget *parent = nullptr);
};
