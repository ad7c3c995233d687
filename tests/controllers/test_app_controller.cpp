#include "controllers/app_controller.h"

#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "core/detached_task.h"
#include "controllers/auth_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "functions/notification_stream.h"
#include "l10n/app_localizations.h"
#include "presentations/gallery/gallery_section.h"
#include "presentations/my_price_list/my_price_list_section.h"
#include "presentations/root/bottom_bar/app_data_syncing_widget.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/repositories/remote/signed_in_request.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"
#include "loopback_http_server.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;
using S = DataSyncingEnum;

Q_DECLARE_METATYPE(DataSyncingEnum)

namespace {

QCoro::Task<void> failWith(std::exception_ptr failure)
{
    std::rethrow_exception(failure);
    co_return;
}

// A stage of a given length that notes its end, and fails when asked to.
QCoro::Task<void> loggedStage(QStringList *log, QString name, std::chrono::milliseconds length, bool fails = false)
{
    co_await QCoro::sleepFor(length);
    *log << name;
    if (fails)
        throw AppUnknownException(QStringLiteral("Refused"), 404, QString());
}

QCoro::Task<void> signInWait(QStringList *log)
{
    co_await AppController::instance().waitForRunningStages();
    *log << QStringLiteral("signed in");
}

const QList<S> kFullRun{S::fetchingData,      S::setupData,     S::checkingData, S::processingProducts,
                        S::processingGallery, S::loadLocalData, S::allDone};

} // namespace

// The synchronisation run against the sample back-end: its stages, texts, joining and failures.
class TestAppController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void plainRunSignedOut();
    void partnerPriceListFollowsThePermission_data();
    void partnerPriceListFollowsThePermission();
    void fullRunSignedInAsPartner();
    void changePollRunSkipsTheGallery();
    void secondRequestJoinsTheRunningOne();
    void failingStageSetsItsText_data();
    void failingStageSetsItsText();
    void damagedProductCollectionIsRepairedInPlace();
    void failedRunIsJoinedDuringItsPauseAndReachesTheHandler();
    void retryWaitsForTheRunningRun();
    void signInWaitsForEachRunningStage();
    void signInWaitPausesAfterAWaitedStage();
    void signInWaitEndsWithAFailedStage();

private:
    QList<NotificationModel> m_published;
    QList<S> m_statuses;
    std::unique_ptr<QPropertyNotifier> m_statusNotifier;
    TemporaryDatabase m_data;
    QTemporaryDir m_home;
    SampleBackendProcess m_backend;
    QByteArray m_env;
    LoopbackHttpServer m_server;
};

void TestAppController::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    QVERIFY(m_server.listen() != 0);
    for (const QString &key : Env::keys())
        m_env += (key + QLatin1Char('=') + Env::value(key) + QLatin1Char('\n')).toUtf8();
    m_data.openAsDataFolder();
    AppController::pauses() =
        SyncPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(300)};
    // The catalog's own pauses (after the list, each image, each guide section) are its own
    // tests' business; the full run here waits for none of them.
    ProductsController::pauses() =
        CatalogPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
}

void TestAppController::init()
{
    Env::loadFromText(m_env);
    NotificationStream::instance().reset();
    m_published.clear();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) { m_published.append(n); });
    m_statuses.clear();
    auto &app = AppController::instance();
    // The catalog's own stages are tested with the catalog; here they are left out, or replaced
    // where a case needs one.
    app.setCatalogStages(CatalogSyncStages());
    // The partner's price list and the gallery take part through their front doors' stages.
    app.addSectionStages(MyPriceListSection::syncStages());
    app.addSectionStages(GallerySection::syncStages());
    m_statusNotifier = std::make_unique<QPropertyNotifier>(
        app.bindableSyncStatus().addNotifier([this, &app] { m_statuses << app.syncStatus(); }));
}

