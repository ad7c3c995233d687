#include "app/app_main.h"
#include "controllers/app_update_controller.h"

#include "core/app_workers.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "app/force_logout_script.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/subscription_ws_controller.h"
#include "data/store/app_database.h"
#include "sample_backend_process.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

// The guarded start-up steps, as far as their order shows from outside.
class TestAppMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void failureEndsTheGuardedSteps();
    void stepsRunInTheirOrder();
    void fixedPauseLastsItsLength();
    void fixedPauseEndsWhileTheSharedWorkersAreBusy();

private:
    QTemporaryDir m_root;
    SampleBackendProcess m_backend;
    QByteArray m_env;
};

void TestAppMain::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    for (const QString &key : Env::keys())
        m_env += (key + QLatin1Char('=') + Env::value(key) + QLatin1Char('\n')).toUtf8();
    AppController::pauses() =
        SyncPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
}

void TestAppMain::failureEndsTheGuardedSteps()
{
    // No application-support folder: nothing after it runs, the controllers stay uncreated.
    await(AppMain::runGuardedSteps(QString(), m_root.filePath(QStringLiteral("work"))));
    QVERIFY(LocalDataFolder::externalDirPath().isEmpty());
    QVERIFY(!ControllerRegistry::isRegistered<AuthController>());
    QVERIFY(!ControllerRegistry::isRegistered<GalleryController>());
    QVERIFY(!ControllerRegistry::isRegistered<AppController>());
    QVERIFY_THROWS_EXCEPTION(std::exception, AppDatabase::instance());
}

void TestAppMain::stepsRunInTheirOrder()
{
    const QString working = m_root.filePath(QStringLiteral("apps/desk"));
    QVERIFY(QDir().mkpath(working));
    // What may be made during the pause runs after the controllers exist and before the rule
    // stores its marker (nobody is signed in: the rule changes nothing the window shows).
    bool madeInThePause = false;
    bool controllersThen = false;
    bool markerThen = true;
    await(AppMain::runGuardedSteps(m_root.filePath(QStringLiteral("support")), working, [&] {
        madeInThePause = true;
        controllersThen = ControllerRegistry::isRegistered<SubscriptionWsController>();
        markerThen = SettingsController::instance().getForceLogoutId().has_value();
    }));
    QVERIFY(madeInThePause);
    QVERIFY(controllersThen);
    QVERIFY(!markerThen);
    // The first run goes to the sample back-end.
    Env::loadFromText(m_env);

    QCOMPARE(LocalDataFolder::externalDirPath(), m_root.filePath(QStringLiteral("apps/.vantorix_data")));
    QVERIFY(AppDatabase::instance());
    QStringList order;
    ControllerRegistry::forEach([&](Controller &c) { order << QString::fromLatin1(c.metaObject()->className()); });
    const QStringList expected{
        "AppController",      "AuthController",          "AppRecentHistoryController", "InternetConnectionController",
        "RootController",     "AppUpdateController",     "ProductsController",         "GalleryController",
        "SettingsController", "NotificationsController", "FiltersManagerController",   "SubscriptionWsController"};
    qsizetype last = -1;
    for (const QString &name : expected) {
        const qsizetype at = order.indexOf(name);
        QVERIFY2(at > last, qPrintable(name + QLatin1String(" out of order in ") + order.join(QLatin1String(", "))));
        last = at;
    }
    // The forced sign-out rule ran: nobody was signed in, so only the marker was stored.
    QCOMPARE(SettingsController::instance().getForceLogoutId(),
             std::optional<QString>(Env::value(QString::fromLatin1(ForceLogoutScript::markerKey))));
    QVERIFY(!AuthController::instance().isLoggedIn());

    // The first synchronisation comes a little later, on its own, and runs to its end.
    auto &app = AppController::instance();
    QCOMPARE(app.syncStatus(), DataSyncingEnum::syncing);
    QVERIFY(!app.syncFuture);
    QTRY_VERIFY_WITH_TIMEOUT(app.syncFuture, 5000);
    auto run = app.syncFuture;
    TestSupport::failureOf(SharedTask::wait(run));
    QCOMPARE(app.syncStatus(), DataSyncingEnum::allDone);
    QVERIFY(!app.syncFuture);

    // The update check follows on its own a few seconds after start-up; the sample back-end
    // offers the app's own version.
    auto &updates = AppUpdateController::instance();
    QTRY_VERIFY_WITH_TIMEOUT(updates.latestVersion().has_value(), 10000);
    QCOMPARE(updates.updateState(), VTXAppUpdateEnum::upToDate);
}

// The start's pause lasts its length and never less, each time: a coarse timer ended it up to a
// twentieth early (or late).
void TestAppMain::fixedPauseLastsItsLength()
{
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer clock;
        clock.start();
        await(AppMain::fixedPause(AppMain::forceLogoutDelay));
        const qint64 waited = clock.elapsed();
        QVERIFY2(waited >= AppMain::forceLogoutDelay.count(),
                 qPrintable(QStringLiteral("round %1 ended after %2 ms").arg(round).arg(waited)));
    }
}

// The start's work in the pause (fonts, the logo) fills the app's workers: the pause neither
// waits for one of them nor takes one from that work.
void TestAppMain::fixedPauseEndsWhileTheSharedWorkersAreBusy()
{
    QThreadPool &shared = AppWorkers::pool();
    QSemaphore busy;
    QSemaphore started;
    for (int worker = 0; worker < shared.maxThreadCount(); ++worker)
        shared.start([&busy, &started] {
            started.release();
            busy.acquire();
        });
    QVERIFY(started.tryAcquire(shared.maxThreadCount(), 5000));
    // Let go in any case, so that a pause that waits for a shared worker fails here instead of
    // hanging.
    const int workers = shared.maxThreadCount();
    bool letGo = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, [&busy, &letGo, workers] {
        letGo = true;
        busy.release(workers);
    });
    deadline.start(2000);
    QElapsedTimer clock;
    clock.start();
    await(AppMain::fixedPause(AppMain::forceLogoutDelay));
    const qint64 waited = clock.elapsed();
    deadline.stop();
    const bool endedWhileBusy = !letGo;
    if (endedWhileBusy)
        busy.release(workers);
    shared.waitForDone();
    QVERIFY2(endedWhileBusy,
             qPrintable(QStringLiteral("the pause ended after %1 ms, once the workers were free").arg(waited)));
    QVERIFY(waited >= AppMain::forceLogoutDelay.count());
}

QTEST_GUILESS_MAIN(TestAppMain)
#include "test_app_main.moc"
