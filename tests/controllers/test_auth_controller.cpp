/*
 * Runs sign-in, restart, session refresh, sign-up and sign-out of the session controller against a
 * sample back-end process and a real database in a temporary folder. Tests call the controller
 * through its shared instance and await its coroutines; a restart is played by removing that
 * instance and letting a new one read the stored sign-in, which tells what was saved from what was
 * merely held in memory. The back-end and the database live through the whole run, so cleanup
 * signs out and drops the controllers after each test. Later tests widen the view to the catalog,
 * price list, notifications, sidebar and error report, which have to follow the session.
 */
#include "controllers/auth_controller.h"

#include "controllers/my_price_list_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "controllers/products_controller.h"
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/repositories/local/catalog/partner_products_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"

#include "app/app_error_handler.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "presentations/root/profile/app_profile_icon_widget.h"
#include "presentations/root/root_routes.h"
#include "data/models/general/guest_signup_response_enum.h"
#include "data/models/remote/params/auth_guest_sign_up_params_model.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/repositories/remote/signed_in_request.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "loopback_http_server.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QCoroTimer>
#include <QProcess>
#include <stdexcept>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Counts its resets; the first one registered fails.
class ResetProbe final : public Controller {
public:
    void logout() override
    {
        ++resets;
        if (fails)
            throw std::runtime_error("reset failed");
    }
    int resets = 0;
    bool fails = false;
};
// Registered ahead of a counting probe to show that a reset that throws does not keep the others
// from being reset.
class FailingProbe final : public Controller {
public:
    void logout() override { throw std::runtime_error("reset failed"); }
};

} // namespace

// The session controller against the sample back-end on loopback, with a database in a
// temporary folder and the key file in a temporary home.
class TestAuthController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void startsSignedOut();
    void demoAccounts_data();
    void demoAccounts();
    void signInStepsSeeTheFlagInOrder();
    void failedSignInLeavesNothingStored();
    void wrongPasswordIsRefused();
    void signOutResetsEveryFeatureEvenWhenOneFails();
    void signOutWithoutServerCompletes();
    void signOutClearsEveryFeatureEvenWhenOneStepFails();
    void nextAccountSeesNothingOfThePrevious();
    void storedSignInHoldsNoTokenInTheClear();
    void sessionRefreshKeepsRecordOnFailure();
    void guestSignUp();
    void shellAndErrorReportFollowTheSession();

private:
    static QCoro::Task<void> signIn(const QString &email, const QString &password);
    static void restart();

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    QByteArray m_env;
};

void TestAuthController::initTestCase()
{
    // Set before a controller is made, so that the key file is looked for under the temporary home
    // and not in the home of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
}

void TestAuthController::cleanupTestCase()
{
    // The controllers go before the database they work with is closed.
    ControllerRegistry::clear();
    m_data.close();
}

void TestAuthController::cleanup()
{
    // Runs after tests that have signed out themselves too, so signing out while signed out has to
    // complete. The sign-out comes before the clearing because it needs the controller and its
    // stored record.
    TestSupport::await(AuthController::instance().signOut());
    ControllerRegistry::clear();
}

// Hands back the login task without awaiting it, so a caller can await it for success or pass it
// to failureOf to get the refusal.
QCoro::Task<void> TestAuthController::signIn(const QString &email, const QString &password)
{
    AuthLoginParamsModel params;
    params.email = email;
    params.password = password;
    return AuthController::instance().login(params);
}

// Plays a restart of the app for the session alone: the next instance() call makes a new
// controller, and autoLogin fills it from the store. Other controllers stay as they are. A
// reference to the session controller taken earlier must not be used afterwards, which is why
// callers ask for instance() again.
void TestAuthController::restart()
{
    ControllerRegistry::remove<AuthController>();
    TestSupport::await(AuthController::instance().autoLogin());
}

void TestAuthController::startsSignedOut()
{
    restart();
    auto &auth = AuthController::instance();
    QVERIFY(!auth.isLoggedIn());
    QVERIFY(!auth.loginModel());
    QCOMPARE(auth.accessLevel(), AppAccessLevelEntity());
    // With nobody signed in the caller's own fields come back and no session field is added.
    QVERIFY(SignedInRequest::fields({{QStringLiteral("k"), QStringLiteral("v")}}).keys() == QStringList{"k"});
}