void TestAppController::cleanup()
{
    m_statusNotifier.reset();
    // A run that a failed check left going ends before its controllers go.
    if (auto running = AppController::instance().syncFuture)
        TestSupport::failureOf(SharedTask::wait(running));
    if (AuthController::instance().isLoggedIn())
        await(AuthController::instance().signOut());
    ControllerRegistry::clear();
    TemporaryDatabase::settle();
    AppDatabase::instance()->writeTxn([] {
        auto db = AppDatabase::instance();
        db->collection<GalleryImageLocalModelV2>().clear();
        db->collection<GalleryVideoLocalModelV2>().clear();
        db->collection<PartnerProductLocalModel>().clear();
    });
    QDir(QDir(m_data.path()).filePath(QStringLiteral("gallery"))).removeRecursively();
    m_server.setFallback({});
}

// The fixture's two videos and the catalog's fourteen.
constexpr int kSampleVideos = 16;
// The sample partner's own price list: two products in dollars and one in dirhams.
constexpr int kSamplePartnerProducts = 40;

void TestAppController::plainRunSignedOut()
{
    auto &app = AppController::instance();
    QCOMPARE(app.syncStatus(), S::syncing);
    auto run = app.loadAndSyncAppData();
    QCOMPARE(app.syncFuture, run);
    QVERIFY(app.isSyncing());
    await(SharedTask::wait(run));

    QCOMPARE(m_statuses, kFullRun);
    QVERIFY(!app.isSyncing());
    QVERIFY(!app.syncFuture);
    QVERIFY(app.isFirstSyncDone());
    QVERIFY(app.syncErrorText().isEmpty());
    QTRY_VERIFY(!m_published.isEmpty());
    QCOMPARE(m_published.last().type(), NotificationType::success);
    QCOMPARE(m_published.last().body(), std::optional<QString>("Data Synced"));
    // Every stage was real: the gallery is stored and reloaded, its counters back at 0.
    QCOMPARE(GalleryController::instance().videosList().size(), kSampleVideos);
    QCOMPARE(GalleryController::instance().socialMediaList().size(), 2 + 9); // fixture's and generated
    QCOMPARE(GalleryController::instance().totalItems(), 0);
    QCOMPARE(app.progressValue(), -1.0);
}

void TestAppController::partnerPriceListFollowsThePermission_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("products");
    QTest::newRow("partner") << "partner@demo.vantorix.test"
                             << "Partner#2025" << kSamplePartnerProducts;
    QTest::newRow("partner's team member") << "team@demo.vantorix.test"
                                           << "Team#2025" << kSamplePartnerProducts;
    QTest::newRow("internal staff") << "staff@demo.vantorix.test"
                                    << "Staff#2025" << 0;
}

void TestAppController::partnerPriceListFollowsThePermission()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, products);
    AuthLoginParamsModel params{email, password};
    await(AuthController::instance().login(params));
    QVERIFY(AuthController::instance().isLoggedIn());

    // A product the partner panel no longer lists is removed by the run's check.
    PartnerProductLocalModel stale;
    stale.modelId = QStringLiteral("4999");
    stale.partcode = QStringLiteral("OLD-1");
    AppDatabase::instance()->writeTxn(
        [&] { AppDatabase::instance()->collection<PartnerProductLocalModel>().put(stale); });

    auto &app = AppController::instance();
    await(app.syncOrJoin());
    QCOMPARE(m_statuses, kFullRun);
    const qint64 storedCount = AppDatabase::instance()->collection<PartnerProductLocalModel>().count();
    if (!products) {
        // Not touched without the permission.
        QVERIFY(!ControllerRegistry::isRegistered<MyPriceListController>());
        QCOMPARE(storedCount, qint64(1));
    } else {
        const auto map = MyPriceListController::instance().products();
        QCOMPARE(map.size(), products);
        QCOMPARE(storedCount, qint64(products));
        QCOMPARE(map.first().second.partcode, QStringLiteral("VS-2024P"));
        QCOMPARE(map.first().second.country, std::optional<QString>("AE")); // sent with the profile's ISO code
    }
}

