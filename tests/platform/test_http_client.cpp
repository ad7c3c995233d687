/*
 * Drives HttpClient against servers on the loopback and checks both ends: what arrived at the
 * server, and what reply, failure or file the caller was left with. A scripted server serves the
 * ordinary cases, while two raw socket servers stand for peers that stay silent or never finish a
 * reply. Client, servers and test share one event loop, so a test waits by awaiting a task or with
 * the QTRY macros, not by blocking. Time-outs, deadlines and the reply cap can be set for the
 * whole process, so a test that changes one puts it back before its first check on the outcome.
 */
#include "core/app_exception.h"
#include "data/repositories/remote/remote_failure.h"
#include "loopback_flood.h"
#include "loopback_http_server.h"
#include "core/web_address.h"
#include "platform/http_client.h"
#include "test_support.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {

// A raw server on 127.0.0.1 that counts the connections it accepts and either answers every
// request on a connection with a small JSON body (kept alive), or never answers at all.
class RawLoopbackServer final : public QObject {
public:
    // Listens from construction on, so url() can be used at once. With `answers` false, requests
    // are still read and counted but get no reply.
    explicit RawLoopbackServer(bool answers) : m_answers(answers)
    {
        // One signal may stand for several waiting connections, hence the loop. The socket is the
        // context of its own readyRead link, which therefore ends with the socket.
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        });
        // No port is given, so the system picks a free one and tests running side by side do not
        // collide.
        m_server.listen(QHostAddress::LocalHost);
    }
    // The port is known once listen() has run, which the constructor sees to.
    [[nodiscard]] QString url() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort()); }

    // Accepted connections; fewer of these than requests means a connection was used again.
    int connections = 0;
    // Requests received whole, header and body, whether or not they were answered.
    int requests = 0;

private:
    // Gathers a connection's bytes until a whole request is there, then counts it and perhaps
    // answers. A request may come in several pieces, and one piece may hold several requests, so
    // what is left over stays for the next pass or the next readyRead.
    void serve(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        for (;;) {
            // The blank line ends the header; until it has come the length of the body is unknown.
            const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            // Stays 0 for a request without the header, which then counts as having no body.
            qsizetype length = 0;
            for (const QByteArray &line : pending.left(headerEnd).split('\n')) {
                // 15 is the length of "content-length:". From "Content-Length: 42\r" what remains
                // is " 42\r", trimmed to "42". The name is compared in lower case because header
                // names ignore case.
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // The 4 is the blank line's own bytes. With the header ending at 100 and a body of 20,
            // the request is whole at 124 bytes.
            if (pending.size() < headerEnd + 4 + length)
                return;
            // Takes away just this request, so the start of a following one is kept.
            pending.remove(0, headerEnd + 4 + length);
            ++requests;
            // The stated length of 2 tells the client where "{}" ends without the connection
            // closing, which is what lets it be used again.
            if (m_answers)
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
        }
    }

    bool m_answers;
    QTcpServer m_server;
    // Bytes read per connection that do not yet make a whole request.
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// A raw server on 127.0.0.1 that answers every request with a success status and a body without
// a length that never ends: sent as fast as the client takes it, or one byte at a time.
class EndlessLoopbackServer final : public QObject {
public:
    enum class Pace { flood, trickle };

    explicit EndlessLoopbackServer(Pace pace) : m_pace(pace)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { start(socket); });
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    [[nodiscard]] QString url() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort()); }

    // Bytes of body handed over; for a flood, what the client read (see LoopbackFlood).
    qint64 sent = 0;

private:
    // Begins the reply at the first bytes of the request, without parsing it. A form may arrive in
    // several pieces, each raising readyRead, so a mark on the socket keeps a second reply from
    // starting.
    void start(QTcpSocket *socket)
    {
        // Read and dropped even once the reply runs, so the client's upload is not held up by a
        // full buffer.
        socket->readAll();
        if (socket->property("started").toBool())
            return;
        socket->setProperty("started", true);
        // With no Content-Length, and the connection to be closed afterwards, the body ends where
        // the connection does. As the server does not close it, the client sees no end.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n");
        if (m_pace == Pace::flood) {
            // The flood reports its pieces through the callback, which is how `sent` grows in this
            // mode.
            new LoopbackFlood(socket, [this](qint64 piece) { sent += piece; });
            return;
        }
        // The first byte goes with the status line: on a loaded machine the timer's first tick may
        // come after the client's deadline, and the reply would never have trickled at all.
        sent += socket->write("x");
        // The socket is the timer's parent, so the trickle stops when the socket is destroyed.
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket] { sent += socket->write("x"); });
        // A byte about every 20 ms: some twenty within a deadline of 400 ms, and far too frequent
        // for an inactivity time-out of seconds.
        timer->start(20);
    }

    Pace m_pace;
    QTcpServer m_server;
};

// The failure block of a standard repository operation around a body that failed with `error`.
QCoro::Task<void> raisedBy(std::exception_ptr error)
{
    // The co_return is not reached, but it makes the lambda a coroutine, so the exception is kept
    // in its task and not thrown by the call itself. The captured error lives in `body`, which
    // must therefore outlast the task, as it does here.
    auto body = [error]() -> QCoro::Task<void> {
        std::rethrow_exception(error);
        co_return;
    };
    co_await guardRemote<void>(RemoteFailureVariant::standard, body);
}

} // namespace