void TestAuthController::demoAccounts_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("denied");
    QTest::addColumn<QString>("uid"); // loggedin_uid of signed-in requests
    // The UAE currencies the account may see, joined in column order, as in "uae:usd,aed"; an
    // empty text means no UAE price column at all.
    QTest::addColumn<QString>("visiblePrices");

    QTest::newRow("administrator") << "admin@demo.vantorix.test"
                                   << "Admin#2025"
                                   << QStringList{"isAdmin", "productMatrixEdit", "downloadPrice", "crmEdit",
                                                  "showDiscount"}
                                   << QStringList{"isPartner", "myPriceView"} << ""
                                   << "uae:usd,aed";
    QTest::newRow("partner") << "partner@demo.vantorix.test"
                             << "Partner#2025"
                             << QStringList{"isPartner", "myProductMatrixEdit", "myPriceView", "myStockView",
                                            "priceView"}
                             << QStringList{"downloadPrice", "showDiscount", "productMatrixEdit"} << ""
                             << "uae:usd,aed";
    // This account expects no price column although the test offers UAE and China prices, which
    // tells a missing right from missing data.
    QTest::newRow("internal logistics user")
        << "staff@demo.vantorix.test"
        << "Staff#2025" << QStringList{"isInternalUser",    "isLogisticsUser", "downloadPrice",
                                       "productMatrixEdit", "chinaIncoming",   "showDiscount"}
        << QStringList{"isPartnerUser", "crmEdit"} << "300"
        << "";
    QTest::newRow("partner's team member")
        << "team@demo.vantorix.test"
        << "Team#2025" << QStringList{"isPartnerUser", "myProductMatrixEdit", "myPriceView"}
        << QStringList{"myStockView", "priceView", "isInternalUser"} << "201"
        << "uae:usd";
    // The offered UAE columns are usd and aed, and this account must be left with usd alone.
    QTest::newRow("guest") << "guest@demo.vantorix.test"
                           << "Guest#2025" << QStringList{"isGuest", "priceView", "showGpl", "uaeStock"}
                           << QStringList{"uaeOfficeStock", "showDiscount"} << "400"
                           << "uae:usd";
}

