/*
 * Checks how guardRemote turns the failures of a remote call into the app's exceptions. A loopback
 * server answers fixed paths with canned replies registered once in initTestCase, and the table
 * cases send real HttpClient requests to it from a coroutine that guardRemote runs. The failure
 * that comes out is caught by failureOf and compared by type, message or status code. The
 * RemoteFailureVariant handed over shapes the result, so one reply can give different exceptions
 * under two variants. Further cases fail with no reply at all: an unused port, a thrown
 * SocketFailure and a token cancelled beforehand.
 */
#include "core/app_exception.h"
#include "l10n/app_localizations.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "loopback_http_server.h"
#include "platform/http_client.h"
#include "test_support.h"

#include <QJsonObject>
#include <QtTest>

using TestSupport::as;
// Test tables keep their cells as metatypes, so the enum is declared as one for addColumn and
// QFETCH. The macro has to stand at global scope.
Q_DECLARE_METATYPE(RemoteFailureVariant)
using TestSupport::failureOf;

// One repository-shaped operation: post, test the reply, read "data".
namespace {
// Both parameters are taken by value because the coroutine suspends while the request runs:
// callers pass the temporary returned by m_server.url(), and a reference to it could dangle after
// the first suspension.
QCoro::Task<QString> fetchMessage(QString url, RemoteFailureVariant variant)
{
    // The captured url lives in the lambda object, not in the coroutine it starts. Keeping body as
    // a named local holds it in this frame until guardRemote has finished.
    auto body = [url]() -> QCoro::Task<QString> {
        HttpClient client;
        HttpRequest request;
        request.url = url;
        request.form.add(QStringLiteral("k"), QStringLiteral("v"));
        const HttpReply reply = co_await client.post(request);
        // Runs inside the guarded body, so a refusal found in the reply's JSON passes through
        // guardRemote just as a failure of the client does.
        checkErrorInResponse(reply.body);
        co_return jsonValueText(decodeReplyObject(reply.body).value(QLatin1String("data")));
    };
    QString result = co_await guardRemote<QString>(variant, body);
    co_return result;
}
} // namespace

class TestRemoteFailure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void replies_data();
    void replies();
    void htmlErrorPagePassesUnchanged();
    void refusedConnection();
    void socketFailure_data();
    void socketFailure();
    void cancelledDownload();
    void refusalInTheUserLanguage_data();
    void refusalInTheUserLanguage();

private:
    LoopbackHttpServer m_server;
};

void TestRemoteFailure::initTestCase()
{
    // A port of 0 means the server did not start. Failing here makes Qt Test skip the cases, which
    // would otherwise all report misleading connection errors.
    QVERIFY(m_server.listen() != 0);
    m_server.handle("/500-message", [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"message":"Quota reached"})", 500);
    });
    // An empty body leaves no server message to show, so the expected text has to be built from
    // the status code alone.
    m_server.handle("/500-empty", [](const LoopbackRequest &) { return LoopbackResponse::text("", 500); });
    m_server.handle("/500-no-message",
                    [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"error":"x"})", 500); });
    m_server.handle("/503", [](const LoopbackRequest &) { return LoopbackResponse::text("", 503); });
    m_server.handle("/404", [](const LoopbackRequest &) { return LoopbackResponse::text("not found", 404); });
    m_server.handle("/304", [](const LoopbackRequest &) { return LoopbackResponse::text("", 304); });
    // The refusal is in the body's "status" field and not in an HTTP error code, so it is up to
    // checkErrorInResponse to notice it.
    m_server.handle("/status0", [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"0","message":"Wrong password"})");
    });
    m_server.handle("/status0-number", [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":0,"message":"Refused"})");
    });
    m_server.handle("/status1", [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","message":"ok","data":"payload"})");
    });
    // "00" equals zero as a number but is a different text from "0". The table expects its data to
    // come through, which pins the comparison to the exact text.
    m_server.handle("/status00", [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"00","message":"m","data":"kept"})");
    });
    // The body is a JSON string whose content is itself a JSON object, so it must be decoded twice
    // before "data" can be read.
    m_server.handle("/text-json", [](const LoopbackRequest &) {
        return LoopbackResponse::text(R"("{\"status\":\"1\",\"data\":\"from text\"}")");
    });
    m_server.handle("/html", [](const LoopbackRequest &) {
        return LoopbackResponse{502, "<html><body>Bad gateway</body></html>", "text/html"};
    });
}