void TestAppController::fullRunSignedInAsPartner()
{
    AuthLoginParamsModel params{QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")};
    await(AuthController::instance().login(params));
    QVERIFY(AuthController::instance().isLoggedIn());
    auto &app = AppController::instance();
    // The catalog controller's own stages, with the product request's arguments noted.
    CatalogSyncStages stages = AppController::catalogControllerStages();
    QStringList fetchedFor;
    stages.fetch = [&fetchedFor, fetch = stages.fetch](QString partnerId, QString role) {
        const bool token = !SignedInRequest::tokenHeaders().isEmpty();
        fetchedFor << partnerId << role << (token ? QStringLiteral("token") : QStringLiteral("no token"));
        return fetch(partnerId, role);
    };
    app.setCatalogStages(stages);

    await(app.syncOrJoin());
    QCOMPARE(fetchedFor, (QStringList{"2001", "partner", "token"}));
    QCOMPARE(m_statuses, kFullRun);
    QVERIFY(app.syncErrorText().isEmpty());
    QVERIFY(app.isFirstSyncDone());
    QTRY_VERIFY(std::any_of(m_published.cbegin(), m_published.cend(), [](const NotificationModel &n) {
        return n.type() == NotificationType::success && n.body() == std::optional<QString>("Data Synced");
    }));
    // The catalog was fetched with the partner's role and stored; the partner's own list and
    // the gallery were filled by the same run.
    const qint64 stored = AppDatabase::instance()->collection<ProductLocalModelV2>().count();
    QVERIFY(stored > 0);
    QCOMPARE(qint64(ProductsController::instance().products().size()), stored);
    QCOMPARE(MyPriceListController::instance().products().size(), kSamplePartnerProducts);
    QCOMPARE(GalleryController::instance().videosList().size(), kSampleVideos);
    QVERIFY(!GalleryController::instance().socialMediaList().isEmpty());
}

void TestAppController::changePollRunSkipsTheGallery()
{
    auto &app = AppController::instance();
    await(SharedTask::wait(app.loadAndSyncAppData(false, true)));
    QCOMPARE(m_statuses, (QList<S>{S::fetchingData, S::checkingData, S::setupData, S::processingProducts,
                                   S::loadLocalData, S::allDone}));
    QVERIFY(!app.sectionsProcessed);
    QVERIFY(!app.isFirstSyncDone());
    QVERIFY(GalleryController::instance().videosList().isEmpty());
}

void TestAppController::secondRequestJoinsTheRunningOne()
{
    auto &app = AppController::instance();
    int fetches = 0;
    CatalogSyncStages stages;
    stages.fetch = [&](QString, QString) {
        ++fetches;
        return GalleryController::instance().loadGallery();
    };
    app.setCatalogStages(stages);
    auto first = app.syncOrJoin(true);
    QVERIFY(app.syncFuture);
    auto second = app.syncOrJoin(false);
    await(std::move(second));
    await(std::move(first));
    QCOMPARE(fetches, 1);
    QCOMPARE(m_statuses, kFullRun);
}

void TestAppController::failingStageSetsItsText_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<bool>("serverFailure");
    QTest::addColumn<QString>("text");
    QTest::newRow("fetch") << "fetch" << true << "Server Error";
    QTest::newRow("set-up, server") << "setup" << true << "Server Error";
    QTest::newRow("set-up, local") << "setup" << false << "Database Error";
    QTest::newRow("check") << "check" << false << "Database Error";
    QTest::newRow("process") << "process" << true << "Processing Error";
    QTest::newRow("reload") << "load" << false << "Error";
}