using TestSupport::as;
using TestSupport::failureOf;

namespace {

// A client that lives as long as its one download, as the download queue keeps them.
QCoro::Task<void> downloadWithOwnClient(HttpRequest request, QString path)
{
    // Lives in the coroutine's frame, so it is destroyed as soon as the download returns or
    // throws.
    HttpClient client;
    co_await client.download(std::move(request), std::move(path));
}

} // namespace

// Qt Test runs initTestCase() first and then the slots in the order declared, once per row where a
// slot has a _data partner. The server and the folder below are shared by all of them, so handlers
// added in one test remain for the next, and file names are chosen per test.
class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void postsFormFieldsFilesAndHeaders();
    void uploadReportsProgress();
    void downloadWritesTheFile();
    void failedDownloadLeavesNoFile();
    void cancelDuringDownload();
    void requestsShareOneConnection();
    void silentServerEndsInATimeout_data();
    void silentServerEndsInATimeout();
    void cancelFromProgressEndsDownloadAndItsClient();
    void redirectRule_data();
    void redirectRule();
    void credentialsNeverReachAnotherOrigin_data();
    void credentialsNeverReachAnotherOrigin();
    void sameOriginRedirectIsFollowed();
    void downloadSendsNoToken();
    void endlessReplyStopsAtTheCap_data();
    void endlessReplyStopsAtTheCap();
    void tricklingReplyEndsAtTheDeadline_data();
    void tricklingReplyEndsAtTheDeadline();
    void announcedOversizeIsRefusedAtOnce();
    void namesNeverSplitTheForm_data();
    void credentialsGoOnlyOverHttpsOrLoopback_data();
    void credentialsGoOnlyOverHttpsOrLoopback();
    void loopbackHostsAreThoseOfTheAddressParser_data();
    void loopbackHostsAreThoseOfTheAddressParser();
    void namesNeverSplitTheForm();
    void callsUnderWayAreCounted();
    void quietWaitOutlastsRequestsUnderWay();
    void callerGoesOnOnceOnItsThread_data();
    void callerGoesOnOnceOnItsThread();

private:
    // lastRequest() gives the newest request of the whole run, so it is read right after the call
    // it belongs to.
    LoopbackHttpServer m_server;
    // Removed with its files when the test object goes.
    QTemporaryDir m_dir;
};

void TestHttpClient::initTestCase()
{
    // Here listen() gives the port, with 0 for failure. Without a server no later test means
    // anything, and a failure in initTestCase() makes Qt Test skip them.
    QVERIFY(m_server.listen() != 0);
    m_server.handle("/echo", [](const LoopbackRequest &r) { return LoopbackResponse::json(R"({"status":"1"})"); });
    // Large enough for progress to be reported while the body is arriving.
    m_server.handle("/file", [](const LoopbackRequest &) {
        return LoopbackResponse{200, QByteArray(200000, 'x'), "application/octet-stream"};
    });
    m_server.handle("/missing", [](const LoopbackRequest &) { return LoopbackResponse::text("gone", 404); });
}

// Sends a text field, a file and a header in one post, and compares them with what the server
// parsed.
void TestHttpClient::postsFormFieldsFilesAndHeaders()
{
    HttpClient client;
    HttpRequest request;
    request.url = m_server.url("/echo");
    // The "ü" checks that text outside ASCII comes through the form unchanged.
    request.form.add("post_data", QStringLiteral("{\"a\":\"ü\"}"))
        .addBytes("doc", "PDFDATA", "a.pdf", "application/pdf");
    request.headers = {{"Authorization", "token abc"}};
    const HttpReply reply = TestSupport::await(client.post(request));
    QCOMPARE(reply.statusCode, 200);

    const LoopbackRequest got = m_server.lastRequest();
    QCOMPARE(got.method, QByteArray("Post"));
    QCOMPARE(got.header("authorization"), QByteArray("token abc"));
    QCOMPARE(got.fields.value("post_data"), QStringLiteral("{\"a\":\"ü\"}"));
    QCOMPARE(got.files.size(), 1);
    QCOMPARE(got.files.first().fileName, QStringLiteral("a.pdf"));
    QCOMPARE(got.files.first().data, QByteArray("PDFDATA"));
}

void TestHttpClient::uploadReportsProgress()
{
    HttpClient client;
    HttpRequest request;
    request.url = m_server.url("/echo");
    request.form.addBytes("file", QByteArray(300000, 'a'), "big.bin");
    qint64 lastSent = 0, lastTotal = 0;
    // Overwritten by each report, so after the call the two values are those of the last one.
    request.onSendProgress = [&](qint64 done, qint64 total) {
        lastSent = done;
        lastTotal = total;
    };
    TestSupport::await(client.post(request));
    // The total counts the whole form, with boundaries and part headers, and so is above the
    // file's own 300000 bytes.
    QVERIFY2(lastTotal > 300000, qPrintable(QStringLiteral("%1 of %2").arg(lastSent).arg(lastTotal)));
    // The last report has to be the one for the finished upload, or a progress bar would stop
    // short.
    QCOMPARE(lastSent, lastTotal);
}

