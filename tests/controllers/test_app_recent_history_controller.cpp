/*
 * Runs the recent-history controller on a temporary database and compares two views of the same
 * history: the lists the controller holds in memory and the record read back through the local
 * repository. The views may differ, since storage keeps one entry per customer and drops old ones
 * while the lists in memory still show them. Each test starts with an empty collection and ends by
 * clearing the controller registry before the database closes.
 */
#include "controllers/app_recent_history_controller.h"

#include "data/repositories/local/recent_history_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QSignalSpy>
#include <QtTest>

class TestAppRecentHistoryController final : public QObject {
    Q_OBJECT

private:
    TemporaryDatabase m_dir;

private slots:
    void init()
    {
        m_dir.open();
        auto store = AppDatabase::instance();
        store->writeTxn([&] { store->collection<RecentHistoryLocalModel>().clear(); });
    }

    void cleanup()
    {
        ControllerRegistry::clear();
        m_dir.close();
    }

    void addsMoveToTheFrontAndStorageKeepsOneEntryPerCustomer()
    {
        auto &controller = AppRecentHistoryController::instance();
        TestSupport::await(controller.addRecentQuotedCustomer(QStringLiteral("7"), QStringLiteral("distributor")));
        auto stored = TestSupport::await(RecentHistoryLocalRepository().getRecentHistory());
        QVERIFY(stored);
        QCOMPARE(stored->quotedCustomers.size(), 1);
        QVERIFY(stored->orderedCustomers.isEmpty());

        TestSupport::await(controller.addRecentQuotedCustomer(QStringLiteral("8"), QStringLiteral("customer")));
        TestSupport::await(controller.addRecentQuotedCustomer(QStringLiteral("7"), QStringLiteral("customer")));
        // Memory tells entries apart by customer and type, so customer 7 stands here twice, newest
        // first. Storage goes by customer alone: the last add replaced the distributor entry of 7,
        // which leaves two.
        const QList<RecentCustomerEntry> expected{{QStringLiteral("7"), QStringLiteral("customer")},
                                                  {QStringLiteral("8"), QStringLiteral("customer")},
                                                  {QStringLiteral("7"), QStringLiteral("distributor")}};
        QCOMPARE(controller.recentQuotedCustomers(), expected);
        stored = TestSupport::await(RecentHistoryLocalRepository().getRecentHistory());
        QCOMPARE(stored->quotedCustomers.size(), 2);
        QCOMPARE(stored->quotedCustomers.first().customerId, QStringLiteral("7"));
        QCOMPARE(stored->quotedCustomers.first().type, QStringLiteral("customer"));
        QVERIFY(controller.recentOrderedCustomers().isEmpty());
    }

    void startUpLoadsThenDropsEntriesSixtyHoursOld()
    {
        const QDateTime now = QDateTime::currentDateTime();
        RecentHistoryLocalModel record;
        // The limit is 60 hours, or 216000 seconds. "young" is 215940 seconds old, which leaves a
        // minute for the test to run, and "old" is 216005, five seconds past the limit.
        record.quotedCustomers = {
            {now.addSecs(-(59 * 3600 + 59 * 60)), QStringLiteral("young"), QStringLiteral("customer")},
            {now.addSecs(-60 * 3600 - 5), QStringLiteral("old"), QStringLiteral("customer")}};
        record.orderedCustomers = {{now.addSecs(-61 * 3600), QStringLiteral("older"), QStringLiteral("partner")}};
        auto store = AppDatabase::instance();
        store->writeTxn([&] { store->collection<RecentHistoryLocalModel>().put(record); });

        // The plain pointer stays usable after the registry takes ownership, and the spy is
        // attached before the event loop can deliver the end of the load.
        auto *controller = new AppRecentHistoryController;
        QSignalSpy loaded(controller, &AppRecentHistoryController::initialLoadFinished);
        ControllerRegistry::put(std::unique_ptr<AppRecentHistoryController>(controller));
        QTRY_COMPARE(loaded.count(), 1);
        // The clean-up at start works on storage after the load, so the lists in memory still hold
        // the expired entries.
        QCOMPARE(controller->recentQuotedCustomers().size(), 2);
        QCOMPARE(controller->recentOrderedCustomers().size(), 1);
        const auto stored = TestSupport::await(RecentHistoryLocalRepository().getRecentHistory());
        QCOMPARE(stored->quotedCustomers.size(), 1);
        QCOMPARE(stored->quotedCustomers.first().customerId, QStringLiteral("young"));
        QVERIFY(stored->orderedCustomers.isEmpty());
    }

    void noRecordGivesEmptyListsAndNoRecord()
    {
        auto &controller = AppRecentHistoryController::instance();
        // Load, clean-up and delete must each cope with a missing record, and none of them may
        // create an empty one.
        TestSupport::await(controller.loadAppModulesRecentHistory());
        TestSupport::await(RecentHistoryLocalRepository().autoCleanRecentHistory());
        TestSupport::await(RecentHistoryLocalRepository().deleteOrderedCustomer(QStringLiteral("1")));
        QVERIFY(controller.recentQuotedCustomers().isEmpty());
        QVERIFY(!TestSupport::await(RecentHistoryLocalRepository().getRecentHistory()));
    }
};

QTEST_GUILESS_MAIN(TestAppRecentHistoryController)
#include "test_app_recent_history_controller.moc"