void TestAppController::failingStageSetsItsText()
{
    QFETCH(QString, stage);
    QFETCH(bool, serverFailure);
    QFETCH(QString, text);
    auto &app = AppController::instance();
    const std::exception_ptr failure =
        serverFailure ? std::make_exception_ptr(AppUnknownException(QStringLiteral("Refused"), 404, QString()))
                      : std::make_exception_ptr(ObjectStoreError(QStringLiteral("disk full")));
    auto fail = [failure] { return failWith(failure); };
    int loads = 0;
    CatalogSyncStages stages;
    if (stage == QLatin1String("fetch"))
        stages.fetch = [fail](QString, QString) { return fail(); };
    if (stage == QLatin1String("setup"))
        stages.setup = [fail](bool) { return fail(); };
    if (stage == QLatin1String("check"))
        stages.crossCheck = fail;
    if (stage == QLatin1String("process"))
        stages.process = [fail](bool, bool) { return fail(); };
    // The reload fails at the run's end only, so the recovery's own reload succeeds.
    if (stage == QLatin1String("load"))
        stages.load = [&loads, fail]() -> QCoro::Task<void> {
            return ++loads == 2 ? fail() : GalleryController::instance().loadGallery();
        };
    app.setCatalogStages(stages);
    // Left from an earlier run, unlike this run's.
    app.setSyncFailure(text == QLatin1String("Processing Error") ? AppController::SyncFailure::general
                                                                 : AppController::SyncFailure::processing);

    const std::exception_ptr got = TestSupport::failureOf(app.syncOrJoin());
    QVERIFY(got);
    QCOMPARE(app.syncStatus(), S::error);
    QCOMPARE(app.syncErrorText(), text);
    QVERIFY(!app.isSyncing());
    QVERIFY(!app.syncFuture);
    QVERIFY(!app.isFirstSyncDone());
    // The failure shown before the language changes reads in the new language at once, and in
    // the first one again when it comes back.
    AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
    const QString arabic = app.syncErrorText();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    QVERIFY2(!arabic.isEmpty() && arabic != text, qPrintable(arabic));
    QCOMPARE(app.syncErrorText(), text);
}

void TestAppController::damagedProductCollectionIsRepairedInPlace()
{
    auto &app = AppController::instance();
    QStringList calls;
    CatalogSyncStages stages;
    stages.setup = [&](bool) {
        calls << "setup";
        return failWith(
            std::make_exception_ptr(ObjectStoreError(QStringLiteral("malformed"), ObjectStoreError::Kind::Corrupted)));
    };
    stages.clearAll = [&] {
        calls << "clearAll";
        return GalleryController::instance().loadGallery();
    };
    stages.saveAll = [&] {
        calls << "saveAll";
        return GalleryController::instance().loadGallery();
    };
    app.setCatalogStages(stages);
    await(app.syncOrJoin());
    QCOMPARE(calls, (QStringList{"setup", "clearAll", "saveAll"}));
    QCOMPARE(m_statuses, kFullRun);
    // The gallery was still set up after the repair.
    QCOMPARE(GalleryController::instance().videosList().size(), kSampleVideos);
}

void TestAppController::failedRunIsJoinedDuringItsPauseAndReachesTheHandler()
{
    TestSupport::setEnvValue(QStringLiteral("GALLERY_API_URL"), m_server.url(QStringLiteral("/api/gallery")));
    int galleryCalls = 0;
    m_server.setFallback([&](const LoopbackRequest &) {
        ++galleryCalls;
        return LoopbackResponse::json(R"({"message":"Maintenance"})", 503);
    });
    auto &app = AppController::instance();
    // The bottom bar's "Sync".
    launchDetached(AppDataSyncingWidget::runAction(false), QStringLiteral("test"), QStringLiteral("sync"));
    QTRY_COMPARE(app.syncStatus(), S::error);
    QCOMPARE(app.syncErrorText(), QStringLiteral("Server Error"));
    // Still in the failed run's pause: a second request joins it and gets the same failure.
    QVERIFY(app.syncFuture);
    QVERIFY(!app.isSyncing());
    const std::exception_ptr joined = TestSupport::failureOf(app.syncOrJoin());
    QVERIFY(TestSupport::as<AppUnknownException>(joined));
    QCOMPARE(galleryCalls, 1);
    // The bar's own request handed its failure to the global handler.
    QTRY_VERIFY(std::any_of(m_published.cbegin(), m_published.cend(), [](const NotificationModel &n) {
        return n.type() == NotificationType::info && n.body()->startsWith(QLatin1String("App ran into Error"));
    }));
    QVERIFY(!app.syncFuture);
    // The next run clears the text once it gets going.
    Env::loadFromText(m_env);
    await(app.syncOrJoin());
    QVERIFY(app.syncErrorText().isEmpty());
    QCOMPARE(app.syncStatus(), S::allDone);
}

