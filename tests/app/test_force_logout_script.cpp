/*
 * Tests the start-up rule that ends a stored sign-in when the stored marker differs from the
 * configured one, then stores the new marker and shows a notice about the password. A test usually
 * calls start() to fill the database and restore the sign-in as a fresh launch would, awaits the
 * script with no pause, and reads the outcome from the controllers and the collected
 * notifications. Environment, database, controllers and notification stream are shared by the
 * process, so init() and cleanup() bring them back to a known state around each test.
 */
#include "app/force_logout_script.h"

#include "core/controller_registry.h"
#include "core/env.h"
#include "controllers/auth_controller.h"
#include "functions/notification_stream.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/show_notification.h"
#include "loopback_http_server.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

// The marker that init() puts into the environment; the tests use "marker-1" as one that differs
// from it.
const QString kConfigured = QStringLiteral("marker-2");

// All three parameters have the same type, so their order matters: record({}, email, userId)
// leaves the password date absent and sets the other two.
LoginLocalModel record(std::optional<QString> passchanged, std::optional<QString> email = {},
                       std::optional<QString> userId = {})
{
    LoginProfileGeneralLocalModel general;
    general.role = QStringLiteral("partner");
    general.passchanged = std::move(passchanged);
    general.email1 = std::move(email);
    general.userId = std::move(userId);
    LoginProfileLocalModel profile;
    profile.general = general;
    LoginLocalModel r;
    r.profile = profile;
    return r;
}

} // namespace

// The forced sign-out at start against a database in a temporary folder.
class TestForceLogoutScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void markerCases_data();
    void markerCases();
    void missingKeyChangesNothing();
    void passwordRenewal_data();
    void passwordRenewal();
    void prefill_data();
    void prefill();
    void noticeButtonSwitchesToSignIn();
    void refreshStartedBeforeTheSignOutIsDropped();

private:
    // Stores the record and the marker when given, then restarts: the controllers anew and the
    // stored sign-in restored.
    static void start(const std::optional<LoginLocalModel> &stored, const std::optional<QString> &marker);
    // The notifications published until a marker notification published now comes through.
    QList<NotificationModel> publishedSoFar();

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    // Environment text with every key but the marker. init() adds the marker to it, and loading it
    // alone produces the missing-key case.
    QByteArray m_env;
    LoopbackHttpServer m_server;
    QList<NotificationModel> m_published;
};

void TestForceLogoutScript::initTestCase()
{
    // Set before a controller or the database is used, so that configuration paths taken from this
    // variable lie in the temporary folder.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // Collected after the endpoints have been pointed at the loopback server, so that each reload
    // from m_env keeps those addresses.
    for (const QString &key : Env::keys())
        if (key != QLatin1String(ForceLogoutScript::markerKey))
            m_env += (key + QLatin1Char('=') + Env::value(key) + QLatin1Char('\n')).toUtf8();
    m_data.open();
}

void TestForceLogoutScript::init()
{
    // Loading replaces the earlier values, so the marker is back even after a test that removed
    // it.
    Env::loadFromText(m_env + ForceLogoutScript::markerKey + '=' + kConfigured.toUtf8() + '\n');
    // Reset before subscribing: a subscription left over from the previous test would append each
    // notice twice and spoil the counts.
    NotificationStream::instance().reset();
    m_published.clear();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) { m_published.append(n); });
}

void TestForceLogoutScript::cleanup()
{
    // A hook may hold references to locals of the test that has just ended, so it must not survive
    // it.
    ForceLogoutScript::setHooks({});
    // Dropped before the collections are emptied, so that no controller of the finished test is
    // left to write its state back.
    ControllerRegistry::clear();
    TemporaryDatabase::settle();
    // Sign-in record and settings go together, so the next test begins signed out and without a
    // marker.
    AppDatabase::instance()->writeTxn([] {
        AppDatabase::instance()->collection<LoginLocalModel>().clear();
        AppDatabase::instance()->collection<SettingsLocalModel>().clear();
    });
}

// An absent argument leaves the database as it is rather than deleting anything, so
// start(std::nullopt, std::nullopt) is a plain restart on what was stored before.
void TestForceLogoutScript::start(const std::optional<LoginLocalModel> &stored, const std::optional<QString> &marker)
{
    if (stored)
        await(AuthController::instance().updateLoginModel(*stored));
    if (marker)
        await(SettingsController::instance().setForceLogoutId(*marker));
    // Throws away the state held in memory, so that what autoLogin() restores can only come from
    // the database.
    ControllerRegistry::clear();
    await(AuthController::instance().autoLogin());
}

// That no notice was sent cannot be waited for directly. A probe is published from the event loop
// instead, and once it has arrived the notices published before it are taken to be in the list.
QList<NotificationModel> TestForceLogoutScript::publishedSoFar()
{
    const NotificationModel probe(NotificationType::success, {.body = QStringLiteral("probe")});
    QTimer::singleShot(0, this, [probe] { showNotification(probe); });
    // QTRY_VERIFY leaves its function with a plain return on failure, which a function returning a
    // list does not allow; the lambda gives it a void one. After such a failure the method still
    // goes on and returns what has arrived.
    [&] { QTRY_VERIFY(m_published.contains(probe)); }();
    QList<NotificationModel> before = m_published;
    before.removeAll(probe);
    return before;
}

