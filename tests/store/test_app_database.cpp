#include "data/store/app_database.h"

#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/recent_history_local_model.h"
#include "data/store/object_store.h"

#include "test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

QStringList tablesIn(const QString &file)
{
    sqlite3 *db = nullptr;
    QStringList tables;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' "
                           "AND name != 'sqlite_sequence'",
                           -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW)
            tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    tables.sort();
    return tables;
}

// Whether SQLite's quick check finds the file damaged, on a connection of the test's own.
bool quickCheckFails(const QString &file)
{
    sqlite3 *db = nullptr;
    bool damaged = true;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            damaged = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok") != 0;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return damaged;
}

RecentHistoryLocalModel history(int entries)
{
    RecentHistoryLocalModel record;
    for (int i = 0; i < entries; ++i)
        record.quotedCustomers.append({QDateTime::currentDateTime(), QString::number(i), QStringLiteral("customer")});
    return record;
}

} // namespace

class TestAppDatabase final : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (auto store = ObjectStore::instance(QString::fromLatin1(AppDatabase::instanceName)))
            store->close();
        AppDatabase::setCorruptionSeen(false);
    }

    void opensFifteenCollections()
    {
        QTemporaryDir dir;
        AppDatabase::load(dir.path());
        auto store = AppDatabase::instance();
        QCOMPARE(store->collections().size(), 15);
        QCOMPARE(store->collections().at(11), &RecentHistoryLocalModel::storeSchema());
        QStringList expected = AppDatabase::collectionNames();
        expected.sort();
        QCOMPARE(tablesIn(store->filePath()), expected);
        try {
            AppDatabase::load(dir.path());
            QFAIL("opened twice");
        } catch (const ObjectStoreError &error) {
            QCOMPARE(error.message(), QStringLiteral("Instance has already been opened."));
        }
    }

    // A store file that is not a database is kept aside under a dated name and a new store
    // starts; a new store is the user's alone.
    void foreignStoreFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("not a database\n");
        QTest::newRow("web page") << QByteArray("<html><body>502</body></html>");
        QTest::newRow("header cut short") << QByteArray("SQLite for");
    }

    void foreignStoreFileIsSetAside()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AppDatabase::instanceName) + QStringLiteral(".sqlite"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        AppDatabase::load(dir.path());
        QVERIFY(AppDatabase::takeStoreSetAside());
        QVERIFY(!AppDatabase::takeStoreSetAside()); // said once
        QCOMPARE(AppDatabase::instance()->collections().size(), 15);
        QCOMPARE(QFileInfo(path).permissions() & QFileDevice::Permissions(0x7077),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);

        // The next start opens the new store as it is.
        AppDatabase::instance()->close();
        AppDatabase::load(dir.path());
        QVERIFY(!AppDatabase::takeStoreSetAside());
    }

    // A store with SQLite's header and a damaged body, or a folder in its place, is set aside at
    // the next start as a foreign file is, and a new store begins.
    void damagedStoreIsSetAside_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("damaged body") << false;
        QTest::newRow("folder in its place") << true;
    }

    void damagedStoreIsSetAside()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AppDatabase::instanceName) + QStringLiteral(".sqlite"));
        QByteArray damaged;
        if (folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            AppDatabase::load(dir.path());
            AppDatabase::instance()->close();
            QVERIFY(!AppDatabase::takeStoreSetAside());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 pageSize = 4096;
            QVERIFY2(file.size() > 4 * pageSize, qPrintable(QString::number(file.size())));
            file.seek(2 * pageSize);
            file.write(QByteArray(file.size() - 2 * pageSize, '\xab'));
            file.close();
            QVERIFY(file.open(QIODevice::ReadOnly));
            damaged = file.readAll();
        }
        AppDatabase::load(dir.path());
        QVERIFY(AppDatabase::takeStoreSetAside());
        QVERIFY(!AppDatabase::takeStoreSetAside());
        QCOMPARE(AppDatabase::instance()->collections().size(), 15);
        QVERIFY(QFileInfo(path).isFile());
        const QStringList aside =
            QDir(dir.path())
                .entryList({QStringLiteral("*.unreadable-*")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(aside.size(), 1);
        if (!folder) {
            QFile kept(dir.filePath(aside.first()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), damaged);
        }
        AppDatabase::instance()->close();
        AppDatabase::load(dir.path());
        QVERIFY(!AppDatabase::takeStoreSetAside());
    }

    // The store's pages are read in full at a load only when the last run left it open; after a
    // clean end they are read beside the app's work, and a damaged store is set aside at the next
    // load instead. Each row runs both rules on the same file: the former one (every load reads
    // every page and sets a damaged store aside) and the new one.
    void storeIsReadInFullOnlyAfterAnUncleanEnd_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("endedCleanly");
        QTest::newRow("intact, closed cleanly") << false << true;
        QTest::newRow("intact, left open") << false << false;
        QTest::newRow("damaged after a clean end") << true << true;
        QTest::newRow("damaged, left open") << true << false;
    }

    void storeIsReadInFullOnlyAfterAnUncleanEnd()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, endedCleanly);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AppDatabase::instanceName) + QStringLiteral(".sqlite"));
        AppDatabase::load(dir.path());
        {
            auto store = AppDatabase::instance();
            auto records = store->collection<RecentHistoryLocalModel>();
            QList<RecentHistoryLocalModel> large{history(4000)};
            store->writeTxn([&] { records.putAll(large); });
        }
        if (endedCleanly)
            AppDatabase::markEndedCleanly();
        AppDatabase::instance()->close();
        QVERIFY(!AppDatabase::takeStoreSetAside());
        if (damaged) {
            // The last pages, which hold the large record: the store still opens.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 pageSize = 4096;
            QVERIFY2(file.size() > 8 * pageSize, qPrintable(QString::number(file.size())));
            file.seek(file.size() - 4 * pageSize);
            file.write(QByteArray(4 * pageSize, '\xab'));
        }
        const bool formerRule = quickCheckFails(path);
        QCOMPARE(formerRule, damaged);

        AppDatabase::load(dir.path());
        QCOMPARE(AppDatabase::checkedAtLoad(), !endedCleanly);
        QCOMPARE(AppDatabase::takeStoreSetAside(), formerRule && !endedCleanly);
        const bool foundLater = TestSupport::await(AppDatabase::checkOpenStore());
        QCOMPARE(foundLater, formerRule && endedCleanly);

        // By the next load every damaged store is set aside, as the former rule did at once.
        AppDatabase::markEndedCleanly();
        AppDatabase::instance()->close();
        AppDatabase::load(dir.path());
        QCOMPARE(AppDatabase::takeStoreSetAside(), formerRule && endedCleanly);
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files).size(),
                 formerRule ? 1 : 0);
        QVERIFY(!TestSupport::await(AppDatabase::checkOpenStore()));
    }

    // A store that ended cleanly but whose damage stops it opening is read in full and set aside
    // at once.
    void cleanStoreThatFailsToOpenIsSetAside()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(AppDatabase::instanceName) + QStringLiteral(".sqlite"));
        AppDatabase::load(dir.path());
        AppDatabase::markEndedCleanly();
        AppDatabase::instance()->close();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        file.seek(2 * pageSize);
        file.write(QByteArray(file.size() - 2 * pageSize, '\xab'));
        file.close();
        AppDatabase::load(dir.path());
        QVERIFY(AppDatabase::checkedAtLoad());
        QVERIFY(AppDatabase::takeStoreSetAside());
        QCOMPARE(AppDatabase::instance()->collections().size(), 15);
    }

    void corruptionIsOnlyADamagedFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("corrupted");
        QTest::newRow("damaged file") << QString::fromUtf8(
            ObjectStoreError(QStringLiteral("file is not a database"), ObjectStoreError::Kind::Corrupted).what())
                                      << true;
        QTest::newRow("any letter case") << QStringLiteral("OBJECTSTOREERROR: dbcorrupted: x") << true;
        QTest::newRow("other database error")
            << QString::fromUtf8(ObjectStoreError(QStringLiteral("Nested write transactions are not allowed.")).what())
            << false;
        QTest::newRow("code without the database") << QStringLiteral("DbCorrupted somewhere") << false;
        QTest::newRow("http error") << QStringLiteral("AppHttpException") << false;
    }

    void corruptionIsOnlyADamagedFile()
    {
        QFETCH(QString, text);
        QFETCH(bool, corrupted);
        QCOMPARE(AppDatabase::isLocalDbCorrupted(text), corrupted);
    }

    void repairRunsOnlyAfterACorruption()
    {
        QTemporaryDir dir;
        AppDatabase::load(dir.path());
        auto store = AppDatabase::instance();
        auto kept = store->collection<RecentHistoryLocalModel>();
        RecentHistoryLocalModel record = history(1);
        // One record in each catalog collection the repair must empty.
        ProductLocalModelV2 product;
        product.modelId = QStringLiteral("M-1");
        OpenOrderLocalModel order;
        order.modelId = QStringLiteral("M-1");
        DatasheetLocalModelV2 datasheet;
        datasheet.guideId = QStringLiteral("M-1");
        CLIGuideLocalModelV2 cli;
        cli.guideId = QStringLiteral("M-1");
        GUIGuideLocalModelV2 gui;
        gui.guideId = QStringLiteral("M-1");
        store->writeTxn([&] {
            kept.put(record);
            store->collection<ProductLocalModelV2>().put(product);
            store->collection<OpenOrderLocalModel>().put(order);
            store->collection<DatasheetLocalModelV2>().put(datasheet);
            store->collection<CLIGuideLocalModelV2>().put(cli);
            store->collection<GUIGuideLocalModelV2>().put(gui);
        });
        const auto catalogCounts = [&] {
            return QList<qint64>{
                store->collection<ProductLocalModelV2>().count(), store->collection<OpenOrderLocalModel>().count(),
                store->collection<DatasheetLocalModelV2>().count(), store->collection<CLIGuideLocalModelV2>().count(),
                store->collection<GUIGuideLocalModelV2>().count()};
        };

        TestSupport::await(AppDatabase::repairCorruptedLocalDB());
        QCOMPARE(catalogCounts(), (QList<qint64>{1, 1, 1, 1, 1})); // no corruption seen: nothing happens
        AppDatabase::setCorruptionSeen(true);
        QVERIFY(TestSupport::await(AppDatabase::answerExitRequest()));
        QVERIFY(!AppDatabase::corruptionSeen());
        QCOMPARE(catalogCounts(), (QList<qint64>{0, 0, 0, 0, 0}));
        QCOMPARE(kept.count(), 1);
        // The tables were made again, not only emptied: their ids start afresh.
        ProductLocalModelV2 again;
        again.modelId = QStringLiteral("M-2");
        store->writeTxn([&] { store->collection<ProductLocalModelV2>().put(again); });
        QCOMPARE(again.id, 1);
    }

    // A child process stores committed batches and is killed in the middle of a large one.
    void killedWriterLeavesTheLastCommittedState()
    {
        if (qEnvironmentVariableIsSet("VTX_STORE_CHILD")) {
            AppDatabase::load(qEnvironmentVariable("VTX_STORE_CHILD"));
            auto store = AppDatabase::instance();
            auto records = store->collection<RecentHistoryLocalModel>();
            QList<RecentHistoryLocalModel> small{history(3)};
            store->writeTxn([&] { records.putAll(small); });
            printf("committed\n");
            fflush(stdout);
            for (;;) {
                QList<RecentHistoryLocalModel> large;
                for (int i = 0; i < 2000; ++i)
                    large.append(history(50));
                // Each large batch takes its own records out again before it commits, so a batch
                // that finishes leaves the committed state as it was. It says when its records are
                // written and not yet committed.
                store->writeTxn([&] {
                    const auto written = records.putAll(large);
                    printf("written\n");
                    fflush(stdout);
                    records.removeAll(written);
                });
            }
        }
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VTX_STORE_CHILD"), dir.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("killedWriterLeavesTheLastCommittedState")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        // Killed in the middle of a large batch: its records written, not yet committed.
        while (!output.contains("written") && child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains("committed") && output.contains("written"), output.constData());
        child.kill();
        QVERIFY(child.waitForFinished());

        AppDatabase::load(dir.path());
        const QList<RecentHistoryLocalModel> stored =
            AppDatabase::instance()->collection<RecentHistoryLocalModel>().findAll();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().quotedCustomers.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestAppDatabase)
#include "test_app_database.moc"
