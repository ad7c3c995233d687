/*
 * Checks the CRM controller's stored label record, its selection and filter state, and its date
 * and tab rules. The label cases run against a temporary database and compare the record the
 * controller holds with the one in the store, including when two writes are answered in reverse
 * order. A loopback server is there to show that no request is sent. The date rules get their day
 * passed in, so their results don't depend on when the tests run.
 */
#include "controllers/crm/crm_controller.h"
#include "busy_store_worker.h"
#include "core/controller_registry.h"
#include "data/models/local/crm/crm_local_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "loopback_http_server.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QTimer>

#include <ctime>
#include <QtTest>

using TestSupport::await;

namespace {

// A profile with just partner, user and role filled in. The general part is optional and has to be
// created before its fields can be set.
LoginProfileLocalModel crmProfile(const QString &userId = QStringLiteral("12"))
{
    LoginProfileLocalModel profile;
    profile.general.emplace();
    profile.general->partnerId = QStringLiteral("1");
    profile.general->userId = userId;
    profile.general->role = QStringLiteral("user");
    return profile;
}

CrmLabelRemoteModel crmServerLabel(const QString &id, const QString &name)
{
    CrmLabelRemoteModel label;
    label.labelId = id;
    label.labelName = name;
    label.labelRed = 1.0;
    label.labelAlpha = 1.0;
    return label;
}

// A label without a title shows up as "?". A missing record and a record without labels both give
// an empty list, so cases that care about the difference check the record itself.
QStringList crmTitles(const std::optional<CRMLocalModel> &record)
{
    QStringList titles;
    if (record)
        for (const CRMLabelLocalModel &label : record->labels)
            titles.append(label.title.value_or(QStringLiteral("?")));
    return titles;
}

// Holds back the store worker's answers to the first task waiting for one, until `until` holds:
// answers asked for after them then arrive first. The held answers are delivered afterwards, in
// their order.
class HeldStoreAnswer final : public QObject {
public:
    explicit HeldStoreAnswer(std::function<bool()> until) : m_until(std::move(until))
    {
        // A filter on the application object sees the events of objects in the main thread before
        // they do, so the watcher needn't be known in advance.
        qApp->installEventFilter(this);
        m_check.setInterval(1);
        connect(&m_check, &QTimer::timeout, this, [this] {
            if (!m_until())
                return;
            // The flag must be set before the events are posted again, or the filter would catch
            // them a second time and they would never arrive.
            m_check.stop();
            m_releasing = true;
            // A watcher may have been destroyed while its answers were held. Its pointer is then
            // null, and the event is freed with the list instead of being posted. For the others,
            // postEvent takes over ownership, hence the release().
            for (auto &[watcher, answer] : m_answers)
                if (watcher)
                    QCoreApplication::postEvent(watcher, answer.release());
            m_answers.clear();
        });
        m_check.start();
    }
    ~HeldStoreAnswer() override { qApp->removeEventFilter(this); }
    // Whether an answer was held back until `until` held.
    [[nodiscard]] bool held() const { return m_releasing && m_held; }

protected:
    // Lets everything pass except future reports to the first watcher that receives one. Returning
    // true swallows the event, returning false delivers it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_releasing || event->type() != QEvent::FutureCallOut || !qobject_cast<QFutureWatcherBase *>(watched))
            return false;
        // The first watcher to get a report is the one held back from then on; reports to other
        // watchers go through, which is what turns the order round.
        if (!m_held)
            m_held = watched;
        if (watched != m_held)
            return false;
        // Qt deletes the original once it has been handled, so a copy is kept for later.
        m_answers.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
        return true;
    }

private:
    std::function<bool()> m_until;
    QTimer m_check;
    // Only compared by address and never dereferenced, so it may outlive the watcher it points to.
    const QObject *m_held = nullptr;
    bool m_releasing = false;
    // Kept in order of arrival, since a future's reports must reach its watcher in sequence.
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_answers;
};

} // namespace