void TestForceLogoutScript::markerCases_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<std::optional<QString>>("marker");
    QTest::addColumn<bool>("signedOut");

    const std::optional<QString> none;
    QTest::newRow("signed in, marker current") << true << std::optional<QString>(kConfigured) << false;
    QTest::newRow("signed in, marker old") << true << std::optional<QString>("marker-1") << true;
    // A missing marker counts as an outdated one.
    QTest::newRow("signed in, no marker") << true << none << true;
    QTest::newRow("signed out, marker current") << false << std::optional<QString>(kConfigured) << false;
    // Storing the new marker here keeps a later sign-in from being undone at the next start.
    QTest::newRow("signed out, marker old") << false << std::optional<QString>("marker-1") << false;
    QTest::newRow("signed out, no marker") << false << none << false;
}

// For "signed in, marker old" the sign-in is restored first, wouldSignOut() says true, the script
// then signs out, replaces marker-1 with marker-2 and sends one info notice. The second start
// finds no record and a current marker, so nothing more happens.
void TestForceLogoutScript::markerCases()
{
    QFETCH(bool, signedIn);
    QFETCH(std::optional<QString>, marker);
    QFETCH(bool, signedOut);

    // An old password: the notice follows the forced sign-out, and only it.
    start(signedIn ? std::optional(record(QStringLiteral("2020-05-01"))) : std::nullopt, marker);
    QCOMPARE(AuthController::instance().isLoggedIn(), signedIn);
    // Told beforehand, as the start-up asks before it builds the window during the pause.
    QCOMPARE(ForceLogoutScript::wouldSignOut(), signedOut);
    await(forceLogoutAndForgetPasswordScript(std::chrono::milliseconds(0)));

    auto &auth = AuthController::instance();
    QCOMPARE(auth.isLoggedIn(), signedIn && !signedOut);
    // Holds for all rows, including those where nobody was signed in or the marker was already
    // current.
    QCOMPARE(SettingsController::instance().getForceLogoutId(), std::optional<QString>(kConfigured));
    const auto notices = publishedSoFar();
    QCOMPARE(notices.size(), signedOut ? 1 : 0);
    if (signedOut)
        QCOMPARE(notices.first().type(), NotificationType::info);

    // Next start: the record is gone for good, and nobody is signed out a second time.
    start(std::nullopt, std::nullopt);
    QCOMPARE(AuthController::instance().isLoggedIn(), signedIn && !signedOut);
    await(forceLogoutAndForgetPasswordScript(std::chrono::milliseconds(0)));
    QCOMPARE(AuthController::instance().isLoggedIn(), signedIn && !signedOut);
}

void TestForceLogoutScript::missingKeyChangesNothing()
{
    start(record({}), QStringLiteral("marker-1"));
    // Loaded after start(), so only the rule itself meets the missing key.
    Env::loadFromText(m_env);
    // Nothing can be foretold without the marker: the window waits for the rule.
    QVERIFY(ForceLogoutScript::wouldSignOut());
    // The script has to fail before it touches anything: the checks below want the sign-in kept
    // and the old marker unchanged.
    QVERIFY(TestSupport::failureOf(forceLogoutAndForgetPasswordScript(std::chrono::milliseconds(0))));
    QVERIFY(AuthController::instance().isLoggedIn());
    QCOMPARE(SettingsController::instance().getForceLogoutId(), std::optional<QString>("marker-1"));
}

// The limit is midnight at the start of 2025-01-09, and only earlier moments are due:
// 2025-01-08T23:59:59 is, 2025-01-09T00:00:00 is not. A date without a time counts as its
// midnight. An absent, empty or unreadable date is treated as due.
void TestForceLogoutScript::passwordRenewal_data()
{
    QTest::addColumn<std::optional<QString>>("passchanged");
    QTest::addColumn<bool>("due");
    QTest::newRow("policy day without time") << std::optional<QString>("2025-01-09") << false;
    QTest::newRow("policy midnight") << std::optional<QString>("2025-01-09T00:00:00") << false;
    QTest::newRow("one second before") << std::optional<QString>("2025-01-08T23:59:59") << true;
    QTest::newRow("space separator, before") << std::optional<QString>("2025-01-08 23:59:59") << true;
    QTest::newRow("later") << std::optional<QString>("2025-03-02T10:00:00") << false;
    QTest::newRow("absent") << std::optional<QString>() << true;
    QTest::newRow("unreadable") << std::optional<QString>("yesterday") << true;
    QTest::newRow("empty") << std::optional<QString>("") << true;
}

void TestForceLogoutScript::passwordRenewal()
{
    QFETCH(std::optional<QString>, passchanged);
    QFETCH(bool, due);
    QCOMPARE(ForceLogoutScript::isPasswordRenewalDue(passchanged), due);
}

