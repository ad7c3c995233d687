// The catalog synchronisation when the process dies or the store fills: a child process syncing
// against the sample back-end is killed at several points, and a sync runs into a store that is
// full. What was committed stays, nothing half-written counts as saved, and the next sync ends
// with the whole catalog.
#include "controllers/app_controller.h"
#include "controllers/products_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/recent_history_local_model.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using TestSupport::await;

namespace {

constexpr int killedCatalogSize = 80;
constexpr const char *childDataVariable = "VTX_SYNC_CHILD_DATA";
constexpr const char *childEnvVariable = "VTX_SYNC_CHILD_ENV";

void syncOnce(bool force)
{
    await(SharedTask::wait(AppController::instance().loadAndSyncAppData(force)));
}

// The child: syncs the catalog into the folder, again and again, saying when each run starts
// and ends, until it is killed.
[[noreturn]] void runSyncingChild()
{
    Env::loadFromText(qgetenv(childEnvVariable));
    const QString folder = qEnvironmentVariable(childDataVariable);
    LocalDataFolder::setExternalDirPath(folder);
    AppDatabase::load(folder);
    ProductsController::pauses() =
        CatalogPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    AppController::pauses() =
        SyncPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    for (bool force = false;; force = true) {
        std::printf("syncing\n");
        std::fflush(stdout);
        syncOnce(force);
        std::printf("synced\n");
        std::fflush(stdout);
    }
}

// A stored product names where its picture goes before the picture is fetched; a picture
// that is there must be whole, never the part of a download that was cut off.
QStringList productsWithHalfWrittenPictures(const QList<ProductLocalModelV2> &products)
{
    QStringList broken;
    for (const ProductLocalModelV2 &product : products) {
        if (product.savedImagePath && QFileInfo::exists(*product.savedImagePath)
            && QImage(*product.savedImagePath).isNull())
            broken.append(product.modelId);
    }
    return broken;
}

// After a finished sync every product's picture is there and whole.
QStringList productsWithoutTheirPicture(const QList<ProductLocalModelV2> &products)
{
    QStringList missing;
    for (const ProductLocalModelV2 &product : products) {
        if (!product.savedImagePath || QImage(*product.savedImagePath).isNull())
            missing.append(product.modelId);
    }
    return missing;
}

RecentHistoryLocalModel filler(int entries)
{
    RecentHistoryLocalModel record;
    for (int i = 0; i < entries; ++i)
        record.quotedCustomers.append(
            {QDateTime::currentDateTime(), QString::number(i), QString(200, QLatin1Char('c'))});
    return record;
}

} // namespace

class TestCatalogSyncKilled final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void killedSyncKeepsWhatWasCommitted_data();
    void killedSyncKeepsWhatWasCommitted();
    void fullStoreFailsTheBatchAndKeepsEarlierRecords();

private:
    SampleBackendAppScope m_start;
    SampleBackendProcess m_backend;
    QByteArray m_env;
};

void TestCatalogSyncKilled::initTestCase()
{
    if (qEnvironmentVariableIsSet(childDataVariable))
        runSyncingChild();
    QVERIFY(m_start.start(killedCatalogSize));
    // The fixture's own store stays closed: each case opens one in a folder of its own.
    m_start.finish();
    QVERIFY(m_backend.start());
    for (const QString &key : Env::keys())
        m_env += (key + QLatin1Char('=') + Env::value(key) + QLatin1Char('\n')).toUtf8();
}

void TestCatalogSyncKilled::cleanup()
{
    if (auto running = AppController::instance().syncFuture)
        TestSupport::failureOf(SharedTask::wait(running));
    ControllerRegistry::clear();
    if (const auto store = ObjectStore::instance(QString::fromLatin1(AppDatabase::instanceName)))
        store->close();
    AppDatabase::setCorruptionSeen(false);
}

void TestCatalogSyncKilled::killedSyncKeepsWhatWasCommitted_data()
{
    QTest::addColumn<int>("runsFinished");
    QTest::addColumn<int>("killAfterMs");
    QTest::newRow("as the first run starts") << 0 << 0;
    QTest::newRow("early in the first run") << 0 << 150;
    QTest::newRow("in the first run") << 0 << 500;
    QTest::newRow("late in the first run") << 0 << 1200;
    QTest::newRow("in a later run") << 1 << 300;
}