void TestRemoteFailure::replies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<RemoteFailureVariant>("variant");
    QTest::addColumn<QString>("type");    // empty: success
    QTest::addColumn<QString>("message"); // or the data on success
    QTest::addColumn<qint64>("code");

    const QString refused500 = QStringLiteral("The server could not answer the request (error 500).");
    // The standard variant shows the server's own "Quota reached", while the next row gets the
    // general sentence for the same reply. Both expect code 404 although the HTTP status is 500.
    QTest::newRow("500 with message, standard")
        << "/500-message" << RemoteFailureVariant::standard << "AppUnknownException"
        << "Quota reached" << qint64(404);
    QTest::newRow("500 with message, client text")
        << "/500-message" << RemoteFailureVariant::clientText << "AppHttpException" << refused500 << qint64(404);
    QTest::newRow("500 without body") << "/500-empty" << RemoteFailureVariant::standard << "AppUnknownException"
                                      << refused500 << qint64(404);
    QTest::newRow("500 without message") << "/500-no-message" << RemoteFailureVariant::code500 << "AppUnknownException"
                                         << refused500 << qint64(404);
    // Here the HTTP status survives as the exception's code, 503, unlike the rows for status 500,
    // which expect 404.
    QTest::newRow("503, service") << "/503" << RemoteFailureVariant::service << "AppHttpException"
                                  << QStringLiteral("The server could not answer the request (error 503).")
                                  << qint64(503);
    QTest::newRow("status 0, standard") << "/status0" << RemoteFailureVariant::standard << "AppUnknownException"
                                        << "Wrong password" << qint64(404);
    // The client text variant replaces the message of an HTTP 500 but keeps this one: a refusal
    // read from the body holds on to its type and its text.
    QTest::newRow("status 0, raised again by client text")
        << "/status0" << RemoteFailureVariant::clientText << "AppUnknownException"
        << "Wrong password" << qint64(404);
    QTest::newRow("status 0 as a number")
        << "/status0-number" << RemoteFailureVariant::standard << "AppUnknownException"
        << "Refused" << qint64(404);
    // The code of a success row is only a filler, since replies() returns before it compares
    // codes.
    QTest::newRow("status 1") << "/status1" << RemoteFailureVariant::standard << ""
                              << "payload" << qint64(0);
    QTest::newRow("status 00 is no refusal") << "/status00" << RemoteFailureVariant::standard << ""
                                             << "kept" << qint64(0);
    QTest::newRow("text holding JSON") << "/text-json" << RemoteFailureVariant::standard << ""
                                       << "from text" << qint64(0);
}

void TestRemoteFailure::replies()
{
    QFETCH(QString, path);
    QFETCH(RemoteFailureVariant, variant);
    QFETCH(QString, type);
    QFETCH(QString, message);
    QFETCH(qint64, code);

    if (type.isEmpty()) {
        QCOMPARE(TestSupport::await(fetchMessage(m_server.url(path), variant)), message);
        return;
    }
    const auto error = failureOf(fetchMessage(m_server.url(path), variant));
    // Must hold before the rethrow: the handler below takes AppException only, and any other
    // exception would escape from the test function.
    QVERIFY(isAppException(error));
    try {
        // Rethrowing gives access to the object behind the pointer. It is caught by reference, so
        // typeName() still answers for the concrete class.
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        QCOMPARE(e.typeName(), type);
        QCOMPARE(e.message(), message);
        QCOMPARE(e.statusCode(), code);
    }
}

void TestRemoteFailure::htmlErrorPagePassesUnchanged()
{
    // The page comes with status 502, yet the expected failure is the format error, not one of the
    // app's HTTP exceptions.
    const auto error = failureOf(fetchMessage(m_server.url("/html"), RemoteFailureVariant::standard));
    QVERIFY(as<ReplyFormatError>(error).has_value());
}

void TestRemoteFailure::refusedConnection()
{
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(LoopbackHttpServer::unusedPort());
    const auto error = failureOf(fetchMessage(url, RemoteFailureVariant::standard));
    const auto http = as<AppHttpException>(error);
    QVERIFY(http.has_value());
    // Only the start is compared, because the rest of the sentence depends on the error the
    // platform reports.
    QVERIFY2(http->message().startsWith(QLatin1String("The connection errored:")), qPrintable(http->message()));
    QCOMPARE(http->statusCode(), 404);
    QVERIFY(!http->actualMessage().isEmpty());

    // The service variant passed on 503 in the table above. With no reply there is no HTTP status
    // to pass on, and the code is 404 again.
    const auto service = as<AppHttpException>(failureOf(fetchMessage(url, RemoteFailureVariant::service)));
    QVERIFY(service.has_value());
    QCOMPARE(service->statusCode(), 404);
}