void TestAuthController::demoAccounts()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QStringList, granted);
    QFETCH(QStringList, denied);
    QFETCH(QString, uid);
    QFETCH(QString, visiblePrices);

    auto &auth = AuthController::instance();
    // Given before the sign-in, so the access level has columns to choose from; what check reads
    // is the account's share of them.
    auth.bindablePriceColumns().setValue(
        {{QStringLiteral("uae"), QStringLiteral("ae"), {{"usd", "$"}, {"aed", "AED"}}},
         {QStringLiteral("china"), QStringLiteral("cn"), {{"usd", "$"}, {"rmb", "¥"}}}});
    TestSupport::await(signIn(email, password));
    QVERIFY(auth.isLoggedIn());
    QVERIFY(!auth.busy());

    // Compares one access level with the row's expectations. It is used on the level from the
    // sign-in and again on the one restored after the restart, so both have to grant the same.
    const auto check = [&](const AppAccessLevelEntity &access) {
        QMap<QString, bool> flags;
// Turns the list of access flags into a map from the flag's name to its value, so a row can name
// flags as texts. A name missing from the list reads as false: it fails under granted but passes
// under denied, so spell denied names with care.
#define VTX_FLAG(f) flags.insert(QStringLiteral(#f), access.f);
        VTX_ACCESS_FLAGS(VTX_FLAG)
#undef VTX_FLAG
        for (const QString &f : granted)
            QVERIFY2(flags.value(f), qPrintable(f));
        for (const QString &f : denied)
            QVERIFY2(!flags.value(f), qPrintable(f));
        QStringList uaeCurrencies;
        for (const auto &column : access.getAccessLevelDataList()) {
            if (column.country == QLatin1String("uae"))
                for (const auto &c : column.currencies)
                    uaeCurrencies.append(c.currency);
        }
        // For the guest row the list holds usd and the text becomes "uae:usd"; an empty list gives
        // an empty text rather than a bare "uae:".
        QCOMPARE(uaeCurrencies.isEmpty() ? QString() : QStringLiteral("uae:") + uaeCurrencies.join(','), visiblePrices);
    };
    check(auth.accessLevel());

    // The caller's own loggedin_role of "mine" must be overwritten with the role of the account.
    // It keeps its first place in the fields, and the other two are appended after it.
    const RequestFields fields = SignedInRequest::fields({{QStringLiteral("loggedin_role"), QStringLiteral("mine")}});
    QCOMPARE(fields.keys(), (QStringList{"loggedin_role", "loggedin_pid", "loggedin_uid"}));
    QCOMPARE(fields.value(QStringLiteral("loggedin_role")), *auth.loginModel().value().profile->general->role);
    // The key is there for each account, even where the expected value is empty, as for the
    // administrator and the partner.
    QCOMPARE(fields.value(QStringLiteral("loggedin_uid")), uid);

    // Restart: the stored sign-in comes back with the same record and rights.
    const auto before = auth.loginModel();
    restart();
    auto &again = AuthController::instance();
    // Here the columns arrive after the stored sign-in was restored, while above they were set
    // before signing in; the access level must come out right in both orders.
    again.bindablePriceColumns().setValue(
        {{QStringLiteral("uae"), QStringLiteral("ae"), {{"usd", "$"}, {"aed", "AED"}}}});
    QVERIFY(again.isLoggedIn());
    QCOMPARE(again.loginModel(), before);
    check(again.accessLevel());

    // The refresh at start answers the same record.
    const auto restored = again.loginModel();
    // The pointer comes from the copy in restored, so that copy has to stay alive while the
    // refresh is put together.
    const auto *general = restored->general();
    // A missing partner or user id is sent as an empty text, but the role is read without a check
    // and so has to be present in each demo account.
    AuthSessionUpdateParamsModel refresh{*general->role, general->partnerId.value_or(QString()),
                                         general->userId.value_or(QString())};
    TestSupport::await(again.updateSession(refresh));
    QCOMPARE(again.loginModel(), before);

    TestSupport::await(again.signOut());
    QVERIFY(!again.isLoggedIn());
    QVERIFY(!again.loginModel());
    // The checks before this see the controller's memory; the restart shows that the stored record
    // is gone as well.
    restart();
    QVERIFY(!AuthController::instance().isLoggedIn());
}

