/*
 * Awaits small coroutines through RequestFailure::of and checks what comes back. A request with a
 * result gives a Caught with a value and an error, a Task<void> gives the bare exception pointer,
 * null on success. Three data rows move the throw from the call that makes the task, to the
 * coroutine body before its first wait, to after that wait.
 */
#include "core/request_failure.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QtTest>

#include <stdexcept>

using TestSupport::await;

namespace {

// The places differ in how the exception travels: whileMaking leaves a plain call, so no task
// exists yet, while the other two are thrown inside the coroutine and surface when its task is
// awaited.
enum class Throws { whileMaking, beforeSuspending, afterSuspending };

QCoro::Task<int> answer(Throws when)
{
    if (when == Throws::beforeSuspending)
        throw std::runtime_error("before");
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("after");
}

// The message of what a failure holds, or none when it holds nothing.
QString messageOf(const std::exception_ptr &failure)
{
    const std::optional<std::runtime_error> thrown = TestSupport::as<std::runtime_error>(failure);
    return thrown ? QString::fromUtf8(thrown->what()) : QString();
}

} // namespace

// A request awaited: what it threw is kept, wherever it threw, and a finished one keeps its answer.
class TestRequestFailure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFinishedRequestKeepsItsAnswer();
    void whatARequestThrewIsKept_data();
    void whatARequestThrewIsKept();
};

void TestRequestFailure::aFinishedRequestKeepsItsAnswer()
{
    const auto list = []() -> QCoro::Task<QStringList> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        co_return QStringList{"a", "b"};
    };
    const RequestFailure::Caught<QStringList> reply = await(RequestFailure::of(list));
    QVERIFY(!reply.error);
    QCOMPARE(reply.value, QStringList({"a", "b"}));

    int runs = 0;
    const auto done = [&runs]() -> QCoro::Task<void> {
        ++runs;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    };
    const std::exception_ptr none = await(RequestFailure::of(done));
    QVERIFY(!none);
    // The request is passed as a callable, not as a task, so the count shows it was called exactly
    // once.
    QCOMPARE(runs, 1);
}

void TestRequestFailure::whatARequestThrewIsKept_data()
{
    QTest::addColumn<Throws>("when");
    QTest::addColumn<QString>("message");
    QTest::newRow("while making its task") << Throws::whileMaking << QStringLiteral("making");
    QTest::newRow("before it first waits") << Throws::beforeSuspending << QStringLiteral("before");
    QTest::newRow("after it waited") << Throws::afterSuspending << QStringLiteral("after");
}

void TestRequestFailure::whatARequestThrewIsKept()
{
    QFETCH(Throws, when);
    QFETCH(QString, message);
    const auto request = [when] {
        if (when == Throws::whileMaking)
            throw std::runtime_error("making");
        return answer(when);
    };
    const RequestFailure::Caught<int> reply = await(RequestFailure::of(request));
    QCOMPARE(messageOf(reply.error), message);
    // Nothing was returned, so the value is the 0 of a value-initialized int.
    QCOMPARE(reply.value, 0);
    // Inside this coroutine even the whileMaking throw becomes a failure of the task.
    const auto discarded = [request]() -> QCoro::Task<void> { co_await request(); };
    QCOMPARE(messageOf(await(RequestFailure::of(discarded))), message);
}

QTEST_GUILESS_MAIN(TestRequestFailure)
#include "test_request_failure.moc"