void TestRemoteFailure::socketFailure_data()
{
    // Exception type and message are the same for all three rows; the variant changes only the
    // code.
    QTest::addColumn<RemoteFailureVariant>("variant");
    QTest::addColumn<qint64>("code");
    QTest::newRow("standard") << RemoteFailureVariant::standard << qint64(404);
    QTest::newRow("code 500") << RemoteFailureVariant::code500 << qint64(500);
    QTest::newRow("client text") << RemoteFailureVariant::clientText << qint64(500);
}

void TestRemoteFailure::socketFailure()
{
    QFETCH(RemoteFailureVariant, variant);
    QFETCH(qint64, code);
    auto body = []() -> QCoro::Task<void> {
        throw SocketFailure("Network is unreachable");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would be
        // thrown by the call to body itself instead of being carried by the task.
        co_return;
    };
    auto task = guardRemote<void>(variant, body);
    const auto e = as<AppNoInternetConnectionException>(failureOf(std::move(task)));
    QVERIFY(e.has_value());
    QCOMPARE(e->message(), QStringLiteral("No Internet Connection"));
    QCOMPARE(e->statusCode(), code);
    // The user sees a fixed sentence, while the socket's own text stays available through
    // actualMessage().
    QCOMPARE(e->actualMessage(), QStringLiteral("Network is unreachable"));
}

void TestRemoteFailure::cancelledDownload()
{
    HttpCancelToken token;
    // Cancelled before the request starts, so the outcome does not depend on how fast the server
    // answers. The path itself would give a good reply, which leaves the token as the cause of the
    // failure.
    token.cancel();
    auto body = [&token, this]() -> QCoro::Task<void> {
        HttpClient client;
        HttpRequest request;
        request.url = m_server.url("/status1");
        request.cancelToken = &token;
        const QString path = QDir::temp().filePath("vtx-cancelled.bin");
        co_await client.download(request, path);
    };
    // The task refers to body and, through it, to token. Both are locals of this function, so the
    // task has to end before the function returns, as it does inside failureOf.
    auto task = guardRemote<void>(RemoteFailureVariant::download, body);
    const auto e = as<AppHttpException>(failureOf(std::move(task)));
    QVERIFY(e.has_value());
    QCOMPARE(e->message(), QStringLiteral("Download Cancelled"));
    QCOMPARE(e->statusCode(), 404);
}

// A refused reply reaches the screens in the interface's language (failure views and download
// notifications show this text), with its status code; never the client's English sentence.
void TestRemoteFailure::refusalInTheUserLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("path");
    QTest::addColumn<RemoteFailureVariant>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("ar, 503, service") << "ar"
                                      << "/503" << RemoteFailureVariant::service
                                      << QStringLiteral("تعذر على الخادم الرد على الطلب (الخطأ 503).");
    QTest::newRow("ar, 500 without body") << "ar"
                                          << "/500-empty" << RemoteFailureVariant::standard
                                          << QStringLiteral("تعذر على الخادم الرد على الطلب (الخطأ 500).");
    QTest::newRow("ar, 404 download") << "ar"
                                      << "/404" << RemoteFailureVariant::download
                                      << QStringLiteral("رفض الخادم الطلب (الخطأ 404).");
    // 304 is neither a 4xx nor a 5xx status and gets a third sentence, apart from "refused" for
    // 404 and "could not answer" for 500 and 503.
    QTest::newRow("de, 304, client text") << "de"
                                          << "/304" << RemoteFailureVariant::clientText
                                          << QStringLiteral("Der Server gab eine unerwartete Antwort (Code 304).");
    QTest::newRow("en, 404 download") << "en"
                                      << "/404" << RemoteFailureVariant::download
                                      << QStringLiteral("The server refused the request (error 404).");
}

void TestRemoteFailure::refusalInTheUserLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, path);
    QFETCH(RemoteFailureVariant, variant);
    QFETCH(QString, message);
    AppLocalizations::setCurrentLanguage(language);
    const QString url = m_server.url(path);
    // The reply's JSON is not checked here: these cases are about the HTTP status alone, and the
    // returned text matters only if the call wrongly succeeds.
    auto body = [url]() -> QCoro::Task<QString> {
        HttpClient client;
        HttpRequest request;
        request.url = url;
        const HttpReply reply = co_await client.post(request);
        co_return QString::fromUtf8(reply.body);
    };
    const auto error = failureOf(guardRemote<QString>(variant, body));
    // Set back before the first check, because a failing QVERIFY returns at once and would leave
    // the process in the row's language. It also means that the Arabic and German rows pass only
    // if the text was fixed when the failure was raised.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    QVERIFY(isAppException(error));
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        QCOMPARE(e.message(), message);
    }
}

QTEST_GUILESS_MAIN(TestRemoteFailure)
#include "test_remote_failure.moc"