void TestAuthController::signInStepsSeeTheFlagInOrder()
{
    auto &auth = AuthController::instance();
    QStringList log;
    // A step has three parts: a condition on the access level, a fetch given the new record, and a
    // set-up. Each part writes what it sees to the log, so the log gives both the order and the
    // state of the session at that moment.
    auth.addSignInStep({[](const AppAccessLevelEntity &a) { return a.isPartner || a.isPartnerUser; },
                        [&](const LoginLocalModel &) -> QCoro::Task<void> {
                            log << QStringLiteral("fetch loggedIn=%1 roleFields=%2")
                                       .arg(AuthController::instance().isLoggedIn())
                                       .arg(SignedInRequest::fields({}).size());
                            co_return;
                        },
                        [&]() -> QCoro::Task<void> {
                            log << QStringLiteral("setUp loggedIn=%1").arg(AuthController::instance().isLoggedIn());
                            co_return;
                        }});
    // The administrator signs in first, so an empty log shows that the condition is asked. The
    // step stays registered over the sign-out and runs for the partner who signs in next.
    TestSupport::await(signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
    QVERIFY(log.isEmpty()); // the step is the partner price list's: not for an administrator
    TestSupport::await(auth.signOut());
    TestSupport::await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    // During the fetch the account does not count as signed in and requests carry no session
    // fields; the flag is up by the time the set-up runs.
    QCOMPARE(log, (QStringList{"fetch loggedIn=0 roleFields=0", "setUp loggedIn=1"}));
}

void TestAuthController::failedSignInLeavesNothingStored()
{
    auto &auth = AuthController::instance();
    // The condition is left empty, and the step still has to run, as otherwise the login would not
    // fail.
    auth.addSignInStep({{},
                        [](const LoginLocalModel &) -> QCoro::Task<void> {
                            throw std::runtime_error("catalog fetch failed");
                            // Never reached, but it makes the lambda a coroutine, so the exception
                            // travels in the task instead of being thrown by the call itself.
                            co_return;
                        },
                        {}});
    bool done = false;
    AuthLoginParamsModel params{QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")};
    // The callback must stay silent when the login fails, hence the flag that is expected to
    // remain false.
    auto task = auth.login(params, [&](bool) { done = true; });
    QVERIFY(TestSupport::failureOf(std::move(task)));
    QVERIFY(!done);
    QVERIFY(!auth.busy());
    QVERIFY(!auth.isLoggedIn());
    QVERIFY(!auth.loginModel());
    // A record saved before the failing step would come back here and sign the user in.
    restart();
    QVERIFY(!AuthController::instance().isLoggedIn());
}

void TestAuthController::wrongPasswordIsRefused()
{
    const auto error =
        TestSupport::failureOf(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("nope")));
    // Yields nothing when the failure is of another type, so the check that follows also covers
    // the kind of exception.
    const auto refusal = TestSupport::as<AppUnknownException>(error);
    QVERIFY(refusal);
    QCOMPARE(refusal->message(), QStringLiteral("Invalid Email or Password"));
    QCOMPARE(refusal->statusCode(), 404);
    QVERIFY(!AuthController::instance().busy());
}

void TestAuthController::signOutResetsEveryFeatureEvenWhenOneFails()
{
    // Made before the counting probe, so in order of registration the failure comes first and the
    // count below shows that the resets went on past it.
    ControllerRegistry::instance<FailingProbe>();
    auto &probe = ControllerRegistry::instance<ResetProbe>();
    auto &auth = AuthController::instance();
    bool stepRan = false;
    auth.addSignOutStep([&]() -> QCoro::Task<void> {
        stepRan = true;
        co_return;
    });
    TestSupport::await(signIn(QStringLiteral("team@demo.vantorix.test"), QStringLiteral("Team#2025")));
    // Moved away from home beforehand, so that finding home after the sign-out shows a reset and
    // not the starting value.
    auth.updateLoginPageEnum(LoginPageEnum::partner);
    TestSupport::await(auth.signOut());
    // Exactly one: the sign-in must not reset the features, and the sign-out must do so once.
    QCOMPARE(probe.resets, 1);
    QVERIFY(stepRan);
    QCOMPARE(auth.loginPage(), LoginPageEnum::home);
    QCOMPARE(auth.accessLevel(), AppAccessLevelEntity());
    QVERIFY(!auth.busy());
}

void TestAuthController::signOutWithoutServerCompletes()
{
    TestSupport::await(signIn(QStringLiteral("guest@demo.vantorix.test"), QStringLiteral("Guest#2025")));
    // Writes the current settings out as lines of key=value, so they can be loaded again after the
    // test has changed one of them.
    const QByteArray saved = [] {
        QByteArray t;
        for (const QString &k : Env::keys())
            t += (k + '=' + Env::value(k) + '\n').toUtf8();
        return t;
    }();
    // The extra line comes after the saved ones and has to win over an earlier LOGOUT_API_URL.
    // Nothing listens on the unused port, so the request to the server fails.
    Env::loadFromText(saved + "LOGOUT_API_URL=http://127.0.0.1:" + QByteArray::number(LoopbackHttpServer::unusedPort())
                      + "/x\n");
    TestSupport::await(AuthController::instance().signOut());
    // Put back before the checks, because a failing check leaves the test at once and later tests
    // would keep the dead address.
    Env::loadFromText(saved);
    QVERIFY(!AuthController::instance().isLoggedIn());
    restart();
    QVERIFY(!AuthController::instance().isLoggedIn());
}

void TestAuthController::signOutClearsEveryFeatureEvenWhenOneStepFails()
{
    // Fills the store with one product, one open order and one partner product, so that there is
    // something for each of the checks after the sign-out to miss.
    ProductLocalModelV2 product;
    product.modelId = QStringLiteral("vs-m24g");
    product.partcode = QStringLiteral("VS-M24G");
    product.uaeStock = QStringLiteral("12");
    TestSupport::await(ProductsLocalRepository().saveProductsV2({product}));
    OpenOrderLocalModel order;
    order.modelId = product.modelId;
    order.partcode = product.partcode;
    TestSupport::await(ProductsLocalRepository().saveOpenOrders({order}));
    PartnerProductLocalModel partnerProduct;
    partnerProduct.modelId = product.modelId;
    TestSupport::await(PartnerProductsLocalRepository().saveProductLocalModel(partnerProduct));

    auto &catalog = ProductsController::instance();
    // Loaded into the controllers as well, because sign-out has to clear what they hold in memory
    // and not just the stored rows.
    TestSupport::await(catalog.loadProducts());
    auto &priceList = MyPriceListController::instance();
    TestSupport::await(priceList.loadProducts());
    QVERIFY(!priceList.localProducts.isEmpty());
    auto &notifications = NotificationsController::instance();
    // An hour keeps the delayed first load out of this test, so the load under test is the one
    // started by the sign-in.
    notifications.firstLoadDelay = 1h;
    notifications.settleDelay = 400ms;
    // Counts the stored rows directly. They appear once the answer is saved, while the
    // controller's own list is still waiting out settleDelay.
    auto storedNotifications = [] { return AppDatabase::instance()->collection<NotificationLocalModel>().count(); };

    TestSupport::await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    // The load the sign-in started has the server's answer and waits before publishing it.
    QTRY_VERIFY(storedNotifications() > 0);
    // Clearing the products' prices fails; the other steps run all the same.
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("ProductLocalModelV2"), true));
    TestSupport::await(AuthController::instance().signOut());
    // Writes are allowed again before the checks, so that a failing check does not leave the store
    // blocked for the tests that follow.
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("ProductLocalModelV2"), false));

    QVERIFY(TestSupport::await(ProductsLocalRepository().getOpenOrders()).isEmpty());
    QVERIFY(TestSupport::await(PartnerProductsLocalRepository().getAllProducts()).isEmpty());
    QVERIFY(priceList.products().isEmpty());
    QVERIFY(priceList.localProducts.isEmpty());
    QVERIFY(priceList.remoteProducts.isEmpty());
    // Past the pause of the load that outlived the sign-out (a pause half as long again, begun
    // after it, ends after it whatever the timers' rounding): it published nothing.
    TestSupport::await(QCoro::sleepFor(notifications.settleDelay * 3 / 2));
    QVERIFY(TestSupport::waitUntilQuiet());
    QVERIFY(notifications.notifications().isEmpty());
    // The load that was given up must also have lowered its flag, or the list would seem to be
    // loading for the next account.
    QVERIFY(!notifications.isLoading);
}