void TestCatalogSyncKilled::killedSyncKeepsWhatWasCommitted()
{
    QFETCH(int, runsFinished);
    QFETCH(int, killAfterMs);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childDataVariable), folder.path());
    environment.insert(QString::fromLatin1(childEnvVariable), QString::fromUtf8(m_env));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Any case name will do: the child never gets past the set-up.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("fullStoreFailsTheBatchAndKeepsEarlierRecords")});
    QVERIFY(child.waitForStarted());
    QByteArray output;
    while (output.count("syncing") <= runsFinished && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    QVERIFY2(output.count("syncing") > runsFinished, output.constData());
    if (killAfterMs > 0)
        QTest::qWait(killAfterMs);
    child.kill();
    QVERIFY(child.waitForFinished());

    // The restart: the store opens, every stored record reads, and no picture is half-written.
    LocalDataFolder::setExternalDirPath(folder.path());
    AppDatabase::load(folder.path());
    const QList<ProductLocalModelV2> kept = await(ProductsLocalRepository().getAllProductsV2());
    QVERIFY(kept.size() <= killedCatalogSize);
    if (runsFinished > 0)
        QCOMPARE(kept.size(), killedCatalogSize);
    QCOMPARE(productsWithHalfWrittenPictures(kept), QStringList());

    // A new sync finishes the catalog.
    syncOnce(false);
    const QList<ProductLocalModelV2> synced = await(ProductsLocalRepository().getAllProductsV2());
    QCOMPARE(synced.size(), killedCatalogSize);
    QCOMPARE(productsWithoutTheirPicture(synced), QStringList());
}

void TestCatalogSyncKilled::fullStoreFailsTheBatchAndKeepsEarlierRecords()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    LocalDataFolder::setExternalDirPath(folder.path());
    // The store of one MiB is filled with committed records until it refuses one, then a little
    // is freed: too little for the catalog's batch.
    const auto store =
        ObjectStore::open({QString::fromLatin1(AppDatabase::instanceName), folder.path(), AppDatabase::schemas(), 1});
    auto history = store->collection<RecentHistoryLocalModel>();
    int committed = 0;
    for (;; ++committed) {
        QList<RecentHistoryLocalModel> one{filler(40)};
        try {
            store->writeTxn([&] { history.putAll(one); });
        } catch (const std::exception &) {
            break;
        }
        QVERIFY(committed < 100000);
    }
    QVERIFY(committed > 2);
    const QList<RecentHistoryLocalModel> before = history.findAll();
    QCOMPARE(before.size(), committed);
    store->writeTxn([&] { history.remove(before.first().id); });

    // The sync fails with the store's error, stores none of the batch and keeps what was there.
    const std::exception_ptr failure =
        TestSupport::failureOf(SharedTask::wait(AppController::instance().loadAndSyncAppData()));
    Q_UNUSED(failure);
    QVERIFY(AppDatabase::corruptionSeen() || failure);
    QCOMPARE(history.findAll().size(), committed - 1);
    const QList<ProductLocalModelV2> partial = await(ProductsLocalRepository().getAllProductsV2());
    QVERIFY2(partial.size() < killedCatalogSize, qPrintable(QString::number(partial.size())));
    QCOMPARE(productsWithHalfWrittenPictures(partial), QStringList());

    // Once space is freed, the next sync stores the whole catalog.
    store->writeTxn([&] { history.clear(); });
    AppDatabase::setCorruptionSeen(false);
    ControllerRegistry::clear();
    syncOnce(true);
    const QList<ProductLocalModelV2> synced = await(ProductsLocalRepository().getAllProductsV2());
    QCOMPARE(synced.size(), killedCatalogSize);
    QCOMPARE(productsWithoutTheirPicture(synced), QStringList());
}

QTEST_MAIN(TestCatalogSyncKilled)
#include "test_catalog_sync_killed.moc"
