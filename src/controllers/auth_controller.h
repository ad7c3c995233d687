#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/general/login_page_enum.h"
#include "data/models/local/login_local_model.h"

#include <QCoroTask>
#include <QProperty>

#include <functional>
#include <memory>
#include <optional>

class AuthLocalRepository;
class AuthRemoteRepository;
struct AuthLoginParamsModel;
struct AuthSessionUpdateParamsModel;
struct AuthGuestSignUpParamsModel;
struct AuthForgetPasswordParamsModel;
struct AuthChangePasswordParamsModel;
enum class GuestSignupResponseEnum;

// The one process-wide holder of the session: whether a user is signed in, the sign-in record,
// the permission model built from it and the sign-in page mode. Every feature reads the record
// and the permissions from here and keeps no copy.
class AuthController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(AuthController)

public:
    // A feature that takes part in the sign-in: fetches its signed-in data before isLoggedIn turns
    // true, and sets it up after (the catalog, the partner's own price list).
    struct SignInStep {
        // Whether the step runs for this account.
        std::function<bool(const AppAccessLevelEntity &)> applies;
        // Runs before isLoggedIn turns true, with the new record.
        std::function<QCoro::Task<void>(const LoginLocalModel &)> fetch;
        // Runs after isLoggedIn turned true.
        std::function<QCoro::Task<void>()> setUp;
    };

    AuthController();
    ~AuthController() override;

    void onInit() override;

    // --- State -------------------------------------------------------------------------------
    VTX_BINDABLE_READ(bool, isLoggedIn, IsLoggedIn)

    VTX_BINDABLE_READ(std::optional<LoginLocalModel>, loginModel, LoginModel)

    VTX_BINDABLE_READ(AppAccessLevelEntity, accessLevel, AccessLevel)

    VTX_BINDABLE_READ(LoginPageEnum, loginPage, LoginPage)

    // On while a sign-in, sign-out or guest sign-up runs; the root view shows its loading overlay.
    VTX_BINDABLE_READ(bool, busy, Busy)
    // The other account flows that cover the window while they run (the partner application).
    void setBusy(bool busy) { m_busy = busy; }

    // The settings' price columns; the permission model is rebuilt whenever they or the record
    // change. The settings bind this to their own list.
    VTX_BINDABLE_READ(QList<ProductPriceV2ColumnFilterDataEntity>, priceColumns, PriceColumns)

    // --- Session -----------------------------------------------------------------------------
    // Restores the stored sign-in at start: the record first, then isLoggedIn.
    QCoro::Task<void> autoLogin();
    // Replaces the stored record, then the held one (profile edits, session refresh).
    QCoro::Task<void> updateLoginModel(LoginLocalModel record);
    void updateLoginPageEnum(LoginPageEnum mode);

    // Signs in at the server, stores the record, fetches and sets up the signed-in data.
    // onDone(true) when everything succeeded; a failure clears what was stored and passes on.
    QCoro::Task<void> login(AuthLoginParamsModel params, std::function<void(bool)> onDone = {});
    // Signs out: the server (failures ignored), the stored record, then every per-user reset.
    // Completes when all of it is done.
    QCoro::Task<void> signOut();
    // Starts signOut() without waiting (menu entries, the forced sign-out at start).
    void logout() override;
    // Refreshes the record from the server; failures are reported and passed on. A reply that
    // arrives after a sign-out is dropped.
    QCoro::Task<void> updateSession(AuthSessionUpdateParamsModel params);
    QCoro::Task<GuestSignupResponseEnum> signUpGuest(AuthGuestSignUpParamsModel params);
    // Why the last guest sign-up gave `error`: the failure's message ("Something went wrong" for
    // one outside the AppException family), empty when the server's reply matched no result.
    [[nodiscard]] QString signUpFailureMessage() const { return m_signUpFailure; }
    // The one-time code that the user must type.
    QCoro::Task<QString> forgetPassword(AuthForgetPasswordParamsModel params);
    QCoro::Task<void> changePassword(AuthChangePasswordParamsModel params);

    // --- Taking part -------------------------------------------------------------------------
    // Registers a sign-in step of another feature, in order of registration.
    void addSignInStep(SignInStep step);
    // Registers a wait for a running catalog synchronisation, awaited before the server sign-in.
    void setSyncWaiter(std::function<QCoro::Task<void>()> waiter);
    // Registers an awaited sign-out step: stored per-user data that must be gone before the
    // sign-out completes. Runs after every registered controller's logout().
    void addSignOutStep(std::function<QCoro::Task<void>()> step);

Q_SIGNALS:
    void isLoggedInChanged();
    void loginModelChanged();
    void accessLevelChanged();
    void loginPageChanged();
    void busyChanged();
    void priceColumnsChanged();

private:
    QCoro::Task<void> signOutLocally();
    QCoro::Task<void> resetPerUserState();
    void rebuildAccessLevel();
    // The only writers of the record and the flag; each writes the current Session first.
    void setLoginModel(std::optional<LoginLocalModel> record);
    void setLoggedIn(bool signedIn);

    std::unique_ptr<AuthLocalRepository> m_local;
    std::unique_ptr<AuthRemoteRepository> m_remote;
    QList<SignInStep> m_signInSteps;
    QList<std::function<QCoro::Task<void>()>> m_signOutSteps;
    std::function<QCoro::Task<void>()> m_syncWaiter;
    // Counts sign-outs; a session refresh whose reply arrives after one is dropped.
    quint64 m_signOuts = 0;
    QString m_signUpFailure;
    QPropertyNotifier m_recordNotifier;
    QPropertyNotifier m_columnsNotifier;

    Q_OBJECT_BINDABLE_PROPERTY(AuthController, bool, m_isLoggedIn, &AuthController::isLoggedInChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AuthController, std::optional<LoginLocalModel>, m_loginModel,
                               &AuthController::loginModelChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AuthController, AppAccessLevelEntity, m_accessLevel, &AuthController::accessLevelChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthController, LoginPageEnum, m_loginPage, LoginPageEnum::home,
                                         &AuthController::loginPageChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AuthController, bool, m_busy, &AuthController::busyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(AuthController, QList<ProductPriceV2ColumnFilterDataEntity>, m_priceColumns,
                               &AuthController::priceColumnsChanged)
};
