/*
 * Follows a failure from the handler to the notice, and from the notice's Report button to the
 * form that is posted. Requests go to a loopback server whose answer is m_reply; tests that need a
 * refusal change it and put the accepting answer back. handle() passes errors to appErrorHandler()
 * and gathers the notices in m_published, which the tests then wait on. The notification stream
 * and the crash manager are process-wide, so their state carries over between tests.
 */
#include "app/app_error_handler.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "controllers/crash_analytics_manager.h"
#include "functions/notification_stream.h"
#include "data/models/general/notification_model.h"
#include "data/store/object_store_error.h"
#include "data/models/remote/error_log_remote_model.h"
#include "data/repositories/remote/crash_analytics_repository.h"
#include "functions/hash_password.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QDate>
#include <QRegularExpression>
#include <QtTest>

// Qt Test runs the private slots in the order declared, initTestCase() first, and a slot ending in
// _data supplies the rows for its namesake. Since the server, m_reply and the singletons are
// shared, what one test leaves behind is seen by the next.
class TestAppErrorHandler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void reportText_data();
    void reportText();
    void reportFormFields();
    void refusedReportIsAFailure_data();
    void refusedReportIsAFailure();
    void authProofUsesTheAgreedWordAndLayout();
    void handlerShowsACodeAndReportsOnlyOnRequest();
    void sameFailureWhileShownRaisesOneNotice_data();
    void sameFailureWhileShownRaisesOneNotice();
    void damagedDatabaseIsNotedAndStillShown();
    void failedReportIsShown();

private:
    // Hands the errors to the handler in turn; their notifications arrive in m_published.
    void handle(const QList<std::exception_ptr> &errors);
    QList<NotificationModel> m_published;
    LoopbackHttpServer m_server;
    // The answer to the next request. Status 1 is the accepted one.
    QByteArray m_reply = R"({"status":"1","message":"ok"})";
};

void TestAppErrorHandler::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // m_reply is read when a request arrives, so assigning it is enough to change the answer.
    m_server.setFallback([this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
}

void TestAppErrorHandler::reportText_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("expectedStart");
    // An exception of the app's own family is reported with message, status code and detail; the
    // other row has its text alone. The 42 is the code passed to composeReportText().
    QTest::newRow("family member") << std::make_exception_ptr(AppHttpException("Timed out", 404, "socket detail"))
                                   << QStringLiteral("Error Message: Timed out\nStatus Code: 404\nActual Message: "
                                                     "socket detail\n\nError Code: 42\n\nApp Version: ");
    QTest::newRow("other failure") << std::make_exception_ptr(std::runtime_error("null check"))
                                   << QStringLiteral("null check\n\nError Code: 42\n\nApp Version: ");
}

void TestAppErrorHandler::reportText()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, expectedStart);
    AppErrorRecord record;
    record.exception = error;
    const QString text = AppErrorReports::composeReportText(42, record);
    // Only the start is compared, because the app version and what follows depend on the build.
    QVERIFY2(text.startsWith(expectedStart), qPrintable(text));
    // The record holds nothing but the exception, so this also shows that fields left unset add no
    // blank line at the end.
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
}

void TestAppErrorHandler::reportFormFields()
{
    m_server.clearRequests();
    CrashAnalyticsRepository repository;
    const ErrorLogRemoteModel report(QStringLiteral("boom"), QStringLiteral("#0 main"), QStringLiteral("widgets"),
                                     QString());
    TestSupport::await(repository.reportError(report));
    const LoopbackRequest got = m_server.lastRequest();
    QCOMPARE(got.path, QStringLiteral("/api/report-error-log"));
    // The names are listed alphabetically here and show only which fields are present; the order
    // of sending is checked on the raw body below.
    QCOMPARE(got.fields.keys(), (QStringList{"auth", "context", "exception", "library", "stack_trace"}));
    QCOMPARE(got.fields.value("exception"), QStringLiteral("boom"));
    QCOMPARE(got.fields.value("stack_trace"), QStringLiteral("#0 main"));
    // An empty context is still sent as a field, as the list of names above requires.
    QCOMPARE(got.fields.value("context"), QString());
    // Only the length is checked here; authProofUsesTheAgreedWordAndLayout() checks the value.
    QCOMPARE(got.fields.value("auth").size(), 64);
    QCOMPARE(got.fields.value("library"), QStringLiteral("widgets"));
    // The fields go in the report's own order, the proof last.
    qsizetype previous = -1;
    for (const char *name : {"exception", "stack_trace", "library", "context", "auth"}) {
        const qsizetype at = got.body.indexOf(QByteArray("name=\"") + name + '"');
        // A missing field gives -1, which fails even for the first name because previous starts at
        // -1. The quotes around the name in the search allow only a whole name to match.
        QVERIFY2(at > previous, name);
        previous = at;
    }
    // The proof travels in the auth field, and no authorization header goes with it.
    QVERIFY(got.header("authorization").isEmpty());
}