void TestHttpClient::downloadWritesTheFile()
{
    HttpClient client;
    HttpRequest request;
    request.url = m_server.url("/file");
    qint64 received = 0;
    request.onReceiveProgress = [&](qint64 done, qint64) { received = done; };
    const QString path = m_dir.filePath("file.bin");
    TestSupport::await(client.download(request, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(200000, 'x'));
    // The last progress report agrees with the bytes on disk.
    QCOMPARE(received, 200000);
}

// A download answered with an error status must not touch a file already at the target path, nor
// put the error's body there.
void TestHttpClient::failedDownloadLeavesNoFile()
{
    const QString path = m_dir.filePath("old.bin");
    {
        // The inner scope closes the file, which writes it out before the download is asked to
        // deal with the same path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    HttpClient client;
    HttpRequest request;
    request.url = m_server.url("/missing");
    // failureOf() runs the task and hands back what it threw; as() gives that exception if it is
    // of the named type, else an empty optional. The has_value() check must come before any use of
    // the result.
    const auto failure = as<HttpClientFailure>(failureOf(client.download(request, path)));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind(), HttpFailureKind::badResponse);
    // The status and body the server sent travel with the failure, so a caller can still show
    // them.
    QCOMPARE(failure->reply()->statusCode, 404);
    QCOMPARE(failure->reply()->body, QByteArray("gone"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previous")); // the old file is untouched
}

void TestHttpClient::cancelDuringDownload()
{
    HttpClient client;
    // Declared ahead of the request, which keeps a plain pointer to it, so it outlives the
    // download.
    HttpCancelToken token;
    HttpRequest request;
    request.url = m_server.url("/file");
    request.cancelToken = &token;
    request.onReceiveProgress = [&](qint64 done, qint64) {
        // Waits for real bytes, so the cancel comes while the body is under way and not before it.
        if (done > 0)
            token.cancel();
    };
    const QString path = m_dir.filePath("cancelled.bin");
    const auto failure = as<HttpClientFailure>(failureOf(client.download(request, path)));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind(), HttpFailureKind::cancel);
    // The part already received is gone too: a cancelled download leaves no half file.
    QVERIFY(!QFile::exists(path));
}

// Three clients made and destroyed in turn must still use one connection, so the connection has to
// belong to something that outlives a client.
void TestHttpClient::requestsShareOneConnection()
{
    RawLoopbackServer server(true);
    for (int i = 0; i < 3; ++i) {
        HttpClient client; // a client per request, as the repositories make them
        HttpRequest request(server.url());
        request.form.add("n", QString::number(i));
        // Awaited one by one: calls running at once could rightly open more connections.
        QCOMPARE(TestSupport::await(client.post(request)).body, QByteArray("{}"));
    }
    QCOMPARE(server.requests, 3);
    QCOMPARE(server.connections, 1);
}

void TestHttpClient::silentServerEndsInATimeout_data()
{
    QTest::addColumn<bool>("perRequest"); // the request's own time-out, else the default
    QTest::newRow("default time-out") << false;
    QTest::newRow("request's time-out") << true;
}

// A server that takes the request and says nothing must end the call in a receive time-out,
// whether the limit is the request's own or the process-wide default.
void TestHttpClient::silentServerEndsInATimeout()
{
    QFETCH(bool, perRequest);
    RawLoopbackServer server(false);
    HttpRequest request(server.url());
    request.form.add("a", "b");
    if (perRequest)
        request.transferTimeout = std::chrono::milliseconds(150);
    else
        HttpClient::setDefaultTransferTimeout(std::chrono::milliseconds(150));
    HttpClient client;
    const std::exception_ptr error = failureOf(client.post(request));
    // Empty means back to the built-in value, as the next check confirms. This comes before the
    // checks, because a failing check returns at once and would leave 150 ms in force for the
    // tests that follow.
    HttpClient::setDefaultTransferTimeout({});
    QCOMPARE(HttpClient::defaultTransferTimeout(), HttpClient::kDefaultTransferTimeout);
    // One request, so the time-out did not lead to a second attempt.
    QCOMPARE(server.requests, 1);

    const auto failure = as<HttpClientFailure>(error);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind(), HttpFailureKind::receiveTimeout);
    // No reply at all, unlike a refusal, which carries its status and body.
    QVERIFY(!failure->reply().has_value());
    // Through a repository's failure block it reaches the user as an AppHttpException.
    const auto member = as<AppHttpException>(TestSupport::failureOf(raisedBy(error)));
    QVERIFY(member.has_value());
    QCOMPARE(member->message(), QStringLiteral("The server did not answer in time."));
    // The repository layer gives 404 as the status here although the server sent none.
    QCOMPARE(member->statusCode(), 404);
}

void TestHttpClient::cancelFromProgressEndsDownloadAndItsClient()
{
    // Cancelled from inside the reply's own progress report, every time: ending the download
    // drops the client, which must not delete the reply under the report that is running.
    for (int round = 0; round < 5; ++round) {
        // A new token per round, since the one before is already cancelled.
        HttpCancelToken token;
        HttpRequest request;
        request.url = m_server.url("/file");
        request.cancelToken = &token;
        int reports = 0;
        request.onReceiveProgress = [&](qint64, qint64) {
            ++reports;
            token.cancel();
        };
        const QString path = m_dir.filePath(QStringLiteral("own-client.bin"));
        // The client belongs to the download's own coroutine, so the cancel also brings about the
        // client's end.
        const auto failure = as<HttpClientFailure>(failureOf(downloadWithOwnClient(request, path)));
        // Shows that the cancel did come from inside a report; without one the test would prove
        // nothing.
        QVERIFY(reports > 0);
        QVERIFY(failure.has_value());
        QCOMPARE(failure->kind(), HttpFailureKind::cancel);
        QVERIFY(!QFile::exists(path));
    }
}

// Each row is a redirect from one address to another, with whether the request carries
// credentials, whether it is a file download, and whether it may be followed.
void TestHttpClient::redirectRule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("credentials");
    QTest::addColumn<bool>("fileDownload");
    QTest::addColumn<bool>("follows");
    const QString api = QStringLiteral("https://api.example.test/a");
    QTest::newRow("credentials, same origin") << api << "https://api.example.test/b" << true << false << true;
    // 443 is the default port of https, so writing it out does not make another origin.
    QTest::newRow("credentials, default port written out")
        << api << "https://api.example.test:443/b" << true << false << true;
    QTest::newRow("credentials, other host") << api << "https://cdn.example.test/b" << true << false << false;
    QTest::newRow("credentials, other port") << api << "https://api.example.test:8443/b" << true << false << false;
    // Same host, but the scheme is part of the origin, so even the step up to https is refused
    // with credentials.
    QTest::newRow("credentials, other scheme") << "http://api.example.test/a"
                                               << "https://api.example.test/a" << true << false << false;
    QTest::newRow("no credentials, other host") << api << "http://cdn.example.test/b" << false << false << true;
    // Without credentials another host is allowed, but not a scheme that leads to local files.
    QTest::newRow("no credentials, file scheme") << api << "file:///etc/passwd" << false << false << false;
    QTest::newRow("download to https elsewhere") << api << "https://cdn.example.test/f.zip" << false << true << true;
    QTest::newRow("download to http") << api << "http://cdn.example.test/f.zip" << false << true << false;
    // For a download plain http is refused even within one origin; the target has to be https.
    QTest::newRow("download to http, same origin") << "http://api.example.test/f"
                                                   << "http://api.example.test/g" << false << true << false;
    // Both rules apply together: a target fit for a download is still refused when credentials
    // would go to another host.
    QTest::newRow("posted download elsewhere") << api << "https://cdn.example.test/f.zip" << true << true << false;
}

