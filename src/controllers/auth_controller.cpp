#include "auth_controller.h"

#include "controllers/crm/crm_controller.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"

#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"

#include "core/app_exception.h"
#include "core/session.h"
#include "core/request_failure.h"
#include "data/models/general/guest_signup_response_enum.h"
#include "data/models/local/login_local_model_converter.h"
#include "data/models/remote/login_remote_model.h"
#include "data/models/remote/params/auth_change_password_params_model.h"
#include "data/models/remote/params/auth_forget_password_params_model.h"
#include "data/models/remote/params/auth_guest_sign_up_params_model.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/repositories/local/auth_local_repository.h"
#include "data/repositories/remote/auth_remote_repository.h"
#include "l10n/fixed_texts.h"
#include "platform/secret_protector.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPointer>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Hands a failure to the error report without its text reaching anything but the log; the
// texts of this subsystem's failures never carry the token or a password.
void reportFailure(const char *where, const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Session:" << where << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Session:" << where << "failed";
    }
}

QCoro::Task<void> awaitAll(std::vector<QCoro::Task<void>> tasks)
{
    // Every task was started when it was made; wait for all, then pass on the first failure.
    std::exception_ptr first;
    for (auto &task : tasks) {
        const auto wait = [&task] { return std::move(task); };
        const std::exception_ptr failure = co_await RequestFailure::of(wait);
        if (!first)
            first = failure;
    }
    if (first)
        std::rethrow_exception(first);
}

Session sessionOf(const std::optional<LoginLocalModel> &record, bool signedIn)
{
    Session session;
    if (!record)
        return session;
    session.state = signedIn ? Session::State::signedIn : Session::State::signingIn;
    session.token = record->token.value_or(QString());
    if (const LoginProfileGeneralLocalModel *general = record->general()) {
        session.partnerId = general->partnerId.value_or(QString());
        session.userId = general->userId.value_or(QString());
        session.role = general->role.value_or(QString());
        session.group = general->group.value_or(QString());
        session.accountType = general->accountType.value_or(QString());
    }
    // The permission model's isAdmin and isPartner, read from the same record.
    session.ownAccount = session.role == QLatin1String("admin") || session.role == QLatin1String("partner");
    for (const auto &entry : record->accessLevels.value_or(QList<LoginAccessLevelLocalModel>()))
        session.accessLevels.insert(AccessLevel::name(entry.accessType), entry.accessValue.value_or(QString()));
    return session;
}

} // namespace

AuthController::AuthController()
    : m_local(std::make_unique<AuthLocalRepository>()), m_remote(std::make_unique<AuthRemoteRepository>())
{
}

AuthController::~AuthController()
{
    // Requests must not go on in the name of a controller that is gone.
    Session::replace(Session::WriteKey(), Session());
}

void AuthController::onInit()
{
    m_recordNotifier = m_loginModel.addNotifier([this] { rebuildAccessLevel(); });
    m_columnsNotifier = m_priceColumns.addNotifier([this] { rebuildAccessLevel(); });
    Session::replace(Session::WriteKey(), sessionOf(m_loginModel.value(), m_isLoggedIn.value()));
}

// The session is written before the value it follows, so that observers of the record and the
// flag already find requests naming the new state.
void AuthController::setLoginModel(std::optional<LoginLocalModel> record)
{
    Session::replace(Session::WriteKey(), sessionOf(record, m_isLoggedIn.value()));
    m_loginModel = std::move(record);
}

void AuthController::setLoggedIn(bool signedIn)
{
    Session::replace(Session::WriteKey(), sessionOf(m_loginModel.value(), signedIn));
    m_isLoggedIn = signedIn;
}

void AuthController::rebuildAccessLevel()
{
    m_accessLevel = AppAccessLevelEntity(m_loginModel.value(), m_priceColumns.value());
}