// CRMController: the stored record and its label operations on a temporary database, the
// reaction on the multi-lead action, and the fixed rules at a fixed day.
class TestCrmController final : public QObject {
    Q_OBJECT

private:
    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen() != 0);
        TestSupport::useServerForAllEndpoints(m_server);
    }
    void init() { m_dir.open(); }
    // Controllers go first so that none of them is left working on the store while its records are
    // cleared and it is closed. The records are removed inside one write transaction.
    void cleanup()
    {
        ControllerRegistry::clear();
        TemporaryDatabase::settle();
        auto store = AppDatabase::instance();
        store->writeTxn([&] { store->collection<CRMLocalModel>().clear(); });
        store->close();
    }

    // First use stores the default record at once; signed out, the queued label sync asks nothing.
    void loadCrmStoresTheDefaultRecord()
    {
        CRMController &crm = CRMController::instance();
        await(crm.loadCRM(crmProfile(), QString()));
        QVERIFY(crm.crmLocalModel());
        // The id is no longer the placeholder for "assign one", so the record really went through
        // the store.
        QVERIFY(crm.crmLocalModel()->id != ObjectStore::autoIncrement);
        QVERIFY(crm.crmLocalModel()->labels.isEmpty());
        // The label sync is only queued when the load returns. Counting requests without this wait
        // would prove nothing.
        QVERIFY(TestSupport::waitUntilQuiet(&m_server));
        QCOMPARE(m_server.requests().size(), 0);
        auto store = AppDatabase::instance();
        QCOMPARE(store->collection<CRMLocalModel>().count(), 1);
    }

    // Each step starts from the list the previous one left, so the steps can't be reordered. The
    // record id is noted at the start and must survive all of them, even a sync that empties the
    // list.
    void labelOperations()
    {
        CRMController &crm = CRMController::instance();
        const LoginProfileLocalModel profile = crmProfile();
        await(crm.syncRemoteDataInLocalDb({crmServerLabel("1", "Key Account"), crmServerLabel("2", "Hot")}, profile));
        QCOMPARE(crmTitles(crm.crmLocalModel()), QStringList({"Key Account", "Hot"}));
        const qint64 id = crm.crmLocalModel()->id;

        QSignalSpy changes(&crm, &CRMController::crmLocalModelChanged);
        // The title decides, not the id: "hOT" with id 9 counts as the "Hot" that is stored under
        // id 2.
        await(crm.addLabelLocalDb(crmServerLabel("9", "hOT"), profile));
        QCOMPARE(changes.count(), 0); // same title in another case: nothing stored
        await(crm.addLabelLocalDb(crmServerLabel("3", "Tender"), profile));
        QCOMPARE(crmTitles(crm.crmLocalModel()), QStringList({"Key Account", "Hot", "Tender"}));

        CrmUpdatedLabelResult renamed{true, crmServerLabel("2", "Warm")};
        CrmUpdatedLabelResult skipped{false, crmServerLabel("1", "Ignored")};
        CrmUpdatedLabelResult fresh{true, crmServerLabel("8", "New")};
        // Three outcomes in one call: id 2 is known and renamed in place, id 1 is marked as not
        // updated and keeps its title, and id 8 is unknown and goes to the front. From Key
        // Account, Hot, Tender this makes New, Key Account, Warm, Tender.
        await(crm.updateLabelsInLocalDB({renamed, skipped, fresh}, profile));
        QCOMPARE(crmTitles(crm.crmLocalModel()), QStringList({"New", "Key Account", "Warm", "Tender"}));

        await(crm.deleteLabelLocalDb(QStringLiteral("1"), profile));
        QCOMPARE(crmTitles(crm.crmLocalModel()), QStringList({"New", "Warm", "Tender"}));
        // An empty list from the server removes the labels but keeps the record, as the unchanged
        // id shows.
        await(crm.syncRemoteDataInLocalDb({}, profile));
        QVERIFY(crm.crmLocalModel()->labels.isEmpty());
        QCOMPARE(crm.crmLocalModel()->id, id);

        // A fresh controller (after a sign-out) finds the same record, labels included.
        await(crm.syncRemoteDataInLocalDb({crmServerLabel("4", "Kept")}, profile));
        ControllerRegistry::remove<CRMController>();
        CRMController &next = CRMController::instance();
        // The new controller's first call is an edit, without a load before it. It has to fetch
        // the stored record first, or "Kept" would be lost and a second record might appear.
        await(next.addLabelLocalDb(crmServerLabel("5", "Added"), profile));
        QCOMPARE(crmTitles(next.crmLocalModel()), QStringList({"Kept", "Added"}));
        QCOMPARE(next.crmLocalModel()->id, id);
        QCOMPARE(AppDatabase::instance()->collection<CRMLocalModel>().count(), 1);
    }

    // The worker stores in the order asked, but its answers can come back in another: the label
    // sync's write, asked for first with the labels as the server had them, answering after the
    // user's label edit leaves the edited labels held, as the store holds them.
    void anOlderWriteAnsweringLastLeavesTheNewerRecord()
    {
        CRMController &crm = CRMController::instance();
        const LoginProfileLocalModel profile = crmProfile();
        await(crm.syncRemoteDataInLocalDb({crmServerLabel("1", "Key Account")}, profile));
        {
            // Keeps the worker occupied so that both writes below are queued before either is
            // carried out.
            BusyStoreWorker busy;
            // Tasks start when called, so the order of these two lines is the order in which the
            // writes are asked for: the sync first, the edit second.
            QCoro::Task<void> sync = crm.syncRemoteDataInLocalDb({crmServerLabel("1", "Key Account")}, profile);
            QCoro::Task<void> edit = crm.addLabelLocalDb(crmServerLabel("2", "Fair Stand"), profile);
            // The sync's answer waits until the edit's record is held.
            HeldStoreAnswer holder([&crm] { return crmTitles(crm.crmLocalModel()).contains("Fair Stand"); });
            // Released only now, with the filter in place; earlier, the sync's answer could slip
            // through unheld.
            busy.release();
            // The edit has to be awaited first. The sync's answer is let go only once the edited
            // labels are held, so the sync can't finish before that.
            await(std::move(edit));
            await(std::move(sync));
            // Proves that the answers did arrive in reverse; without it the case could pass in the
            // ordinary order and show nothing.
            QVERIFY(holder.held());
        }
        const QStringList edited{"Key Account", "Fair Stand"};
        QCOMPARE(crmTitles(crm.crmLocalModel()), edited);
        QCOMPARE(crmTitles(AppDatabase::instance()->collection<CRMLocalModel>().findFirst()), edited);
        // The next edit builds on the held record and keeps the label.
        await(crm.addLabelLocalDb(crmServerLabel("3", "Tender"), profile));
        QCOMPARE(crmTitles(AppDatabase::instance()->collection<CRMLocalModel>().findFirst()),
                 edited + QStringList{"Tender"});
    }

    void selectionFollowsTheMultiLeadAction()
    {
        CRMController &crm = CRMController::instance();
        crm.setMultiLeadsAction(CRMMultiLeadsActionEnum::addLabel);
        QVERIFY(crm.addSelectedLead({QStringLiteral("C-1"), QStringLiteral("customer")}));
        // Refused as a duplicate, because id and type both match. The same id with another type,
        // as in the next line, is a separate lead, which makes two.
        QVERIFY(!crm.addSelectedLead({QStringLiteral("C-1"), QStringLiteral("customer")}));
        QVERIFY(crm.addSelectedLead({QStringLiteral("C-1"), QStringLiteral("reseller")}));
        QCOMPARE(crm.selectedLeads().size(), 2);
        // Taking the action away also empties the selection, so leads picked for one action don't
        // carry over to the next.
        crm.setMultiLeadsAction(std::nullopt);
        QVERIFY(crm.selectedLeads().isEmpty());

        QSignalSpy lists(&crm, &CRMController::refreshListsChanged);
        crm.toggleRefreshLists();
        crm.toggleRefreshLists();
        // Each toggle must be announced, even though two of them bring a flag back to where it
        // began.
        QCOMPARE(lists.count(), 2);

        crm.setSubTab({QStringLiteral("Hot"), QStringLiteral("Hot"), true});
        // A tab and a reminder range are set first so that the reset has something to undo.
        crm.setReminderRange(CRMController::getCrmReminderStatusList().at(1));
        crm.resetFilters();
        QCOMPARE(crm.subTab(), CRMController::getDefaultSubTabLabel());
        QVERIFY(!crm.reminderRange());

        QSignalSpy stream(&crm, &CRMController::newFollowupsStream);
        CrmFollowupRemoteModel followup;
        followup.customerId = QStringLiteral("C-1");
        followup.customerType = QStringLiteral("customer");
        crm.publishNewFollowup(followup);
        QCOMPARE(stream.count(), 1);
        QCOMPARE(stream.first().first().value<CrmFollowupRemoteModel>().customerId, std::optional<QString>("C-1"));
    }

    // The rows list the tabs for the edit and import rights in display order. The import tab is
    // only expected together with the edit right here; import alone isn't a row.
    void tabs_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("import");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("neither") << false << false << QStringList{"All", "Open"};
        QTest::newRow("edit") << true << false << QStringList{"All", "Reminder", "Locked", "Open"};
        QTest::newRow("both") << true << true << QStringList{"All", "Reminder", "Locked", "Open", "Like Duplicate"};
    }
    void tabs()
    {
        QFETCH(bool, edit);
        QFETCH(bool, import);
        QFETCH(QStringList, values);
        QStringList got;
        for (const CRMTabEntity &tab : CRMController::getCrmTabsList(edit, import))
            got.append(tab.value);
        QCOMPARE(got, values);
        // The two flags work independently of the customer's state: the second adds "Open" after
        // "All", the first cuts the list down to "All", "PO" and "Quoted".
        const auto subValues = [](bool open, bool reminders) {
            QStringList out;
            for (const auto &tab : CRMController::getCrmCustomerStatusTabsList(open, reminders))
                out.append(tab.value);
            return out;
        };
        QCOMPARE(subValues(false, false), QStringList({"All", "PO", "Quoted", "Prospect", "DNC"}));
        QCOMPARE(subValues(false, true), QStringList({"All", "Open", "PO", "Quoted", "Prospect", "DNC"}));
        QCOMPARE(subValues(true, false), QStringList({"All", "PO", "Quoted"}));
        // The lookup is case-sensitive: "prospect" has no colour, "Prospect" has one.
        QVERIFY(!CRMController::getCustomerStatusColor(QStringLiteral("prospect")));
        QCOMPARE(CRMController::getCustomerStatusColor(QStringLiteral("Prospect"))->name(), QStringLiteral("#4caf50"));
        QCOMPARE(CRMController::getLabelColorsList().size(), 20);
    }

    // Wednesday 15 May 2024 as today.
    void reminderRemark_data()
    {
        QTest::addColumn<QDateTime>("reminder");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("color");
        const QDate wednesday(2024, 5, 15);
        // Builds a reminder from a day offset to that Wednesday and an hour, so the rows can place
        // it at either end of a day.
        const auto at = [&wednesday](int days, int hour = 9) {
            return QDateTime(wednesday.addDays(days), QTime(hour, 0));
        };
        // Late on the day before is already a full day overdue, although midnight is only an hour
        // away.
        QTest::newRow("previous Tuesday") << at(-1, 23) << "Overdue by 1 day"
                                          << "#e53935";
        QTest::newRow("a week ago") << at(-7) << "Overdue by 7 days"
                                    << "#e53935";
        QTest::newRow("today, late") << at(0, 23) << "Due today"
                                     << "#fb8c00";
        QTest::newRow("Thursday, early") << at(1, 0) << "Due tomorrow"
                                         << "#fdd835";
        QTest::newRow("Friday") << at(2) << "Due this week (2 days left)"
                                << "#43a047";
        // The week ends on Sunday. From Wednesday the 15th, 4 days lead to Sunday the 19th, still
        // this week, and 5 days to Monday the 20th, which is next week.
        QTest::newRow("Sunday") << at(4) << "Due this week (4 days left)"
                                << "#43a047";
        QTest::newRow("next Monday") << at(5) << "Due next week"
                                     << "#1e88e5";
        QTest::newRow("next Sunday") << at(11) << "Due next week"
                                     << "#1e88e5";
        // The day after next week's Sunday: 11 days lead to the 26th and still count as next week,
        // 12 lead to the 27th and switch to a plain day count.
        QTest::newRow("the Monday after") << at(12) << "Upcoming in 12 days"
                                          << "#aa00ff";
    }
    void reminderRemark()
    {
        QFETCH(QDateTime, reminder);
        QFETCH(QString, remark);
        QFETCH(QString, color);
        const auto got = CRMController::getCRMReminderStatusAndRemark(reminder, QDate(2024, 5, 15));
        QVERIFY(got);
        QCOMPARE(got->remark, remark);
        QCOMPARE(got->color.name(), color);
        // Without a reminder there is no status at all, rather than an empty remark.
        QVERIFY(!CRMController::getCRMReminderStatusAndRemark(std::nullopt, QDate(2024, 5, 15)));
    }

    // Calendar days, not hours: across the spring change of daylight saving time a reminder the
    // next morning is still due tomorrow.
    void reminderRemarkAcrossDaylightSaving()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        // Makes the C library take over the changed variable; setting it alone may leave the old
        // zone in use.
        tzset();
        const QDate saturday(2024, 3, 30);
        const auto got =
            CRMController::getCRMReminderStatusAndRemark(QDateTime(saturday.addDays(1), QTime(0, 30)), saturday);
        // Sunday has only 23 hours here, so from Saturday 23:00 to the start of Monday just 24
        // hours pass. Counting hours would give 1 day, counting dates gives 2.
        const auto overdue =
            CRMController::getCRMReminderStatusAndRemark(QDateTime(saturday, QTime(23, 0)), saturday.addDays(2));
        // The earlier value is written back before the checks, because a failing QCOMPARE leaves
        // the function at once and later cases would then run in the Berlin zone.
        qputenv("TZ", zone);
        tzset();
        QCOMPARE(got->remark, QStringLiteral("Due tomorrow"));
        QCOMPARE(overdue->remark, QStringLiteral("Overdue by 2 days"));
    }

    void relockDate_data()
    {
        QTest::addColumn<QDateTime>("unlock");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QDateTime>("relock");
        // The same time on both sides of each row: moving the date must leave the time of day
        // alone.
        const QTime t(10, 45);
        // A day the target month doesn't have becomes that month's last: 31 January plus a month
        // gives 28 February in 2025 and, in the next row, 29 February in 2024.
        QTest::newRow("end of January + 1M")
            << QDateTime(QDate(2025, 1, 31), t) << "1M" << QDateTime(QDate(2025, 2, 28), t);
        QTest::newRow("leap year") << QDateTime(QDate(2024, 1, 31), t) << "1M" << QDateTime(QDate(2024, 2, 29), t);
        QTest::newRow("into next year") << QDateTime(QDate(2024, 11, 30), t) << "6M"
                                        << QDateTime(QDate(2025, 5, 30), t);
        QTest::newRow("1y lower case") << QDateTime(QDate(2025, 3, 15), t) << "1y" << QDateTime(QDate(2026, 3, 15), t);
        // A period that isn't recognised adds nothing, so the customer's relock date equals the
        // unlock date.
        QTest::newRow("unknown period") << QDateTime(QDate(2025, 3, 15), t) << "2Y" << QDateTime(QDate(2025, 3, 15), t);
        // The year moves on with the month, and the 31st stays because January has one.
        QTest::newRow("December + 1M") << QDateTime(QDate(2024, 12, 31), t) << "1M" << QDateTime(QDate(2025, 1, 31), t);
    }
    void relockDate()
    {
        QFETCH(QDateTime, unlock);
        QFETCH(QString, period);
        QFETCH(QDateTime, relock);
        QCOMPARE(CRMController::getCrmCustomerRelockDate(unlock, period), std::optional<QDateTime>(relock));
        // A missing period behaves like an unknown one and returns the unlock date. A missing
        // unlock date, checked next, gives no result whatever the period.
        QCOMPARE(CRMController::getCrmCustomerRelockDate(unlock, std::nullopt), std::optional<QDateTime>(unlock));
        QVERIFY(!CRMController::getCrmCustomerRelockDate(std::nullopt, period));
    }
};

// Runs with a core application only. That gives the event loop and the application object the
// event filter needs, without a display.
QTEST_GUILESS_MAIN(TestCrmController)
#include "test_crm_controller.moc"
