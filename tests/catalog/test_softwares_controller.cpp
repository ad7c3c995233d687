/*
 * Tests the softwares list from the HTTP request up to the controller that keeps it, against a
 * server on the loopback address. init() puts the good reply back and forgets earlier requests,
 * and cleanup() drops the controllers, so a test that asks for one starts with a fresh load. The
 * first tests call the repository directly through fetch(); the later ones go through the
 * controller and watch its loading and failure state. The endpoint addresses are shared by all
 * tests, so a test that points them elsewhere has to point them back. The last test takes its list
 * from a sample backend process and hands the file addresses to the download queue.
 */
#include "core/app_exception.h"
#include "core/env.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/catalog/softwares_controller.h"
#include "data/repositories/remote/downloads_remote_repository.h"
#include "data/models/remote/reply_reader.h"
#include "functions/file_operations.h"
#include "loopback_http_server.h"
#include "sample_backend_process.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::failureOf;
using namespace std::chrono_literals;

namespace {

// The three entries differ in their software list: filled, empty, and without the key. The first
// one also has an empty datasheet and a null gui, so a value that is present but empty can be told
// from one that is absent. The \/ in the path is a JSON escape that reads back as a plain slash.
const QByteArray kReply = R"({"status":"1","message":"ignored","product_list":[
  {"product":"SW-8","category":"Switches","series":"SW Series","datasheet":"","cli":"1","gui":null,
   "software":[{"model":"Tool","filename":"tool.zip","size":"1 MB","path":"http:\/\/x/tool.zip"}]},
  {"product":"AP-1","software":[]},
  {"product":"NVR"}]})";

} // namespace

class TestSoftwaresController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void requestCarriesNothingAndKeepsReplyOrder();
    void recordsRoundTrip();
    void malformedReplies_data();
    void malformedReplies();
    void statusOfTheReplyIsNotConsulted();
    void loadsOnceAndWaitersShareIt();
    void failedLoadIsReportedAndRetried();
    void sampleBackendListDownloadsItsFiles();

private:
    // Awaiting inside this coroutine keeps the local repository alive in the coroutine's frame
    // until the reply has come.
    QCoro::Task<QList<SoftwaresRemoteModel>> fetch()
    {
        const DownloadsRemoteRepository repository;
        QList<SoftwaresRemoteModel> entries = co_await repository.getDownloadsSoftwares();
        co_return entries;
    }
    // Replaces the reply set by init(). The handler holds its own copy of the response, since it
    // runs after this call has returned.
    void answer(LoopbackResponse response)
    {
        m_server.handle("/api/downloads-software", [response](const LoopbackRequest &) { return response; });
    }
    LoopbackHttpServer m_server;
};

void TestSoftwaresController::initTestCase()
{
    // The server listens first, so that the addresses set next lead to a port that is already
    // open.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    QVERIFY(Env::value("DOWNLOADS_SOFTWARE_API_URL").endsWith("/api/downloads-software"));
}

void TestSoftwaresController::init()
{
    // The request counts below are per test, so what an earlier test sent must not be counted.
    m_server.clearRequests();
    answer(LoopbackResponse::json(kReply));
}

void TestSoftwaresController::cleanup()
{
    // A controller from instance() outlives the test that asked for it. Without this, the next
    // test would find a list already loaded, or a load already failed.
    ControllerRegistry::clear();
}

void TestSoftwaresController::requestCarriesNothingAndKeepsReplyOrder()
{
    const auto entries = TestSupport::await(fetch());
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).product, std::optional<QString>("SW-8"));
    QCOMPARE(entries.at(0).datasheet, std::optional<QString>(QString())); // present and empty
    // A JSON null reads as no value at all, unlike the empty datasheet above.
    QCOMPARE(entries.at(0).gui, std::nullopt);
    QCOMPARE(entries.at(0).software->first().path, std::optional<QString>("http://x/tool.zip"));
    // An empty list and a missing list stay different, which is why software is checked for
    // has_value() before its content.
    QVERIFY(entries.at(1).software.has_value() && entries.at(1).software->isEmpty());
    QVERIFY(!entries.at(2).software.has_value());

    QCOMPARE(m_server.requests().size(), 1);
    const LoopbackRequest request = m_server.lastRequest();
    QCOMPARE(request.method.toUpper(), QByteArray("POST"));
    // The list is asked for with a bare POST: no form fields and no authorization header.
    QVERIFY(request.fields.isEmpty());
    QVERIFY(request.header("authorization").isEmpty());
}

void TestSoftwaresController::recordsRoundTrip()
{
    const auto entries = TestSupport::await(fetch());
    for (const SoftwaresRemoteModel &entry : entries)
        QCOMPARE(SoftwaresRemoteModel::fromMap(entry.toMap()), entry);
    // A field without a value leaves its key out of the map instead of writing a null, so the null
    // gui of the reply is not written back.
    QVERIFY(!entries.at(0).toMap().contains("gui"));
    QVERIFY(entries.at(0).toJson().contains(R"("filename":"tool.zip")"));
}

