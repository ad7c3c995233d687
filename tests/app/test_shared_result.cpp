#include "core/shared_result.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QtTest>

using TestSupport::await;
using TestSupport::failureOf;

// A cached operation with a result: every waiter, early or late, gets the same value or failure.
class TestSharedResult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyWaiterGetsTheValue();
    void aFailureReachesEveryWaiter();
};

void TestSharedResult::everyWaiterGetsTheValue()
{
    int runs = 0;
    SharedResult<QStringList>::Body body = [&runs]() -> QCoro::Task<QStringList> {
        ++runs;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return QStringList{"a", "b"};
    };
    const auto shared = SharedResult<QStringList>::start(body);
    QVERIFY(!shared.isFinished());
    QCOMPARE(await(shared.wait()), QStringList({"a", "b"}));
    // Waiting again on the finished operation gives the value once more, not a moved-from one.
    QCOMPARE(await(shared.wait()), QStringList({"a", "b"}));
    QCOMPARE(shared.valueIfReady(), std::optional<QStringList>(QStringList({"a", "b"})));
    QCOMPARE(runs, 1);
}

void TestSharedResult::aFailureReachesEveryWaiter()
{
    SharedResult<int>::Body body = []() -> QCoro::Task<int> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error("no");
    };
    const auto shared = SharedResult<int>::start(body);
    QVERIFY(failureOf(shared.wait()));
    QVERIFY(shared.hasFailed());
    QVERIFY(failureOf(shared.wait()));
    QVERIFY(!shared.valueIfReady());
}

QTEST_GUILESS_MAIN(TestSharedResult)
#include "test_shared_result.moc"