void TestAppErrorHandler::refusedReportIsAFailure_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("status 0") << QByteArray(R"({"status":"0","message":"Bad auth"})") << "Bad auth";
    // The empty message marks the row for which only the fact of a failure is checked, not its
    // type.
    QTest::newRow("unknown status") << QByteArray(R"({"status":"7"})") << QString();
}

void TestAppErrorHandler::refusedReportIsAFailure()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    m_reply = reply;
    CrashAnalyticsRepository repository;
    const ErrorLogRemoteModel report(QStringLiteral("x"), {}, {}, {});
    const auto error = TestSupport::failureOf(repository.reportError(report));
    // Put back before the first check, because a failing QVERIFY returns at once and would leave
    // the refusal in place for later tests.
    m_reply = R"({"status":"1","message":"ok"})";
    QVERIFY(error);
    if (message.isEmpty())
        return; // a plain failure, handed on as it is
    const auto e = TestSupport::as<AppUnknownException>(error);
    QVERIFY(e.has_value());
    QCOMPARE(e->message(), message);
    QCOMPARE(e->statusCode(), 404);
}

void TestAppErrorHandler::authProofUsesTheAgreedWordAndLayout()
{
    const QDate day(2026, 12, 15);
    // Built from the same settings the repository is expected to use, so the word and the layout
    // are not repeated here and can change without breaking the test.
    const QString expected = hashPassword(Env::value("REPORT_ERROR_LOG_AUTH_WORD")
                                          + day.toString(Env::value("REPORT_ERROR_LOG_AUTH_DATE_LAYOUT")));
    QCOMPARE(CrashAnalyticsRepository::authKeyFor(day), expected);
    // The next day must give another proof; a layout without the day of the month would fail here.
    QVERIFY(CrashAnalyticsRepository::authKeyFor(day) != CrashAnalyticsRepository::authKeyFor(day.addDays(1)));
}

void TestAppErrorHandler::handle(const QList<std::exception_ptr> &errors)
{
    // The stream outlives each test, so it is reset before this run subscribes and its notices are
    // counted.
    NotificationStream::instance().reset();
    m_published.clear();
    NotificationStream::instance().subscribe(this, [this](const NotificationModel &n) { m_published.append(n); });
    for (const std::exception_ptr &error : errors) {
        AppErrorRecord record;
        record.exception = error;
        // Comes back as the library field of the report, where
        // handlerShowsACodeAndReportsOnlyOnRequest() looks for it.
        record.library = QStringLiteral("widgets");
        appErrorHandler(record);
    }
}

void TestAppErrorHandler::handlerShowsACodeAndReportsOnlyOnRequest()
{
    m_server.clearRequests();
    // Equal texts but two separate exception objects, so two notices are due.
    handle({std::make_exception_ptr(std::runtime_error("null check")),
            std::make_exception_ptr(std::runtime_error("null check"))});
    QTRY_COMPARE(m_published.size(), 2);
    // A copy, because m_published grows again when the result of the report is announced.
    const QList<NotificationModel> shown = m_published;
    // Anchored at both ends: the body may hold the sentence and the code and nothing more, so the
    // error's own text stays out of the notice.
    static const QRegularExpression body(QStringLiteral("^App ran into Error\\.\n\nError Code: (\\d+)$"));
    QStringList codes;
    for (const NotificationModel &n : shown) {
        QCOMPARE(n.type(), NotificationType::info);
        QVERIFY(!n.title());
        const QRegularExpressionMatch match = body.match(n.body().value_or(QString()));
        QVERIFY2(match.hasMatch(), qPrintable(n.body().value_or(QString())));
        codes << match.captured(1);
        QCOMPARE(n.buttons()->size(), 1);
        QCOMPARE(n.buttons()->first().label, QStringLiteral("Report"));
        // Running out of time sends nothing: the report carries who the user is.
        QVERIFY(!n.onAutoDismissed());
    }
    // Each notice has its own code, even when the texts are equal.
    QVERIFY(codes.first() != codes.last());
    // Showing the notices has sent nothing; the first request comes from the button.
    QVERIFY(m_server.requests().isEmpty());

    // "Report" sends this error's report once and says so.
    const NotificationModel first = shown.first();
    first.buttons()->first().onPressed(first);
    QTRY_COMPARE(m_server.requests().size(), 1);
    const QString sent = m_server.lastRequest().fields.value("exception");
    // The report must carry the code the user was shown, so that the two can be matched.
    QVERIFY2(sent.startsWith(QStringLiteral("null check\n\nError Code: ") + codes.first() + "\n\nApp Version: "),
             qPrintable(sent));
    QCOMPARE(m_server.lastRequest().fields.value("library"), QStringLiteral("widgets"));
    QTRY_VERIFY(std::any_of(m_published.cbegin(), m_published.cend(), [](const NotificationModel &n) {
        return n.type() == NotificationType::success && n.body() == std::optional<QString>("Error Reported");
    }));
    // Counted again once success is announced, to catch a second sending.
    QCOMPARE(m_server.requests().size(), 1);
}

