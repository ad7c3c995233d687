// The failure hook end to end: a failure escaping a slot or a dropped task reaches the app's
// global error handler, whose report carries the stack where it was thrown.
#include "host_application.h"

#include "core/detached_task.h"
#include "core/env.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <chrono>
#include <stdexcept>

// Declared by hand with C linkage, so the name and parameter list must match the definition.
// main() hands its address to HostApplication as the failure sink.
extern "C" void vtx_app_report_failure(const void *failure, const char *where);

// The throwing frames are functions of their own (not inlined, exported by this program) so that
// the stack trace can be checked for their names.
class FailingReceiver final : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void failInSlot();
};

Q_NEVER_INLINE void FailingReceiver::failInSlot()
{
    throw std::runtime_error("slot failed");
}

[[noreturn]] Q_NEVER_INLINE void failTask(const char *what)
{
    throw std::runtime_error(what);
}

// The 5 ms wait suspends the coroutine, so the throw happens when the event loop resumes it, after
// launchDetached() has already been given the task.
QCoro::Task<void> failingTaskAfterAWait()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    failTask("task failed");
}

QCoro::Task<void> failingTaskAtOnce()
{
    failTask("task failed at once");
    // Never reached, since failTask() does not return, but the keyword makes this function a
    // coroutine. Without it the exception would leave the plain call before launchDetached() had a
    // task to watch.
    co_return;
}

class TestHostApplication : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void escapedFailureIsReportedWithItsStack_data();
    void escapedFailureIsReportedWithItsStack();

private:
    // Shared by all rows, so each row clears the recorded requests before it counts its own.
    LoopbackHttpServer m_server;
};

void TestHostApplication::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // No other handler is set here, so the error report gets this answer too.
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
}

// Passed through the data table as int, which needs no metatype declaration, and cast back in the
// switch.
enum class Source { slot, slotOnWorkerThread, taskAfterAWait, taskAtOnce };

void TestHostApplication::escapedFailureIsReportedWithItsStack_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("exception");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("context");
    // A queued call arrives as a MetaCall event, hence this context. Both slot rows expect the
    // same texts, whichever thread runs the slot.
    QTest::newRow("slot") << int(Source::slot) << "slot failed"
                          << "FailingReceiver::failInSlot()"
                          << "event loop"
                          << "event MetaCall to FailingReceiver";
    QTest::newRow("slot on a worker thread") << int(Source::slotOnWorkerThread) << "slot failed"
                                             << "FailingReceiver::failInSlot()"
                                             << "event loop"
                                             << "event MetaCall to FailingReceiver";
    // For dropped tasks, library and context are the two strings given to launchDetached() in the
    // switch below, so change them together.
    QTest::newRow("dropped task, after a wait") << int(Source::taskAfterAWait) << "task failed"
                                                << "failTask(char const*)"
                                                << "test"
                                                << "after a wait";
    QTest::newRow("dropped task, before its first wait") << int(Source::taskAtOnce) << "task failed at once"
                                                         << "failTask(char const*)"
                                                         << "test"
                                                         << "at once";
}

void TestHostApplication::escapedFailureIsReportedWithItsStack()
{
    QFETCH(int, source);
    QFETCH(QString, exception);
    QFETCH(QString, frame);
    QFETCH(QString, library);
    QFETCH(QString, context);
    m_server.clearRequests();
    NotificationRecorder notes;

    FailingReceiver receiver;
    QThread worker;
    switch (Source(source)) {
    // Queued, so that the slot throws from the event loop and not straight through this test
    // function.
    case Source::slot: QMetaObject::invokeMethod(&receiver, &FailingReceiver::failInSlot, Qt::QueuedConnection); break;
    case Source::slotOnWorkerThread:
        // The move comes before the call is posted, because a queued call goes to the thread its
        // receiver belongs to.
        receiver.moveToThread(&worker);
        worker.start();
        QMetaObject::invokeMethod(&receiver, &FailingReceiver::failInSlot, Qt::QueuedConnection);
        break;
    case Source::taskAfterAWait:
        launchDetached(failingTaskAfterAWait(), QStringLiteral("test"), QStringLiteral("after a wait"));
        break;
    case Source::taskAtOnce:
        launchDetached(failingTaskAtOnce(), QStringLiteral("test"), QStringLiteral("at once"));
        break;
    }

    // The error notification with its code, shown on the UI thread.
    QTRY_COMPARE(notes.seen().size(), 1);
    const NotificationModel shown = notes.seen().first();
    static const QRegularExpression body(QStringLiteral("^App ran into Error\\.\n\nError Code: (\\d+)$"));
    // With a body ending in "Error Code: 42", captured(1) is "42", which the report must repeat
    // below.
    const QRegularExpressionMatch code = body.match(shown.body().value_or(QString()));
    QVERIFY2(code.hasMatch(), qPrintable(shown.body().value_or(QString())));
    // A running QThread must not be destroyed, and the receiver may still belong to it. In rows
    // that never started the worker, both calls return at once.
    worker.quit();
    worker.wait();

    // Its report names where the failure was thrown.
    shown.buttons()->first().onPressed(shown);
    QTRY_COMPARE(m_server.requests().size(), 1);
    const LoopbackRequest report = m_server.lastRequest();
    // For the first row and code 42 the field must begin "slot failed", a blank line, "Error Code:
    // 42"; further text may follow.
    QVERIFY2(report.fields.value("exception").startsWith(exception + "\n\nError Code: " + code.captured(1)),
             qPrintable(report.fields.value("exception")));
    QCOMPARE(report.fields.value("library"), library);
    QCOMPARE(report.fields.value("context"), context);
    const QString trace = report.fields.value("stack_trace");
    QVERIFY2(trace.startsWith(QStringLiteral("#0 ")), qPrintable(trace));
    // The frame may stand at any depth, as the trace need not begin with the throwing function.
    QVERIFY2(trace.contains(frame), qPrintable(trace));

    // The report's own answer ends in its notification, so nothing of this row is still on its way
    // when the next row starts or the program ends.
    QTRY_COMPARE(notes.seen().size(), 2);
    QCOMPARE(notes.seen().last().body().value_or(QString()), QStringLiteral("Error Reported"));
}

int main(int argc, char **argv)
{
    HostApplication app(argc, argv);
    // Set before qExec() runs, so that the sink is in place when the first row fails.
    HostApplication::setFailureSink(&vtx_app_report_failure);
    TestHostApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_host_application.moc"