// Asks the rule directly, so the example hosts are never contacted.
void TestHttpClient::redirectRule()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, credentials);
    QFETCH(bool, fileDownload);
    QFETCH(bool, follows);
    QCOMPARE(HttpClient::followsRedirect(QUrl(from), QUrl(to), credentials, fileDownload), follows);
}

void TestHttpClient::credentialsNeverReachAnotherOrigin_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("signed-in call") << "call";
    QTest::newRow("upload") << "upload";
    QTest::newRow("download") << "download";
}

// Redirects a call carrying a token to a second server and checks that nothing reaches it, for a
// post, an upload and a download.
void TestHttpClient::credentialsNeverReachAnotherOrigin()
{
    QFETCH(QString, kind);
    LoopbackHttpServer other;
    // A second loopback address, so the target differs in host as well as in port.
    QVERIFY(other.listen(0, QStringLiteral("127.0.0.2")) != 0);
    // Answers with success, so a redirect that was followed would show as a call without a
    // failure.
    other.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    const QByteArray target = other.url(QStringLiteral("/api")).toUtf8();
    // Under 301 and 302 clients commonly turn a post into a get, while 307 and 308 keep the method
    // and the body; the rule must hold for both kinds.
    for (int status : {301, 302, 307, 308}) {
        // New for each status, so the request count below is for this round alone.
        LoopbackHttpServer first;
        QVERIFY(first.listen() != 0);
        first.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::redirect(target, status); });

        HttpClient client;
        HttpRequest request(first.url(QStringLiteral("/api")));
        request.headers = {{"Authorization", "token secret"}};
        std::exception_ptr error;
        const QString path = m_dir.filePath(QStringLiteral("redirected.bin"));
        if (kind == QLatin1String("download")) {
            error = failureOf(client.download(request, path));
        } else {
            // The user's id goes in the form, so the body is something to protect as well as the
            // header.
            request.form.add(QStringLiteral("loggedin_pid"), QStringLiteral("7"));
            if (kind == QLatin1String("upload"))
                request.form.addBytes(QStringLiteral("file"), "DATA", QStringLiteral("a.pdf"));
            error = failureOf(client.post(request));
        }
        const auto failure = as<HttpClientFailure>(error);
        // Names the status, as the loop would otherwise hide which round failed.
        QVERIFY2(failure.has_value(), qPrintable(QString::number(status)));
        QCOMPARE(failure->kind(), HttpFailureKind::connectionError);
        // The failure's text may end up in a log or on a screen, so the token must not be in it.
        QVERIFY(!failure->fullText().contains(QLatin1String("secret")));
        QCOMPARE(first.requests().size(), 1);
        QVERIFY(!QFile::exists(path));
    }
    // Checked after the loop, so it covers all four statuses.
    QCOMPARE(other.requests().size(), 0);
}

