/*
 * Signs demo accounts in to a sample back-end process and loads their notifications through real
 * controllers. Each load depends on the session AuthController has set up at that moment, so the
 * order is sign in, create a controller, load, and sign out before changing accounts. Fresh
 * controllers stand for later visits and show what the back-end and the store remember.
 */
#include "core/controller_registry.h"
#include "controllers/auth_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/store/app_database.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

QCoro::Task<void> signIn(const QString &email, const QString &password)
{
    AuthLoginParamsModel params;
    params.email = email;
    params.password = password;
    return AuthController::instance().login(params);
}

QStringList titles(const NotificationsController &controller)
{
    QStringList out;
    for (const auto &m : controller.notifications())
        out << m.title().value_or(QString());
    return out;
}

// Sets both waits to zero before the first load, so the awaited calls finish without pauses.
std::unique_ptr<NotificationsController> quickController()
{
    auto controller = std::make_unique<NotificationsController>();
    controller->settleDelay = controller->publishGap = std::chrono::milliseconds(0);
    return controller;
}

} // namespace

// Server notifications of the demo accounts, end to end through the signed-in session.
class TestNotificationsSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void eachAccountSeesItsOwnAndMarkedOnesStayRead();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestNotificationsSampleBackend::initTestCase()
{
    // Set before the back-end starts and the database opens, so that on Linux configuration is
    // written to the temporary folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
}

// Runs even when a test stopped at a failed check, so no session or registered controller outlives
// it.
void TestNotificationsSampleBackend::cleanup()
{
    await(AuthController::instance().signOut());
    ControllerRegistry::clear();
}

void TestNotificationsSampleBackend::eachAccountSeesItsOwnAndMarkedOnesStayRead()
{
    await(signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    auto first = quickController();
    await(first->loadNotifications());
    QCOMPARE(titles(*first), (QStringList{"Order shipped", "Customers about to be released", "Welcome"}));

    // Copied before the mark, which removes this entry from the controller's list.
    const NotificationModel welcome = first->notifications().last();
    const Session user = Session::current();
    QVERIFY(user.isSignedIn());
    QCOMPARE(user.userId, QStringLiteral("200"));
    QVERIFY(!user.token.isEmpty());
    await(first->markAsSeen({*welcome.localId()}, {*welcome.notificationId()}));
    QCOMPARE(first->notifications().size(), 2);

    // The back-end keeps it read: a later load does not bring it back.
    auto later = quickController();
    await(later->loadNotifications());
    QCOMPARE(titles(*later), (QStringList{"Order shipped", "Customers about to be released"}));

    // The account changes within one test, so the sign-out cannot wait for cleanup(). The second
    // account must then see its own single entry and none of the partner's.
    await(AuthController::instance().signOut());
    await(signIn(QStringLiteral("team@demo.vantorix.test"), QStringLiteral("Team#2025")));
    auto team = quickController();
    await(team->loadNotifications());
    QCOMPARE(titles(*team), QStringList{"Quote reminder"});
}

QTEST_MAIN(TestNotificationsSampleBackend)
#include "test_notifications_sample_backend.moc"
