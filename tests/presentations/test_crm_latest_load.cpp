/*
 * Checks that a load started through CrmLatestLoad ends in its reply or its failure, that a newer
 * load drops the outcome of the one before, and that nothing is shown once the owner is deleted.
 * Each test starts loads whose replies wait at gates, opens the gates in a chosen order and lets
 * the app fall quiet. What was shown collects in the outcomes list, so one comparison tells which
 * loads ended, how, and how often.
 */
#include "presentations/menu/crm/crm_latest_load.h"
#include "test_support.h"

#include <QCoroSignal>
#include <QtTest>

#include <memory>

namespace {

// Holds a reply back until the test opens it.
class CrmLoadGate final : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// QCoro tasks run at once up to their first wait, so this one already listens when the call
// returns. An opened() emitted earlier would be lost and the reply would never come.
QCoro::Task<std::optional<int>> crmReplyAt(CrmLoadGate *gate, std::optional<int> reply)
{
    co_await qCoro(gate, &CrmLoadGate::opened);
    co_return reply;
}

// A panel as the CRM's panels hold their loads, with what each load ended in.
class CrmLoadPanel final : public QObject {
public:
    void start(CrmLoadGate *gate, std::optional<int> reply)
    {
        // The callbacks hold their own share of the list and do not touch the panel, so even a
        // call after the panel's deletion would be recorded.
        loads.start<int>(
            this, crmReplyAt(gate, reply), QStringLiteral("test"), [outcomes = outcomes] { outcomes->append(-1); },
            [outcomes = outcomes](int value) { outcomes->append(value); });
    }

    CrmLatestLoad loads;
    // The replies shown, -1 for a failure; outlives the panel.
    std::shared_ptr<QList<int>> outcomes = std::make_shared<QList<int>>();
};

} // namespace

class TestCrmLatestLoad : public QObject {
    Q_OBJECT
private slots:
    void aLoadShowsItsReplyOrItsFailure_data();
    void aLoadShowsItsReplyOrItsFailure();
    void onlyTheLatestLoadShowsItsOutcome_data();
    void onlyTheLatestLoadShowsItsOutcome();
    void aReplyAfterThePanelHasGoneIsDropped();
};

void TestCrmLatestLoad::aLoadShowsItsReplyOrItsFailure_data()
{
    QTest::addColumn<std::optional<int>>("reply");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("a reply") << std::optional<int>(7) << QList<int>{7};
    QTest::newRow("a failure") << std::optional<int>() << QList<int>{-1};
}

void TestCrmLatestLoad::aLoadShowsItsReplyOrItsFailure()
{
    QFETCH(std::optional<int>, reply);
    QFETCH(QList<int>, shown);
    CrmLoadPanel panel;
    CrmLoadGate gate;
    panel.start(&gate, reply);
    QVERIFY(panel.outcomes->isEmpty());
    emit gate.opened();
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(*panel.outcomes, shown);
}

void TestCrmLatestLoad::onlyTheLatestLoadShowsItsOutcome_data()
{
    QTest::addColumn<bool>("latestAnswersFirst");
    QTest::newRow("the earlier answers first") << false;
    QTest::newRow("the latest answers first") << true;
}

void TestCrmLatestLoad::onlyTheLatestLoadShowsItsOutcome()
{
    QFETCH(bool, latestAnswersFirst);
    CrmLoadPanel panel;
    CrmLoadGate earlier;
    CrmLoadGate latest;
    // An empty reply counts as a failure: were this load shown, the list would hold a -1 beside
    // the 2.
    panel.start(&earlier, std::nullopt);
    panel.start(&latest, 2);
    if (latestAnswersFirst) {
        emit latest.opened();
        emit earlier.opened();
    } else {
        emit earlier.opened();
        emit latest.opened();
    }
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(*panel.outcomes, QList<int>{2});
}

void TestCrmLatestLoad::aReplyAfterThePanelHasGoneIsDropped()
{
    auto *panel = new CrmLoadPanel;
    // Taken before the delete, since the panel's own member goes with it.
    const std::shared_ptr<QList<int>> outcomes = panel->outcomes;
    CrmLoadGate gate;
    panel->start(&gate, 5);
    delete panel;
    emit gate.opened();
    QVERIFY(TestSupport::waitUntilQuiet());
    QVERIFY(outcomes->isEmpty());
}

QTEST_MAIN(TestCrmLatestLoad)
#include "test_crm_latest_load.moc"
