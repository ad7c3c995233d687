/*
 * Runs RequestFailure::sent over a small coroutine that either finishes or throws, with and
 * without the app marked busy. The coroutine and the failure handler sample the busy flag at their
 * own moments, and the checks after the wait compare those samples with the row's two booleans.
 * The controller and the handler are shared by the whole process, so a row takes its handler down
 * again before it checks anything.
 */
#include "widgets/shared/request_sent.h"

#include "controllers/app_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "notification_recorder.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QtTest>

// An action's request: the app shows itself busy exactly while it runs where asked; a failure is
// reported once under the action's names and told only after the busy flag is down.
class TestRequestSent : public QObject {
    Q_OBJECT
private slots:
    void sentReportsAndTellsAFailure_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("appBusy");
        QTest::newRow("went through, app busy") << false << true;
        QTest::newRow("went through, not busy") << false << false;
        QTest::newRow("refused, app busy") << true << true;
        QTest::newRow("refused, not busy") << true << false;
    }

    void sentReportsAndTellsAFailure()
    {
        QFETCH(bool, fails);
        QFETCH(bool, appBusy);
        AppController &app = AppController::instance();
        QStringList reports;
        bool busyAtReport = false;
        // The handler writes to this function's locals through references, so it has to be
        // replaced before they go out of scope.
        FailureReport::setHandler(
            [&](std::exception_ptr, const QString &library, const QString &context, const QString &) {
                reports.append(library + QLatin1Char('/') + context);
                busyAtReport = app.appBusy();
            });
        NotificationRecorder notices;
        bool busyDuringRequest = false;
        const auto request = [&]() -> QCoro::Task<void> {
            busyDuringRequest = app.appBusy();
            // Suspends the request, so a refusal is thrown after the event loop has resumed it and
            // not during the first call.
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
            if (fails)
                throw AppUnknownException(QStringLiteral("refused"), 0, QString());
        };
        // waitFor spins an event loop until the task ends. A refusal has to come back as false
        // here, not as an exception.
        const bool went =
            QCoro::waitFor(RequestFailure::sent(request, QStringLiteral("Library"), QStringLiteral("purpose"),
                                                appBusy ? RequestFailure::Busy::app : RequestFailure::Busy::no));
        FailureReport::setHandler({});
        QCOMPARE(went, !fails);
        QCOMPARE(busyDuringRequest, appBusy);
        QVERIFY(!app.appBusy());
        // A refused row expects exactly one "Library/purpose"; a second report of the same failure
        // would make the lists differ.
        QCOMPARE(reports, fails ? QStringList{QStringLiteral("Library/purpose")} : QStringList());
        QVERIFY(!busyAtReport);
        // Notifications are delivered from the event loop.
        QVERIFY(TestSupport::waitUntilQuiet());
        QCOMPARE(notices.seen().size(), fails ? 1 : 0);
        if (fails)
            QCOMPARE(notices.lastBody(NotificationType::error), QStringLiteral("Something went wrong"));
    }
};

QTEST_MAIN(TestRequestSent)
#include "test_request_sent.moc"