void TestSoftwaresController::malformedReplies_data()
{
    // The rows break the reply one level deeper each time, from the text itself down to an item of
    // the software list. A missing product_list is an error, whereas an entry without software is
    // accepted, as the NVR entry of the good reply shows.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not json") << QByteArray("<html>");
    QTest::newRow("no product_list") << QByteArray(R"({"status":"1"})");
    QTest::newRow("product_list not a list") << QByteArray(R"({"product_list":{}})");
    QTest::newRow("entry not an object") << QByteArray(R"({"product_list":["SW-8"]})");
    QTest::newRow("text field is a number") << QByteArray(R"({"product_list":[{"product":12}]})");
    QTest::newRow("software not a list") << QByteArray(R"({"product_list":[{"software":"tool.zip"}]})");
    QTest::newRow("software entry not an object") << QByteArray(R"({"product_list":[{"software":[1]}]})");
}

void TestSoftwaresController::malformedReplies()
{
    QFETCH(QByteArray, body);
    answer(LoopbackResponse::json(body));
    QVERIFY(as<ReplyFormatError>(failureOf(fetch())).has_value());
}

void TestSoftwaresController::statusOfTheReplyIsNotConsulted()
{
    // A status of "0" inside the body does not make the load fail, and an empty product_list is a
    // valid answer.
    answer(LoopbackResponse::json(R"({"status":"0","message":"nope","product_list":[]})"));
    QVERIFY(TestSupport::await(fetch()).isEmpty());

    // The status of the HTTP reply does count: 503 ends in an exception that carries the code.
    answer(LoopbackResponse::json(R"({"message":"down"})", 503));
    const auto failure = as<AppHttpException>(failureOf(fetch()));
    QVERIFY(failure.has_value());
    QCOMPARE(failure->statusCode(), 503);
}

void TestSoftwaresController::loadsOnceAndWaitersShareIt()
{
    SoftwaresController &controller = SoftwaresController::instance();
    // Asking for the instance is enough to start the load; no other call comes before this check.
    QVERIFY(controller.isLoading());
    TestSupport::await(controller.softwaresFuture());
    TestSupport::await(SoftwaresController::instance().softwaresFuture()); // already ended
    QVERIFY(!controller.isLoading());
    QCOMPARE(controller.softwares().size(), 3);
    QCOMPARE(m_server.requests().size(), 1);
}

void TestSoftwaresController::failedLoadIsReportedAndRetried()
{
    const QString saved = Env::value("DOWNLOADS_SOFTWARE_API_URL");
    // The address must change before instance() is called, because that call starts the request.
    // Nothing listens on the chosen port, so the connection fails, and the failure is reported
    // below with status 404 although no server replied.
    Env::loadFromText("DOWNLOADS_SOFTWARE_API_URL=http://127.0.0.1:"
                      + QByteArray::number(LoopbackHttpServer::unusedPort()) + "/api/downloads-software\n");
    SoftwaresController &controller = SoftwaresController::instance();
    const auto failure = as<AppHttpException>(failureOf(controller.softwaresFuture()));
    // Restored before the first check, since a failing QVERIFY returns at once and would leave the
    // dead address to the following tests.
    TestSupport::useServerForAllEndpoints(m_server);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->statusCode(), 404);
    // The load is over and failed: the page shows its retry.
    QVERIFY(!controller.isLoading());
    QVERIFY(controller.loadFailed());
    QVERIFY(controller.softwares().isEmpty());
    // Retry loads again, from the server now reachable.
    controller.retry();
    // retry() changes both flags before it returns: loading is on and the old failure is cleared
    // before any reply can arrive.
    QVERIFY(controller.isLoading());
    QVERIFY(!controller.loadFailed());
    TestSupport::await(controller.softwaresFuture());
    QCOMPARE(controller.softwares().size(), 3);
    QVERIFY(!controller.isLoading());
    // A retry after a good load changes nothing.
    const qsizetype requests = m_server.requests().size();
    controller.retry();
    QVERIFY(!controller.isLoading());
    QCOMPARE(m_server.requests().size(), requests);
}

void TestSoftwaresController::sampleBackendListDownloadsItsFiles()
{
    SampleBackendProcess backend;
    QVERIFY(backend.start());
    const auto entries = TestSupport::await(fetch());
    // The canned reply has only three entries, so four or more show that this list came from the
    // sample backend.
    QVERIFY(entries.size() >= 4);
    QStringList urls;
    for (const SoftwaresRemoteModel &entry : entries) {
        // An entry without a software list counts as an empty one, so the inner loop skips it.
        for (const SoftwareRemoteModel &file : entry.software.value_or(QList<SoftwareRemoteModel>())) {
            if (file.path) // the list holds a file without an address too
                urls.append(*file.path);
        }
    }
    QVERIFY(urls.size() >= 4);
    QVERIFY(urls.first().startsWith("http://127.0.0.1:"));

    QTemporaryDir downloads;
    // The files go into a temporary directory that is deleted at the end of the test. The override
    // is shared state, so it is taken back before the checks that could return early.
    FileOperations::setDownloadsDirectoryOverride(downloads.path());
    DownloaderController &queue = DownloaderController::instance(QStringLiteral("Software Downloader"));
    queue.setPauses(10ms, 10ms);
    queue.addFilesForDownload(urls);
    const QStringList saved = TestSupport::await(queue.startDownload());
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    // One saved path per address: a file that failed or was skipped would make the two counts
    // differ.
    QCOMPARE(saved.size(), urls.size());
    for (const QString &path : saved) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        QVERIFY(file.read(2) == "PK"); // a zip archive
    }
    TestSupport::useServerForAllEndpoints(m_server);
}

QTEST_MAIN(TestSoftwaresController)
#include "test_softwares_controller.moc"
