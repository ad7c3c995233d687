#include "loopback_http_server.h"
#include "platform/http_client.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::failureOf;

namespace {

// A client that lives as long as its one download, as the download queue keeps them.
QCoro::Task<void> downloadWithOwnClient(HttpRequest request, QString path)
{
    HttpClient client;
    co_await client.download(std::move(request), std::move(path));
}

} // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void postsFormFieldsFilesAndHeaders();
    void uploadReportsProgress();
    void downloadWritesTheFile();
    void failedDownloadLeavesNoFile();
    void cancelDuringDownload();
    void cancelFromProgressEndsDownloadAndItsClient();

private:
    LoopbackHttpServer m_server;
    QTemporaryDir m_dir;
};

void TestHttpClient::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    m_server.handle("/echo", [](const LoopbackRequest &r) {
        return LoopbackResponse::json(R"({"status":"1"})");
    });
    m_server.handle("/file", [](const LoopbackRequest &) { return LoopbackResponse{200, QByteArray(200000, 'x'), "application/octet-stream"}; });
    m_server.handle("/missing", [](const LoopbackRequest &) { return LoopbackResponse::text("gone", 404); });
}

void TestHttpClient::postsFormFieldsFilesAndHeaders()
{
    HttpClient client;
    HttpRequest request;
    request.url = m_server.url("/echo");
    request.form.add("post_data", QStringLiteral("{\"a\":\"ü\"}")).addBytes("doc", "PDFDATA", "a.pdf", "application/pdf");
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
    request.onSendProgress = [&](qint64 done, qint64 total) {
        lastSent = done;
        lastTotal = total;
    };
    TestSupport::await(client.post(request));
    QVERIFY2(lastTotal > 300000, qPrintable(QStringLiteral("%1 of %2").arg(lastSent).arg(lastTotal)));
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
    QCOMPARE(received, 200000);
}

void TestHttpClient::failedDownloadLeavesNoFile()
{
    const QString path = m_dir.filePath("old.bin");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    HttpClient client;
    HttpRequest request;
    request.url = m_server.url("/missing");
    const auto failure = as<HttpClientFailure>(failureOf(client.download(request, path)));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind(), HttpFailureKind::badResponse);
    QCOMPARE(failure->reply()->statusCode, 404);
    QCOMPARE(failure->reply()->body, QByteArray("gone"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previous")); // the old file is untouched
}

void TestHttpClient::cancelDuringDownload()
{
    HttpClient client;
    HttpCancelToken token;
    HttpRequest request;
    request.url = m_server.url("/file");
    request.cancelToken = &token;
    request.onReceiveProgress = [&](qint64 done, qint64) {
        if (done > 0)
            token.cancel();
    };
    const QString path = m_dir.filePath("cancelled.bin");
    const auto failure = as<HttpClientFailure>(failureOf(client.download(request, path)));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->kind(), HttpFailureKind::cancel);
    QVERIFY(!QFile::exists(path));
}

void TestHttpClient::cancelFromProgressEndsDownloadAndItsClient()
{
    // Cancelled from inside the reply's own progress report, every time: ending the download
    // drops the client, which must not delete the reply under the report that is running.
    for (int round = 0; round < 5; ++round) {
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
        const auto failure = as<HttpClientFailure>(failureOf(downloadWithOwnClient(request, path)));
        QVERIFY(reports > 0);
        QVERIFY(failure.has_value());
        QCOMPARE(failure->kind(), HttpFailureKind::cancel);
        QVERIFY(!QFile::exists(path));
    }
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_http_client.moc"
