#include "app/app_error_handler.h"
#include "app/app_exception.h"
#include "app/env.h"
#include "data/models/remote/error_log_remote_model.h"
#include "data/repositories/remote/crash_analytics_repository.h"
#include "functions/hash_password.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QDate>
#include <QtTest>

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

private:
    LoopbackHttpServer m_server;
    QByteArray m_reply = R"({"status":"1","message":"ok"})";
};

void TestAppErrorHandler::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.setFallback([this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply); });
}

void TestAppErrorHandler::reportText_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("expectedStart");
    QTest::newRow("family member")
        << std::make_exception_ptr(AppHttpException("Timed out", 404, "socket detail"))
        << QStringLiteral("Error Message: Timed out\nStatus Code: 404\nActual Message: socket detail\n\nError Code: 42\n\nApp Version: ");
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
    QVERIFY2(text.startsWith(expectedStart), qPrintable(text));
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
    QCOMPARE(got.fields.keys(), (QStringList{"auth", "context", "exception", "library", "stack_trace"}));
    QCOMPARE(got.fields.value("exception"), QStringLiteral("boom"));
    QCOMPARE(got.fields.value("stack_trace"), QStringLiteral("#0 main"));
    QCOMPARE(got.fields.value("context"), QString());
    QCOMPARE(got.fields.value("auth").size(), 64);
    QVERIFY(got.header("authorization").isEmpty());
}

void TestAppErrorHandler::refusedReportIsAFailure_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("status 0") << QByteArray(R"({"status":"0","message":"Bad auth"})") << "Bad auth";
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
    const QString expected = hashPassword(Env::value("REPORT_ERROR_LOG_AUTH_WORD")
                                          + day.toString(Env::value("REPORT_ERROR_LOG_AUTH_DATE_LAYOUT")));
    QCOMPARE(CrashAnalyticsRepository::authKeyFor(day), expected);
    QVERIFY(CrashAnalyticsRepository::authKeyFor(day) != CrashAnalyticsRepository::authKeyFor(day.addDays(1)));
}

QTEST_MAIN(TestAppErrorHandler)
#include "test_app_error_handler.moc"