QCoro::Task<void> AuthController::autoLogin()
{
    QPointer<AuthController> self(this);
    if (!co_await m_local->isAuthenticated() || !self)
        co_return;
    std::optional<LoginLocalModel> record;
    try {
        record = co_await m_local->getCredentials();
    } catch (const SecretUnavailable &e) {
        // A token that cannot be opened on this account is no session: forget it.
        qWarning().noquote() << "Session: the stored sign-in cannot be restored:" << e.what();
    }
    if (!self)
        co_return;
    if (!record) {
        co_await m_local->logout();
        co_return;
    }
    setLoginModel(std::move(record));
    setLoggedIn(true);
}

QCoro::Task<void> AuthController::updateLoginModel(LoginLocalModel record)
{
    QPointer<AuthController> self(this);
    co_await m_local->updateCredentials(record);
    if (self)
        setLoginModel(std::move(record));
}

void AuthController::updateLoginPageEnum(LoginPageEnum mode)
{
    m_loginPage = mode;
}

QCoro::Task<void> AuthController::login(AuthLoginParamsModel params, std::function<void(bool)> onDone)
{
    QPointer<AuthController> self(this);
    m_busy = true;
    std::exception_ptr error;
    std::optional<LoginRemoteModel> reply;
    try {
        co_await QCoro::sleepFor(500ms);
        if (!self)
            co_return;
        if (m_syncWaiter) {
            try {
                co_await m_syncWaiter();
            } catch (...) {
                // A failed synchronisation step ends the waiting; the sign-in goes on.
            }
            if (!self)
                co_return;
        }
        reply = co_await m_remote->login(std::move(params));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        if (self)
            m_busy = false;
        std::rethrow_exception(error);
    }
    if (!self)
        co_return;

    const LoginLocalModel record = LoginLocalModelConverter::fromRemote(*reply);
    try {
        co_await m_local->login(record);
        if (!self)
            co_return;
        setLoginModel(record);
        const AppAccessLevelEntity access = m_accessLevel.value();
        QList<SignInStep> steps;
        for (const auto &step : m_signInSteps) {
            if (!step.applies || step.applies(access))
                steps.append(step);
        }
        std::vector<QCoro::Task<void>> fetches;
        for (const auto &step : steps) {
            if (step.fetch)
                fetches.push_back(step.fetch(record));
        }
        co_await awaitAll(std::move(fetches));
        if (!self)
            co_return;
        const bool stored = co_await m_local->isAuthenticated();
        if (!self)
            co_return;
        setLoggedIn(stored);
        std::vector<QCoro::Task<void>> setUps;
        for (const auto &step : steps) {
            if (step.setUp)
                setUps.push_back(step.setUp());
        }
        co_await awaitAll(std::move(setUps));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        if (!self)
            std::rethrow_exception(error);
        // Leave nothing of the failed sign-in behind, so that it does not come back at the next start.
        co_await signOutLocally();
        if (self)
            m_busy = false;
        std::rethrow_exception(error);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (onDone)
        onDone(true);
}

QCoro::Task<void> AuthController::signOut()
{
    QPointer<AuthController> self(this);
    ++m_signOuts;
    m_busy = true;
    const std::optional<LoginLocalModel> held = m_loginModel.value();
    if (held && held->token) {
        try {
            co_await m_remote->logout();
        } catch (...) {
            // The local sign-out goes on whatever the server says.
        }
        if (!self)
            co_return;
    }
    const auto signOutHere = [this] { return signOutLocally(); };
    const std::exception_ptr error = co_await RequestFailure::of(signOutHere);
    if (self) {
        m_loginPage = LoginPageEnum::home;
        m_accessLevel = AppAccessLevelEntity();
        m_busy = false;
    }
    if (error)
        std::rethrow_exception(error);
}

void AuthController::logout()
{
    [](AuthController *self) -> QCoro::Task<void> {
        try {
            co_await self->signOut();
        } catch (...) {
            reportFailure("sign-out", std::current_exception());
        }
    }(this);
}

QCoro::Task<void> AuthController::signOutLocally()
{
    QPointer<AuthController> self(this);
    ++m_signOuts;
    const auto forget = [this] { return m_local->logout(); };
    const std::exception_ptr error = co_await RequestFailure::of(forget);
    if (self) {
        setLoginModel(std::nullopt);
        setLoggedIn(false);
        co_await resetPerUserState();
    }
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<void> AuthController::resetPerUserState()
{
    // Every feature with per-user state offers logout(); one failing does not stop the others.
    // The quote tool goes first: its working quote must not react to the other resets.
    Controller *quoteTool = ControllerRegistry::find<QuoteToolManagerController>();
    if (quoteTool) {
        try {
            quoteTool->logout();
        } catch (...) {
            reportFailure("a per-user reset", std::current_exception());
        }
    }
    ControllerRegistry::forEach([this, quoteTool](Controller &controller) {
        if (&controller == this || &controller == quoteTool)
            return;
        try {
            controller.logout();
        } catch (...) {
            reportFailure("a per-user reset", std::current_exception());
        }
    });
    // The analysis controllers start afresh for the next user: dropped after their logout.
    ControllerRegistry::remove<QuotesAnalysisController>();
    ControllerRegistry::remove<OrdersAnalysisController>();
    // The CRM's state goes with the user; its stored record stays for the next sign-in.
    ControllerRegistry::remove<CRMController>();
    // A copy: the controller may go while a step runs.
    const QList<std::function<QCoro::Task<void>()>> signOutSteps = m_signOutSteps;
    for (const auto &step : signOutSteps) {
        try {
            co_await step();
        } catch (...) {
            reportFailure("a sign-out step", std::current_exception());
        }
    }
}

QCoro::Task<void> AuthController::updateSession(AuthSessionUpdateParamsModel params)
{
    QPointer<AuthController> self(this);
    std::exception_ptr error;
    try {
        const quint64 signOutsBefore = m_signOuts;
        const LoginRemoteModel reply = co_await m_remote->sessionUpdate(std::move(params));
        // A sign-out while the reply was on its way ends that session: its refresh must not
        // store the record again and so sign the user back in at the next start.
        if (!self || m_signOuts != signOutsBefore)
            co_return;
        LoginLocalModel record = LoginLocalModelConverter::fromRemote(reply);
        m_accessLevel = AppAccessLevelEntity(record, m_priceColumns.value());
        co_await updateLoginModel(std::move(record));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        reportFailure("the session refresh", error);
        std::rethrow_exception(error);
    }
}

QCoro::Task<GuestSignupResponseEnum> AuthController::signUpGuest(AuthGuestSignUpParamsModel params)
{
    QPointer<AuthController> self(this);
    m_busy = true;
    m_signUpFailure.clear();
    GuestSignupResponseEnum result = GuestSignupResponseEnum::error;
    try {
        result = co_await m_remote->signup(std::move(params));
    } catch (const AppException &e) {
        if (self)
            m_signUpFailure = e.message();
        reportFailure("the guest sign-up", std::current_exception());
        result = GuestSignupResponseEnum::error;
    } catch (...) {
        if (self)
            m_signUpFailure = FixedTexts::somethingWentWrong();
        reportFailure("the guest sign-up", std::current_exception());
        result = GuestSignupResponseEnum::error;
    }
    if (self)
        m_busy = false;
    co_return result;
}

QCoro::Task<QString> AuthController::forgetPassword(AuthForgetPasswordParamsModel params)
{
    auto result = co_await m_remote->forgetPassword(std::move(params));
    co_return result;
}

QCoro::Task<void> AuthController::changePassword(AuthChangePasswordParamsModel params)
{
    co_await m_remote->changePassword(std::move(params));
}

void AuthController::addSignInStep(SignInStep step)
{
    m_signInSteps.append(std::move(step));
}

void AuthController::setSyncWaiter(std::function<QCoro::Task<void>()> waiter)
{
    m_syncWaiter = std::move(waiter);
}

void AuthController::addSignOutStep(std::function<QCoro::Task<void>()> step)
{
    m_signOutSteps.append(std::move(step));
}