void TestAppController::signInWaitsForEachRunningStage()
{
    // A run for changed data checks before it sets up: the wait takes the fetch, a pause, the
    // check, a pause and then the set-up that started meanwhile.
    auto &app = AppController::instance();
    const SyncPauses saved = AppController::pauses();
    AppController::pauses().afterWaitedStage = std::chrono::milliseconds(100);
    QStringList log;
    CatalogSyncStages stages;
    stages.fetch = [&log](QString, QString) { return loggedStage(&log, "fetch", std::chrono::milliseconds(300)); };
    stages.crossCheck = [&log] { return loggedStage(&log, "check", std::chrono::milliseconds(300)); };
    stages.setup = [&log](bool) { return loggedStage(&log, "set-up", std::chrono::milliseconds(300)); };
    app.setCatalogStages(stages);
    const auto run = app.loadAndSyncAppData(false, true);
    QTRY_VERIFY(app.fetchDataFuture);
    await(signInWait(&log));
    await(SharedTask::wait(run));
    AppController::pauses() = saved;
    QCOMPARE(log, (QStringList{"fetch", "check", "set-up", "signed in"}));
}

void TestAppController::signInWaitPausesAfterAWaitedStage()
{
    // Short stages: by the end of the pause after the fetch, the set-up and the check are over.
    auto &app = AppController::instance();
    const SyncPauses saved = AppController::pauses();
    AppController::pauses().afterWaitedStage = std::chrono::milliseconds(400);
    QStringList log;
    CatalogSyncStages stages;
    stages.fetch = [&log](QString, QString) { return loggedStage(&log, "fetch", std::chrono::milliseconds(100)); };
    stages.setup = [&log](bool) { return loggedStage(&log, "set-up", std::chrono::milliseconds(50)); };
    stages.crossCheck = [&log] { return loggedStage(&log, "check", std::chrono::milliseconds(50)); };
    app.setCatalogStages(stages);
    const auto run = app.loadAndSyncAppData();
    QTRY_VERIFY(app.fetchDataFuture);
    QElapsedTimer clock;
    clock.start();
    await(signInWait(&log));
    const qint64 waited = clock.elapsed();
    await(SharedTask::wait(run));
    AppController::pauses() = saved;
    QCOMPARE(log.last(), QStringLiteral("signed in"));
    QVERIFY2(waited >= 350, qPrintable(QString::number(waited)));
}

void TestAppController::signInWaitEndsWithAFailedStage()
{
    auto &app = AppController::instance();
    const SyncPauses saved = AppController::pauses();
    AppController::pauses().afterWaitedStage = std::chrono::milliseconds(5000);
    QStringList log;
    CatalogSyncStages stages;
    stages.fetch = [&log](QString, QString) {
        return loggedStage(&log, "fetch", std::chrono::milliseconds(300), true);
    };
    app.setCatalogStages(stages);
    const auto run = app.loadAndSyncAppData();
    QTRY_VERIFY(app.fetchDataFuture);
    QElapsedTimer clock;
    clock.start();
    await(signInWait(&log));
    const qint64 waited = clock.elapsed();
    TestSupport::failureOf(SharedTask::wait(run));
    AppController::pauses() = saved;
    QCOMPARE(log, (QStringList{"fetch", "signed in"}));
    QVERIFY2(waited < 5000, qPrintable(QString::number(waited))); // no pause after a failed stage
}

void TestAppController::retryWaitsForTheRunningRun()
{
    auto &app = AppController::instance();
    auto running = app.loadAndSyncAppData();
    AppDatabase::setCorruptionSeen(true);
    QElapsedTimer clock;
    clock.start();
    auto retry = app.repairAndSync();
    QVERIFY(AppDatabase::corruptionSeen()); // not while the run writes
    await(SharedTask::wait(running));
    QVERIFY(AppDatabase::corruptionSeen()); // nor at once after it: 250 ms first
    QTRY_VERIFY(!AppDatabase::corruptionSeen());
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
    const qsizetype doneBefore = m_statuses.count(S::allDone);
    await(std::move(retry));
    // The run of its own starts 250 ms after the repair.
    QVERIFY2(clock.elapsed() >= 500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_statuses.count(S::allDone), doneBefore + 1);
    QVERIFY(running->isFinished());
    QVERIFY(!AppDatabase::corruptionSeen());
    // The retry started a run of its own after the first one ended.
    QCOMPARE(m_statuses.count(S::allDone), 2);
}

QTEST_GUILESS_MAIN(TestAppController)
#include "test_app_controller.moc"
