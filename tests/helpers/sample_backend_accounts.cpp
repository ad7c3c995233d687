/*
 * Moves the app's one AuthController from whoever is signed in to the given account, waiting for
 * each step to finish.
 */
#include "sample_backend_accounts.h"

#include "controllers/auth_controller.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "test_support.h"

namespace SampleBackendAccounts {

bool signIn(const QString &email, const QString &password)
{
    AuthController &auth = AuthController::instance();
    if (auth.isLoggedIn())
        TestSupport::await(auth.signOut());
    if (email.isEmpty())
        return !auth.isLoggedIn();
    AuthLoginParamsModel params;
    params.email = email;
    params.password = password;
    TestSupport::await(auth.login(params));
    // Asks the controller for its state, so a refused login shows up as false.
    return auth.isLoggedIn();
}

} // namespace SampleBackendAccounts