// The other side of the rule: within one origin a post with a token goes on to the new path.
void TestHttpClient::sameOriginRedirectIsFollowed()
{
    // 307 keeps the method and body, which is why the form field can be expected at /echo.
    m_server.handle("/moved", [](const LoopbackRequest &) { return LoopbackResponse::redirect("/echo", 307); });
    HttpClient client;
    HttpRequest request(m_server.url(QStringLiteral("/moved")));
    request.headers = {{"Authorization", "token abc"}};
    request.form.add(QStringLiteral("a"), QStringLiteral("b"));
    const HttpReply reply = TestSupport::await(client.post(request));
    QCOMPARE(reply.body, QByteArray(R"({"status":"1"})"));
    // The newest request is the second hop, not the one to /moved.
    const LoopbackRequest got = m_server.lastRequest();
    QCOMPARE(got.path, QStringLiteral("/echo"));
    QCOMPARE(got.fields.value(QStringLiteral("a")), QStringLiteral("b"));
}

// A download drops the token its caller put in the headers, and passes the other headers on.
void TestHttpClient::downloadSendsNoToken()
{
    HttpClient client;
    HttpRequest request(m_server.url(QStringLiteral("/file")));
    // The header is written in lower case here, and must be recognised all the same.
    request.headers = {{"authorization", "token abc"}, {"accept-encoding", "*"}};
    TestSupport::await(client.download(request, m_dir.filePath(QStringLiteral("no-token.bin"))));
    const LoopbackRequest got = m_server.lastRequest();
    QCOMPARE(got.path, QStringLiteral("/file"));
    QVERIFY(got.header("authorization").isEmpty());
    QCOMPARE(got.header("accept-encoding"), QByteArray("*"));
}

void TestHttpClient::endlessReplyStopsAtTheCap_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("processCap"); // the process-wide setting, else the request's own
    QTest::newRow("call, request's cap") << false << false;
    QTest::newRow("call, setting") << false << true;
    QTest::newRow("download, request's cap") << true << false;
    QTest::newRow("download, setting") << true << true;
}

// A reply that never ends must be cut off near the cap, in memory or on disk, whether the cap
// comes from the request or from the process.
void TestHttpClient::endlessReplyStopsAtTheCap()
{
    QFETCH(bool, download);
    QFETCH(bool, processCap);
    // The built-in cap has to leave room for replies of 258,000,000 bytes.
    QVERIFY(HttpClient::maxReplyBytes() >= qint64(258) * 1000 * 1000);
    constexpr qint64 cap = 2 * 1024 * 1024;
    EndlessLoopbackServer server(EndlessLoopbackServer::Pace::flood);
    HttpRequest request(server.url());
    if (processCap)
        HttpClient::setMaxReplyBytes(cap);
    else
        request.maxReplyBytes = cap;
    HttpClient client;
    const QString path = m_dir.filePath(QStringLiteral("endless.bin"));
    std::exception_ptr error;
    if (download) {
        error = failureOf(client.download(request, path));
    } else {
        request.form.add(QStringLiteral("a"), QStringLiteral("b"));
        error = failureOf(client.post(request));
    }
    // 0 brings back the built-in cap. It is done before the checks, since a failing one would
    // return with the small cap still set.
    HttpClient::setMaxReplyBytes(0);
    QCOMPARE(HttpClient::maxReplyBytes(), HttpClient::kDefaultMaxReplyBytes);
    const auto failure = as<HttpClientFailure>(error);
    QVERIFY(failure.has_value());
    // There is no failure kind of its own for the cap, so the description is what tells it apart.
    QCOMPARE(failure->kind(), HttpFailureKind::unknown);
    QCOMPARE(*failure->description(), QStringLiteral("The server's reply is too large."));
    // The server may hand over more than the cap before the client stops, as socket buffers fill
    // on both sides. The bound is 8 * 2 MiB = 16 MiB, loose but finite.
    QVERIFY2(server.sent < 8 * cap, qPrintable(QString::number(server.sent)));
    QVERIFY(!QFile::exists(path));
}

void TestHttpClient::tricklingReplyEndsAtTheDeadline_data()
{
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("processDeadline");
    QTest::newRow("call, request's deadline") << false << false;
    QTest::newRow("call, default deadline") << false << true;
    QTest::newRow("download, default deadline") << true << true;
}