void TestAuthController::nextAccountSeesNothingOfThePrevious()
{
    TestSupport::await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    QVERIFY(AuthController::instance().isLoggedIn());
    // The reference is used again after the sign-out, so it is the same controller that has to
    // come out empty, not a new one.
    auto &catalog = ProductsController::instance();
    ProductLocalModelV2 chosen;
    chosen.modelId = QStringLiteral("vs-m24g");
    chosen.partcode = QStringLiteral("VS-M24G");
    chosen.uaeStock = QStringLiteral("12");
    catalog.setSelectedProductsForEdit(QList<ProductLocalModelV2>{chosen});
    TestSupport::await(AuthController::instance().signOut());
    QVERIFY(catalog.selectedProductsForEdit().isEmpty());

    // The second sign-in is checked too, since the steps run at sign-in could bring an earlier
    // selection back.
    TestSupport::await(signIn(QStringLiteral("staff@demo.vantorix.test"), QStringLiteral("Staff#2025")));
    QVERIFY(AuthController::instance().isLoggedIn());
    QVERIFY(ProductsController::instance().selectedProductsForEdit().isEmpty());
}

void TestAuthController::storedSignInHoldsNoTokenInTheClear()
{
    TestSupport::await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    // At least eight characters, so the search in the stored bytes cannot match a short token by
    // chance.
    QVERIFY(record && record->token && record->token->size() >= 8);
    const QList<QByteArray> rows = TestSupport::storedObjects(m_data.path(), QStringLiteral("LoginLocalModel"));
    // One row, as a sign-in replaces the stored record instead of adding another beside it.
    QCOMPARE(rows.size(), 1);
    QVERIFY(!rows.first().contains(record->token->toUtf8()));
    // Read back through the store, the token is the plain one again.
    restart();
    QCOMPARE(AuthController::instance().loginModel()->token, record->token);
}