// One refusal met by several calls of one load, or a failure that a controller hands in and then
// passes on to a caller that hands it in again, raises one notice while that notice is up; two
// failures that differ raise one each. Each row's texts are its own: no earlier row's notice
// stands in for it.
void TestAppErrorHandler::sameFailureWhileShownRaisesOneNotice_data()
{
    QTest::addColumn<QList<std::exception_ptr>>("errors");
    QTest::addColumn<int>("notices");
    // Makes a new exception object at each call, so rows built with it are compared by content and
    // not by identity.
    const auto refusal = [](const char *message, qint64 code = 404, const char *detail = "") {
        return std::make_exception_ptr(AppUnknownException(message, code, detail));
    };
    // One object used twice in its row, as when a caller hands in what it has caught.
    const std::exception_ptr passedOn = std::make_exception_ptr(std::runtime_error("passed on"));
    QTest::newRow("one object handed in twice") << QList<std::exception_ptr>{passedOn, passedOn} << 1;
    // Type, message and code decide whether two refusals are alike. The second has another detail
    // and still raises no notice of its own.
    QTest::newRow("three calls refused alike")
        << QList<std::exception_ptr>{refusal("CRM closed"), refusal("CRM closed", 404, "other detail"),
                                     refusal("CRM closed")}
        << 1;
    QTest::newRow("two messages") << QList<std::exception_ptr>{refusal("Quota reached"), refusal("Access denied")} << 2;
    QTest::newRow("two codes") << QList<std::exception_ptr>{refusal("Locked", 404), refusal("Locked", 500)} << 2;
    // Message and code agree here, so the type alone separates the two.
    QTest::newRow("two subtypes") << QList<std::exception_ptr>{refusal("Gone"), std::make_exception_ptr(
                                                                                    AppHttpException("Gone", 404, ""))}
                                  << 2;
    // Outside the app's family equal text is not enough: these are two objects and give two
    // notices, while the single object of the first row gives one.
    QTest::newRow("two failures of one text")
        << QList<std::exception_ptr>{std::make_exception_ptr(std::runtime_error("bad shape")),
                                     std::make_exception_ptr(std::runtime_error("bad shape"))}
        << 2;
}

void TestAppErrorHandler::sameFailureWhileShownRaisesOneNotice()
{
    QFETCH(QList<std::exception_ptr>, errors);
    QFETCH(int, notices);
    handle(errors);
    QTRY_COMPARE(m_published.size(), notices);
    // Nothing else follows.
    QCoreApplication::processEvents();
    // QTRY_COMPARE stops as soon as the number fits, so a surplus notice could still be queued; it
    // is counted again after the events have run.
    QCOMPARE(m_published.size(), notices);
}

void TestAppErrorHandler::damagedDatabaseIsNotedAndStillShown()
{
    // The flag belongs to the whole process, so no earlier test may hand in a Corrupted error.
    QVERIFY(!CrashAnalyticsManager::instance().databaseCorrupted());
    handle({std::make_exception_ptr(
        ObjectStoreError(QStringLiteral("database disk image is malformed"), ObjectStoreError::Kind::Corrupted))});
    // Checked without waiting: the flag has to be set by the time the handler returns, while the
    // notice may come later.
    QVERIFY(CrashAnalyticsManager::instance().databaseCorrupted());
    QTRY_COMPARE(m_published.size(), 1);
    QVERIFY(m_published.first().body()->startsWith(QStringLiteral("App ran into Error")));
}

void TestAppErrorHandler::failedReportIsShown()
{
    // This refusal answers the report sent by the button; the handler's own notice does not depend
    // on it.
    m_reply = R"({"status":"0","message":"Bad auth"})";
    handle({std::make_exception_ptr(AppHttpException("Timed out", 404, "detail"))});
    QTRY_COMPARE(m_published.size(), 1);
    const NotificationModel shown = m_published.first();
    shown.buttons()->first().onPressed(shown);
    // Searched for among all notices, since the first one is still in the list.
    QTRY_VERIFY(std::any_of(m_published.cbegin(), m_published.cend(), [](const NotificationModel &n) {
        return n.type() == NotificationType::error && n.body() == std::optional<QString>("Failed to report the error");
    }));
    m_reply = R"({"status":"1","message":"ok"})";
}

QTEST_MAIN(TestAppErrorHandler)
#include "test_app_error_handler.moc"