// Bytes that keep coming hold off the inactivity time-out, so only the deadline for the whole call
// can end it.
void TestHttpClient::tricklingReplyEndsAtTheDeadline()
{
    QFETCH(bool, download);
    QFETCH(bool, processDeadline);
    EndlessLoopbackServer server(EndlessLoopbackServer::Pace::trickle);
    HttpRequest request(server.url());
    request.transferTimeout = std::chrono::seconds(30); // a byte keeps coming: never inactive
    const std::chrono::milliseconds deadline(400);
    // The first value is for calls, the second for downloads. The one that does not apply is set
    // to an hour, so picking the wrong one would not end the call after 400 ms.
    if (processDeadline)
        HttpClient::setDefaultDeadlines(download ? std::chrono::hours(1) : deadline,
                                        download ? deadline : std::chrono::hours(1));
    else
        request.deadline = deadline;
    HttpClient client;
    const QString path = m_dir.filePath(QStringLiteral("trickled.bin"));
    std::exception_ptr error;
    if (download) {
        error = failureOf(client.download(request, path));
    } else {
        request.form.add(QStringLiteral("a"), QStringLiteral("b"));
        error = failureOf(client.post(request));
    }
    // Restored ahead of the checks, for the same reason as the other process-wide settings.
    HttpClient::setDefaultDeadlines({}, {});
    QCOMPARE(HttpClient::defaultDeadline(), HttpClient::kDefaultDeadline);
    QCOMPARE(HttpClient::defaultDownloadDeadline(), HttpClient::kDefaultDownloadDeadline);
    const auto failure = as<HttpClientFailure>(error);
    QVERIFY(failure.has_value());
    // The same kind as for a silent server, so callers treat both as the server not answering in
    // time.
    QCOMPARE(failure->kind(), HttpFailureKind::receiveTimeout);
    // Bytes did arrive, so it was not silence that ended the call.
    QVERIFY(server.sent > 0);
    QVERIFY(!QFile::exists(path));
}

// One body of 4096 spaces and "{}", 4098 bytes, is refused under a cap of 1024 and accepted whole
// under 8192.
void TestHttpClient::announcedOversizeIsRefusedAtOnce()
{
    m_server.handle("/big",
                    [](const LoopbackRequest &) { return LoopbackResponse::json(QByteArray(4096, ' ') + "{}"); });
    HttpClient client;
    HttpRequest request(m_server.url(QStringLiteral("/big")));
    request.form.add(QStringLiteral("a"), QStringLiteral("b"));
    request.maxReplyBytes = 1024;
    const auto failure = as<HttpClientFailure>(failureOf(client.post(request)));
    QVERIFY(failure.has_value());
    QCOMPARE(*failure->description(), QStringLiteral("The server's reply is too large."));
    // The same request is sent again with a wider cap, so the cap alone makes the difference.
    request.maxReplyBytes = 8192;
    QCOMPARE(TestSupport::await(client.post(request)).body.size(), 4098);
}

// Pairs a field or file name with the form it must take on the wire: a quote becomes %22, a
// carriage return %0D and a line feed %0A.
void TestHttpClient::namesNeverSplitTheForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sent");
    QTest::newRow("plain") << "report.pdf"
                           << "report.pdf";
    QTest::newRow("quote") << "a\"b.pdf"
                           << "a%22b.pdf";
    // Unescaped, the quote would close the name and the rest would read as a second name
    // parameter.
    QTest::newRow("quote ending the text") << "x\"; name=\"loggedin_pid"
                                           << "x%22; name=%22loggedin_pid";
    // Unescaped, the line breaks would end the part's header and turn the rest of the name into
    // its body.
    QTest::newRow("line breaks") << "a\r\nContent-Type: text/html\r\n\r\nb"
                                 << "a%0D%0AContent-Type: text/html%0D%0A%0D%0Ab";
    QTest::newRow("lone line feed") << "a\nb"
                                    << "a%0Ab";
    // A percent sign is not escaped itself, so the escaped name cannot always be turned back into
    // the original.
    QTest::newRow("other text as it stands") << "Préstamo 100%.pdf"
                                             << "Préstamo 100%.pdf";
}

// Uses one name for both a field and a file, then checks that the server found exactly the parts
// that were sent.
void TestHttpClient::namesNeverSplitTheForm()
{
    QFETCH(QString, name);
    QFETCH(QString, sent);
    QCOMPARE(HttpForm::quotedName(name), QLatin1Char('"') + sent + QLatin1Char('"'));
    HttpClient client;
    HttpRequest request(m_server.url(QStringLiteral("/echo")));
    request.form.add(name, QStringLiteral("value")).addBytes(QStringLiteral("doc"), "BYTES", name);
    // Comes after the awkward names, so it arrives intact only if they left the form's structure
    // whole.
    request.form.add(QStringLiteral("last"), QStringLiteral("end"));
    TestSupport::await(client.post(request));
    const LoopbackRequest got = m_server.lastRequest();
    // The named field and "last"; a name that broke out of its quotes could add or lose one.
    QCOMPARE(got.fields.size(), 2);
    // Looked up by the escaped name, as the server does not undo the escaping.
    QCOMPARE(got.fields.value(sent), QStringLiteral("value"));
    QCOMPARE(got.fields.value(QStringLiteral("last")), QStringLiteral("end"));
    QCOMPARE(got.files.size(), 1);
    QCOMPARE(got.files.first().fileName, sent);
    QCOMPARE(got.files.first().data, QByteArray("BYTES"));
}

// Over https any host will do; over plain http it must be this machine.
void TestHttpClient::credentialsGoOnlyOverHttpsOrLoopback_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://api.maker.test/login" << true;
    QTest::newRow("loopback") << "http://127.0.0.1:18765/login" << true;
    QTest::newRow("other loopback") << "http://127.0.0.2/login" << true;
    QTest::newRow("localhost") << "http://localhost:8080/login" << true;
    QTest::newRow("loopback v6") << "http://[::1]:8080/login" << true;
    QTest::newRow("http elsewhere") << "http://192.0.2.10/login" << false;
    QTest::newRow("http by name") << "http://api.maker.test/login" << false;
    // A loopback host does not help a scheme other than http or https.
    QTest::newRow("other scheme") << "ftp://127.0.0.1/login" << false;
}