void TestAuthController::sessionRefreshKeepsRecordOnFailure()
{
    TestSupport::await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    auto &auth = AuthController::instance();
    const auto held = auth.loginModel();
    // Changes a copy and leaves the held record alone. The token "expired" is one the back-end
    // refuses.
    auto broken = held->copyWith([](LoginLocalModel &r) { r.token = QStringLiteral("expired"); });
    // Gives the altered record to the controller and the store, so the refresh goes out with the
    // refused token.
    TestSupport::await(auth.updateLoginModel(broken));
    const auto error =
        TestSupport::failureOf(auth.updateSession({QStringLiteral("partner"), QStringLiteral("2001"), {}}));
    const auto refusal = TestSupport::as<AppUnknownException>(error);
    QVERIFY(refusal);
    QCOMPARE(refusal->message(), QStringLiteral("Session expired"));
    // The record keeps its token "expired": a refused refresh neither clears it nor brings the
    // former one back. The restart then shows the same for the stored record.
    QCOMPARE(auth.loginModel(), std::optional<LoginLocalModel>(broken));
    restart();
    QCOMPARE(AuthController::instance().loginModel(), std::optional<LoginLocalModel>(broken));
}

void TestAuthController::guestSignUp()
{
    auto &auth = AuthController::instance();
    AuthGuestSignUpParamsModel params{QStringLiteral("new@guest.test"), QStringLiteral("pw"), QStringLiteral("pw")};
    // The order of the calls matters: the first makes the address known to the back-end, so the
    // same parameters get a different answer the second time. The third uses the address of an
    // existing account.
    QCOMPARE(TestSupport::await(auth.signUpGuest(params)), GuestSignupResponseEnum::emailSent);
    QCOMPARE(TestSupport::await(auth.signUpGuest(params)), GuestSignupResponseEnum::emailAlreadyRegistered);
    params.email = QStringLiteral("partner@demo.vantorix.test");
    QCOMPARE(TestSupport::await(auth.signUpGuest(params)), GuestSignupResponseEnum::emailAlreadyExists);
    QVERIFY(!auth.busy());
}

// Starts a QCoreApplication, so tests may call the static helpers of widget classes but must not
// create a widget.
QTEST_GUILESS_MAIN(TestAuthController)

void TestAuthController::shellAndErrorReportFollowTheSession()
{
    using Profile = AppProfileIconWidget::Profile;
    AppErrorRecord record;
    record.exception = std::make_exception_ptr(std::runtime_error("boom"));
    // While signed out the report has no lines about a user; the same record is reported again
    // after the sign-in for comparison.
    QVERIFY(!AppErrorReports::composeReportText(7, record).contains(QLatin1String("Name:")));

    TestSupport::await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    QVERIFY(RootRoutes::maySidebarSection(SideBarEnum::myPriceList));
    QVERIFY(!RootRoutes::maySidebarSection(SideBarEnum::downloadPrice));
    QCOMPARE(Profile::current().name, QStringLiteral("Pat Partner"));
    QCOMPARE(Profile::current().role, QStringLiteral("partner"));
    const QString text = AppErrorReports::composeReportText(7, record);
    // Compares the end of the text, so the user's lines must come last. A field without a value,
    // as Email2 here, keeps its label.
    QVERIFY2(
        text.endsWith(QLatin1String("\nName: Avery Manager, Pat Partner\nEmail1: partner@demo.vantorix.test\nEmail2: "
                                    "\nUserId: 200\nPartnerId: 2001\nRole: partner")),
        qPrintable(text));

    TestSupport::await(AuthController::instance().signOut());
    // After the sign-out the profile equals an empty one, and even the section for it is closed.
    QCOMPARE(Profile::current(), Profile());
    QVERIFY(!RootRoutes::maySidebarSection(SideBarEnum::profile));
}

#include "test_auth_controller.moc"