// The e-mail goes before the user id, both are trimmed, and one made of blanks counts as absent: "
// " with " u7 " gives "u7". With neither the result is empty.
void TestForceLogoutScript::prefill_data()
{
    QTest::addColumn<std::optional<QString>>("email");
    QTest::addColumn<std::optional<QString>>("userId");
    QTest::addColumn<QString>("prefill");
    QTest::newRow("e-mail trimmed") << std::optional<QString>(" a@b.test ") << std::optional<QString>("42")
                                    << "a@b.test";
    QTest::newRow("blank e-mail, user id") << std::optional<QString>("   ") << std::optional<QString>(" u7 ") << "u7";
    QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>(" ") << "";
}

void TestForceLogoutScript::prefill()
{
    QFETCH(std::optional<QString>, email);
    QFETCH(std::optional<QString>, userId);
    QFETCH(QString, prefill);
    QCOMPARE(ForceLogoutScript::passwordPrefill(record({}, email, userId)), prefill);
    // Without a record there is nothing to offer, and the call must cope with that.
    QCOMPARE(ForceLogoutScript::passwordPrefill(std::nullopt), QString());
}

void TestForceLogoutScript::noticeButtonSwitchesToSignIn()
{
    // With no marker the sign-out is forced, and the password date lies before the limit, so the
    // notice appears. The blank before the address shows later that the prefill was trimmed.
    start(record(QStringLiteral("2024-12-31T08:00:00"), QStringLiteral(" p@demo.test")), std::nullopt);
    QStringList opened;
    // Stands in for the dialog and records each prefill it would have been opened with.
    ForceLogoutScript::setHooks({.openPasswordDialog = [&](const QString &prefill) { opened << prefill; }});
    await(forceLogoutAndForgetPasswordScript(std::chrono::milliseconds(0)));
    const auto notices = publishedSoFar();
    QCOMPARE(notices.size(), 1);
    const NotificationModel &notice = notices.first();
    QVERIFY(!notice.title());
    // The notice keeps the standard duration of its type instead of setting its own.
    QCOMPARE(notice.duration(), NotificationModel(NotificationType::info).duration());
    QCOMPARE(*notice.body(),
             QStringLiteral("VANTORIX has updated terms & security. We would like you to change your password for "
                            "better security. \n\nIgnore if you have already changed the password from another "
                            "VANTORIX platform."));
    QCOMPARE(notice.buttons()->size(), 1);
    QCOMPARE(notice.buttons()->first().label, QStringLiteral("Change Password"));
    QVERIFY(notice.isPrimaryButton(0));

    auto &root = RootController::instance();
    // Makes the later comparison meaningful: the switch to the sign-in section must come from the
    // button.
    QVERIFY(root.sideBarEnum() != SideBarEnum::login);
    notice.buttons()->first().onPressed(notice);
    QVERIFY(opened.isEmpty()); // deferred
    // The record is already gone by the time the button is pressed, so the address must have been
    // taken from it before the sign-out.
    QTRY_COMPARE(opened, QStringList{"p@demo.test"});
    QCOMPARE(root.sideBarEnum(), SideBarEnum::login);

    // Already on the sign-in section: the dialog opens, the section stays.
    notice.buttons()->first().onPressed(notice);
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(root.sideBarEnum(), SideBarEnum::login);
}

void TestForceLogoutScript::refreshStartedBeforeTheSignOutIsDropped()
{
    start(record(QStringLiteral("2025-02-01")), QStringLiteral("marker-1"));
    // Lives outside the server callback because the script starts there but finishes later;
    // destroying the task with the callback would lose the means to await it.
    std::optional<QCoro::Task<void>> script;
    // The forced sign-out happens while the refresh's reply is on its way.
    m_server.setFallback([&](const LoopbackRequest &) {
        // The callback may run for several requests, but the sign-out must start only once.
        if (!script)
            script.emplace(forceLogoutAndForgetPasswordScript(std::chrono::milliseconds(0)));
        // A refresh reply of the sign-in reply's shape, arriving after the sign-out.
        return LoopbackResponse::json(R"({"status":"1","message":"Login Successful","device_token":"renewed",
            "profile":{"general":{"role":"partner","partner_id":"2001"},"user":{},"logged_in":true}})");
    });
    AuthSessionUpdateParamsModel params{QStringLiteral("partner"), QStringLiteral("2001"), QString()};
    // Returns after the reply has been handled, and by then the callback has started the sign-out,
    // so the reply belongs to a session that is being ended.
    await(AuthController::instance().updateSession(params));
    // Removed while the local it refers to still exists.
    m_server.setFallback({});
    // Proves that the refresh really reached the server; otherwise the checks below would say
    // nothing about a late reply.
    QVERIFY(script);
    // The sign-out has to be complete before the state is examined.
    await(std::move(*script));

    QVERIFY(!AuthController::instance().isLoggedIn());
    QVERIFY(!AuthController::instance().loginModel());
    // The checks above cover memory; this restart shows that the late reply was not written to the
    // database either, from where it would sign the user in again.
    start(std::nullopt, std::nullopt);
    QVERIFY(!AuthController::instance().isLoggedIn());
}

QTEST_GUILESS_MAIN(TestForceLogoutScript)
#include "test_force_logout_script.moc"