void TestHttpClient::credentialsGoOnlyOverHttpsOrLoopback()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QCOMPARE(HttpClient::mayCarryCredentials(QUrl(address)), allowed);
    // Goes on for the refused http rows alone; for the others the rule's answer is the whole test.
    if (allowed || !address.startsWith(QLatin1String("http:")))
        return;
    // Refused before anything is sent: neither the form nor the token leaves the machine.
    HttpClient client;
    HttpRequest request(address);
    // No token here: a form by itself is enough for the post to be refused.
    request.form.add(QStringLiteral("password"), QStringLiteral("secret"));
    const auto failure = as<HttpClientFailure>(failureOf(client.post(request)));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind(), HttpFailureKind::connectionError);
    // And a token without any form is refused as well.
    HttpRequest signedIn(address);
    signedIn.headers = {{"Authorization", "token secret"}};
    QCOMPARE(as<HttpClientFailure>(failureOf(client.post(signedIn)))->kind(), HttpFailureKind::connectionError);
}

// The loopback rule reads the host as the URL writes it, without the network module: its answer
// for every form an address can take in a URL is the network module's own address parser's.
void TestHttpClient::loopbackHostsAreThoseOfTheAddressParser_data()
{
    // The address also names its row, so a failure shows the very spelling. The list covers short,
    // octal, hexadecimal and single-number IPv4, percent-escaped digits, trailing dots, IPv6 with
    // zones or embedded IPv4, names that merely begin like a loopback host, and malformed hosts.
    QTest::addColumn<QString>("address");
    for (const char *address : {"http://127.0.0.1:8080/",
                                "http://127.255.255.254/",
                                "http://127.1/",
                                "http://0x7f.0.0.1/",
                                "http://0177.0.0.1/",
                                "http://2130706433/",
                                "http://%31%32%37.0.0.1/",
                                "http://128.0.0.1/",
                                "http://126.255.255.255/",
                                "http://0.0.0.0/",
                                "http://1.127.0.0/",
                                "http://127.0.0.1./",
                                "http://127.0.0.256/",
                                "http://1.2.3.4.5/",
                                "http://127.0.0/",
                                "http://localhost/",
                                "http://LocalHost:80/",
                                "http://localhost./",
                                "http://localhost.example/",
                                "http://127.0.0.1.example/",
                                "http://[::1]/",
                                "http://[0:0:0:0:0:0:0:1]/",
                                "http://[0::0:1]/",
                                "http://[::1%25lo]:8080/",
                                "http://[::2]/",
                                "http://[1::1]/",
                                "http://[::]/",
                                "http://[::ffff:127.0.0.1]/",
                                "http://[::FFFF:7f00:1]/",
                                "http://[::ffff:127.255.0.9]/",
                                "http://[::ffff:128.0.0.1]/",
                                "http://[::ffff:0.0.0.0]/",
                                "http://[::127.0.0.1]/",
                                "http://[0:0:0:0:0:1:127.0.0.1]/",
                                "http://[fe80::1%25eth0]/",
                                "http://[1:0:0:0:0:0:0:1]/",
                                "http://[v1.x]/",
                                "http://[::1]garbage/",
                                "http://[:::1]/",
                                "http://[::1::]/",
                                "http://[0:0:0:0:0:0:0:0:1]/"})
        QTest::newRow(address) << QString::fromLatin1(address);
}

void TestHttpClient::loopbackHostsAreThoseOfTheAddressParser()
{
    QFETCH(QString, address);
    // Both sides get the host as QUrl gives it, after its own parsing, so they are compared on the
    // same text.
    const QString host = QUrl(address).host();
    // QHostAddress reads numeric addresses and does not look up names, so "localhost" is matched
    // separately.
    const bool parsersAnswer =
        host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
    QCOMPARE(WebAddress::isLoopbackHost(host), parsersAnswer);
    // The rows are all plain http, where the right to carry credentials comes down to the loopback
    // answer.
    QCOMPARE(HttpClient::mayCarryCredentials(QUrl(address)), parsersAnswer);
}

namespace {

// Posts to `first`, then, whatever its outcome, to `second`; `done` once both have ended.
QCoro::Task<void> postThenFollowUp(QString first, QString second, std::chrono::milliseconds firstTimeout, bool &done)
{
    // Shared by both posts and alive until the second has ended.
    HttpClient client;
    HttpRequest request(first);
    request.form.add("a", "b");
    request.transferTimeout = firstTimeout;
    // A failure of the first post is expected and dropped. The second is sent outside the try
    // block, so its failure would reach whoever awaits the task.
    try {
        co_await client.post(request);
    } catch (const HttpClientFailure &) {
    }
    // An empty address means there is no second post.
    if (!second.isEmpty()) {
        HttpRequest followUp(second);
        followUp.form.add("c", "d");
        co_await client.post(followUp);
    }
    // A reference to the caller's variable, which must outlive the task. It stays false if the
    // second post throws.
    done = true;
}

} // namespace

void TestHttpClient::callsUnderWayAreCounted()
{
    RawLoopbackServer silent(false);
    // The counter is process-wide, so calls left over from earlier tests would show here.
    QCOMPARE(HttpClient::callsInFlight(), 0);
    bool done = false;
    // The task starts running at once; it is kept in a variable and not awaited, so the test can
    // look on while the call is open.
    auto held = postThenFollowUp(silent.url(), {}, std::chrono::milliseconds(300), done);
    // Runs the event loop until the request has arrived; the server does not answer, so the call
    // is surely still open.
    QTRY_COMPARE(silent.requests, 1);
    QCOMPARE(HttpClient::callsInFlight(), 1);
    // Counted until its failure is handed back.
    QTRY_VERIFY(done);
    QCOMPARE(HttpClient::callsInFlight(), 0);
    // And until a success is.
    HttpClient client;
    HttpRequest request(m_server.url("/echo"));
    request.form.add("a", "b");
    auto answered = client.post(request);
    // Counted from the moment post() returns, before the event loop has run again.
    QCOMPARE(HttpClient::callsInFlight(), 1);
    TestSupport::await(std::move(answered));
    QCOMPARE(HttpClient::callsInFlight(), 0);
}

void TestHttpClient::quietWaitOutlastsRequestsUnderWay()
{
    // A request that ends in a time-out and the one its caller sends after it: quiet only once
    // the second has reached the server and been answered.
    RawLoopbackServer silent(false);
    // /echo was used by earlier tests, and the count below is to hold this test's request alone.
    m_server.clearRequests();
    bool done = false;
    auto chain = postThenFollowUp(silent.url(), m_server.url("/echo"), std::chrono::milliseconds(200), done);
    QVERIFY(TestSupport::waitUntilQuiet(&m_server));
    // Read without further waiting: if the gap between the time-out and the follow-up passed for
    // quiet, this would still be false.
    QVERIFY(done);
    QCOMPARE(m_server.requestsTo("/echo"), 1);
    QCOMPARE(HttpClient::callsInFlight(), 0);
}

namespace {

// What a call's caller saw when it went on after the call.
struct CallerResumed {
    // Must end at 1: 0 means the caller never went on, 2 that it was resumed twice.
    int times = 0;
    bool onAppThread = false;
    // Whether the owner still existed when the caller went on.
    bool ownerThere = false;
    int status = -1; // the reply's, a refusal's, or 0 for a failure without a reply
};

// A caller as a screen's: its owner held weakly, checked once the call is over.
QCoro::Task<void> callFor(QPointer<QObject> owner, HttpRequest request, std::shared_ptr<CallerResumed> seen)
{
    // Belongs to the coroutine and not to the owner, so the call can finish after the owner has
    // gone.
    HttpClient client;
    int status = 0;
    try {
        status = (co_await client.post(std::move(request))).statusCode;
    } catch (const HttpClientFailure &failure) {
        // A refusal carries a reply and gives its status, such as 404; a time-out has none and
        // gives 0.
        status = failure.reply() ? failure.reply()->statusCode : 0;
    }
    // The record is shared with the test, so writing to it stays valid even if the test has
    // returned early.
    ++seen->times;
    seen->onAppThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    seen->ownerThere = !owner.isNull();
    seen->status = status;
}

} // namespace

void TestHttpClient::callerGoesOnOnceOnItsThread_data()
{
    // An empty path sends the request to the silent server, so it ends in the 200 ms time-out.
    QTest::addColumn<QString>("path"); // none: a server that never answers
    QTest::addColumn<bool>("ownerGoes");
    QTest::addColumn<int>("status");
    QTest::newRow("reply") << "/echo" << false << 200;
    QTest::newRow("refusal") << "/missing" << false << 404;
    QTest::newRow("reply, owner gone meanwhile") << "/echo" << true << 200;
    QTest::newRow("time-out, owner gone meanwhile") << "" << true << 0;
}

// A call from the application's thread is made elsewhere and handed back: its caller goes on
// once, on the application's thread, after its owner went as well.
void TestHttpClient::callerGoesOnOnceOnItsThread()
{
    QFETCH(QString, path);
    QFETCH(bool, ownerGoes);
    QFETCH(int, status);
    RawLoopbackServer silent(false);
    HttpRequest request(path.isEmpty() ? silent.url() : m_server.url(path));
    request.form.add("a", "b");
    request.transferTimeout = std::chrono::milliseconds(200);
    auto owner = std::make_unique<QObject>();
    auto seen = std::make_shared<CallerResumed>();
    auto caller = callFor(owner.get(), request, seen);
    // The caller must not go on within the call that started it; its result comes later, through
    // the event loop.
    QCOMPARE(seen->times, 0);
    if (ownerGoes)
        owner.reset();
    QTRY_COMPARE(seen->times, 1);
    QVERIFY(seen->onAppThread);
    // The weak pointer has to tell the truth at that moment: empty exactly in the rows where the
    // owner was destroyed.
    QCOMPARE(seen->ownerThere, !ownerGoes);
    QCOMPARE(seen->status, status);
    // Waits for everything to settle, so that a second resumption would have had its chance before
    // the count is read again.
    QVERIFY(TestSupport::waitUntilQuiet(&m_server));
    QCOMPARE(seen->times, 1);
}

// Runs on a QCoreApplication without a GUI, so the test needs no display; the tests use that
// application object's thread and event loop.
QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
