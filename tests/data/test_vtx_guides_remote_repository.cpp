/*
 * Runs the remote guide repository against an HTTP server inside the test process and checks what
 * it sends, what it makes of each reply and how it fails. The server is started once and the
 * endpoint settings are pointed at it before any test runs; each test then registers its reply for
 * a path, awaits the call and looks at the record, the exception or the last request seen. CLI and
 * GUI guides go through one endpoint and datasheets through another, with different envelopes and
 * section keys, so most checks come in pairs. The last test covers the download of a section's
 * file to disk.
 */
#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/catalog/vtx_guide_remote_model.h"
#include "data/repositories/remote/catalog/vtx_guides_remote_repository.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::failureOf;

namespace {

// The guide sits inside a status and message envelope. The texts "not read for cli" are under keys
// that belong to the other kinds, so a mix-up of keys would show up in the record. The final
// character has to stay the outermost closing brace, because the cap test cuts it off to add a
// field.
const QByteArray kCliReply = R"({"status":"1","message":{
  "document_details":{"model_id":"vs-m24g","cli_heading":"CLI Guide","cli_link":"/cli/vs-m24g","cli_pdf":"/cli/vs-m24g.pdf",
                      "gui_heading":"not read for cli"},
  "document_section_data":[
    {"series":"Managed","sectionname":"Basics","content_pdf":"/cli/basics.pdf","section_filepath":"/guides/cli/vs-m24g/1.html",
     "content_html_path":"not read for cli","update_date":"2026-01-04T10:00:00Z","upload_date":"soon","sequence":"1"},
    {"sectionname":"VLANs","section_filepath":"/guides/cli/vs-m24g/2.html","update_date":null}]}})";

// A datasheet comes without an envelope, and the roles of the two path keys are swapped:
// content_html_path counts and section_filepath is the decoy. It too has to end in its outermost
// brace for the cap test.
const QByteArray kDatasheetReply = R"({
  "document_details":{"model_id":"vs-m24g","datasheet_title":"VS-M24G Datasheet","datasheet_link":"/ds/vs-m24g",
                      "datasheet_pdf":"/ds/vs-m24g.pdf"},
  "datasheet_section_data":[{"sectionname":"Overview","content_pdf":"not read for datasheets",
                             "content_html_path":"/guides/datasheet/vs-m24g/1.html","section_filepath":"ignored"}]})";

// How a reply ends.
constexpr int gives_none = 0, gives_record = 1, http_failure = 2, refusal = 3, format_failure = 4;

} // namespace

class TestVTXGuidesRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cliGuideIsReadFromItsOwnKeys();
    void datasheetIsReadFromItsOwnKeys();
    void replies_data();
    void replies();
    void sectionFileComesFromTheWebServer();
    void guideRepliesHaveTheirCap_data();
    void guideRepliesHaveTheirCap();

private:
    // Any kind but "datasheet" goes to the CLI and GUI call, even an unknown one such as "pdf".
    // The texts are taken by value and the repository is a local, so all of them live in the
    // coroutine's frame until the awaited reply is in; reference parameters could dangle after the
    // first suspension.
    QCoro::Task<std::optional<VTXGuideRemoteModel>> request(QString kind, QString modelId)
    {
        VTXGuidesRemoteRepository repository;
        if (kind == QLatin1String("datasheet")) {
            std::optional<VTXGuideRemoteModel> datasheet = co_await repository.getDatasheet(modelId);
            co_return datasheet;
        }
        std::optional<VTXGuideRemoteModel> guide = co_await repository.getCliGuiGuide(kind, modelId);
        co_return guide;
    }
    // The response is captured by value, since the handler runs after this call has returned. A
    // test may call this twice for one path and relies on the later reply being the one served.
    void answer(const QString &path, LoopbackResponse response)
    {
        m_server.handle(path, [response](const LoopbackRequest &) { return response; });
    }
    LoopbackHttpServer m_server;
};

void TestVTXGuidesRemoteRepository::initTestCase()
{
    // The server has to be listening before the settings below are pointed at it.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // The web server's files get a prefix of their own: the section path
    // /guides/cli/vs-m24g/1.html is then asked for as /files/guides/cli/vs-m24g/1.html.
    TestSupport::setEnvValue(QStringLiteral("VTX_WEB_BASE_URL"), m_server.url(QStringLiteral("/files")));
    // The tests register their replies under these literal paths, so a different mapping is caught
    // here and not as a puzzling failure later.
    QVERIFY(Env::value("CLI_GUI_API_URL").endsWith("/api/cli-gui"));
    QVERIFY(Env::value("DATASHEET_API_URL").endsWith("/api/datasheet"));
}

void TestVTXGuidesRemoteRepository::init()
{
    // Runs before each data row too, so lastRequest() can't return a request left over from an
    // earlier row.
    m_server.clearRequests();
}

void TestVTXGuidesRemoteRepository::cliGuideIsReadFromItsOwnKeys()
{
    answer(QStringLiteral("/api/cli-gui"), LoopbackResponse::json(kCliReply));
    const auto guide = TestSupport::await(request(QStringLiteral("cli"), QStringLiteral("vs-m24g")));

    const LoopbackRequest sent = m_server.lastRequest();
    // The whole map is compared: a field too many fails just as one left out does.
    QCOMPARE(sent.fields, (QMap<QString, QString>{{"using_part_code", "vs-m24g"}, {"doc_request", "cli"}}));
    QVERIFY(sent.header("Authorization").isEmpty());

    QVERIFY(guide.has_value());
    QCOMPARE(guide->details.guideTitle, std::optional<QString>("CLI Guide"));
    QCOMPARE(guide->details.guidePdf, std::optional<QString>("/cli/vs-m24g.pdf"));
    QCOMPARE(guide->sections.size(), 2);
    const auto &first = guide->sections.at(0);
    // Taken from section_filepath, although the same section also has a content_html_path.
    QCOMPARE(first.contentHtmlPath, std::optional<QString>("/guides/cli/vs-m24g/1.html"));
    QCOMPARE(first.contentPdf, std::optional<QString>("/cli/basics.pdf"));
    QCOMPARE(first.updateDate, std::optional<QDateTime>(QDateTime(QDate(2026, 1, 4), QTime(10, 0), Qt::UTC)));
    QCOMPARE(first.uploadDate, std::nullopt); // a text that is no date-time
    // The second section has no series key at all and a null update_date; both end as an empty
    // optional, not as a format error.
    QCOMPARE(guide->sections.at(1).series, std::nullopt);
    QCOMPARE(guide->sections.at(1).updateDate, std::nullopt);
}

void TestVTXGuidesRemoteRepository::datasheetIsReadFromItsOwnKeys()
{
    answer(QStringLiteral("/api/datasheet"), LoopbackResponse::json(kDatasheetReply));
    const auto datasheet = TestSupport::await(request(QStringLiteral("datasheet"), QStringLiteral("vs-m24g")));

    // The same model id travels under another field name here, and there is no doc_request.
    QCOMPARE(m_server.lastRequest().fields, (QMap<QString, QString>{{"series", "vs-m24g"}}));
    QVERIFY(datasheet.has_value());
    QCOMPARE(datasheet->details.guideTitle, std::optional<QString>("VS-M24G Datasheet"));
    QCOMPARE(datasheet->details.guideLink, std::optional<QString>("/ds/vs-m24g"));
    QCOMPARE(datasheet->sections.size(), 1);
    QCOMPARE(datasheet->sections.first().contentHtmlPath, std::optional<QString>("/guides/datasheet/vs-m24g/1.html"));
    // The reply does have a content_pdf, which must not be carried over for a datasheet.
    QCOMPARE(datasheet->sections.first().contentPdf, std::nullopt);
}

// The message column is compared only for a refusal, and docRequest only for kinds other than the
// datasheet.
void TestVTXGuidesRemoteRepository::replies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("docRequest");

    const QString cli = QStringLiteral("cli");
    const QString gui = QStringLiteral("gui");
    const QString ds = QStringLiteral("datasheet");
    QTest::newRow("guide without section key")
        << cli << 200 << QByteArray(R"({"status":"1","message":{"document_details":{"cli_heading":"x"}}})")
        << gives_none << QString() << cli;
    // The status may be the number 1 as well as the text "1", and null details are accepted. An
    // empty section list means no guide, whereas a datasheet with an empty list still gives a
    // record.
    QTest::newRow("guide with empty sections")
        << gui << 200 << QByteArray(R"({"status":1,"message":{"document_details":null,"document_section_data":[]}})")
        << gives_none << QString() << gui;
    // The reply is a full, valid CLI guide, so the empty result comes from the kind alone. The
    // last request must hold no doc_request text.
    QTest::newRow("guide of another kind reads nothing")
        << QStringLiteral("pdf") << 200 << kCliReply << gives_none << QString() << QString();
    QTest::newRow("guide refused by the server")
        << cli << 200 << QByteArray(R"({"status":"0","message":"No guide for this model"})") << refusal
        << QStringLiteral("No guide for this model") << cli;
    // Status 0 counts as a refusal only with a text to show; an object in its place is a malformed
    // reply.
    QTest::newRow("refusal without a text")
        << cli << 200 << QByteArray(R"({"status":"0","message":{"why":1}})") << format_failure << QString() << cli;
    QTest::newRow("guide with unknown status")
        << cli << 200 << QByteArray(R"({"status":"2","message":{}})") << format_failure << QString() << cli;
    QTest::newRow("guide message not an object")
        << cli << 200 << QByteArray(R"({"status":"1","message":"ok"})") << format_failure << QString() << cli;
    // A list is an error where null is not. The one empty section keeps the section list from
    // being empty, so the row can't end as "no guide" for that reason.
    QTest::newRow("guide details not an object")
        << cli << 200 << QByteArray(R"({"status":"1","message":{"document_details":[],"document_section_data":[{}]}})")
        << format_failure << QString() << cli;
    // A date of the wrong JSON type fails the reply, while a text that can't be parsed, like
    // "soon" in kCliReply, only leaves the date empty.
    QTest::newRow("section date is a number")
        << gui << 200 << QByteArray(R"({"status":"1","message":{"document_section_data":[{"update_date":20260104}]}})")
        << format_failure << QString() << gui;
    QTest::newRow("guide reply not json")
        << cli << 200 << QByteArray("<html>oops</html>") << format_failure << QString() << cli;
    // A refused status is a client failure: the reply's own message is not read.
    QTest::newRow("guide refused with HTTP 500")
        << cli << 500 << QByteArray(R"({"status":"0","message":"db down"})") << http_failure << QString() << cli;
    QTest::newRow("datasheet null") << ds << 200 << QByteArray("null") << gives_none << QString() << QString();
    QTest::newRow("datasheet without sections")
        << ds << 200 << QByteArray(R"({"document_details":{"datasheet_title":"T"},"datasheet_section_data":[]})")
        << gives_record << QString() << QString();
    QTest::newRow("datasheet sections not a list")
        << ds << 200 << QByteArray(R"({"datasheet_section_data":{}})") << format_failure << QString() << QString();
    QTest::newRow("datasheet is a list") << ds << 200 << QByteArray("[]") << format_failure << QString() << QString();
    QTest::newRow("datasheet not json") << ds << 200 << QByteArray("Fatal error") << format_failure << QString()
                                        << QString();
    QTest::newRow("datasheet refused with HTTP 404")
        << ds << 404 << QByteArray(R"({"message":"gone"})") << http_failure << QString() << QString();
}

void TestVTXGuidesRemoteRepository::replies()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(QString, docRequest);

    const QString path =
        kind == QLatin1String("datasheet") ? QStringLiteral("/api/datasheet") : QStringLiteral("/api/cli-gui");
    answer(path, LoopbackResponse::json(body, status));
    std::optional<VTXGuideRemoteModel> result;
    std::exception_ptr failure;
    // Success and failure are both kept, so that the request can be checked first and the switch
    // can also assert that nothing was thrown.
    try {
        result = TestSupport::await(request(kind, QStringLiteral("vs-m24g")));
    } catch (...) {
        failure = std::current_exception();
    }
    if (kind != QLatin1String("datasheet"))
        QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("doc_request")), docRequest);

    switch (outcome) {
    case gives_none:
        QVERIFY(!failure);
        QVERIFY(!result.has_value());
        break;
    case gives_record:
        QVERIFY(!failure);
        QVERIFY(result.has_value());
        QVERIFY(result->sections.isEmpty());
        break;
    case refusal: {
        const auto error = as<AppUnknownException>(failure);
        QVERIFY(error.has_value());
        QCOMPARE(error->message(), message);
        // The HTTP status of this row is 200; the 404 is the exception's own code for a refusal.
        QCOMPARE(error->statusCode(), 404);
        break;
    }
    case http_failure: {
        const auto error = as<AppHttpException>(failure);
        QVERIFY(error.has_value());
        // Both texts come from the bodies of the failing rows and must not reach the message.
        QVERIFY(!error->message().contains(QLatin1String("db down")));
        QVERIFY(!error->message().contains(QLatin1String("gone")));
        // The code is 404 even for the row answered with 500; the real status is found only in
        // actualMessage().
        QCOMPARE(error->statusCode(), 404);
        QVERIFY(error->actualMessage().contains(QString::number(status)));
        break;
    }
    case format_failure: QVERIFY(as<ReplyFormatError>(failure).has_value()); break;
    }
}

void TestVTXGuidesRemoteRepository::guideRepliesHaveTheirCap_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("envKey");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("cli") << QStringLiteral("cli") << QStringLiteral("CLI_GUI_API_URL") << kCliReply;
    QTest::newRow("datasheet") << QStringLiteral("datasheet") << QStringLiteral("DATASHEET_API_URL") << kDatasheetReply;
}

// A guide reply of some MB is read as a small one (off the window's thread); one past the guide's
// cap is refused before it is read.
void TestVTXGuidesRemoteRepository::guideRepliesHaveTheirCap()
{
    QFETCH(QString, kind);
    QFETCH(QString, envKey);
    QFETCH(QByteArray, reply);
    const QString path =
        kind == QLatin1String("datasheet") ? QStringLiteral("/api/datasheet") : QStringLiteral("/api/cli-gui");
    // The cap is looked up by the name of the endpoint's setting, so envKey has to belong to the
    // same endpoint as path.
    const qint64 cap = SignedInRequest::replyCapFor(envKey);
    QVERIFY(cap < HttpClient::kDefaultMaxReplyBytes);
    // Swaps the closing brace for a further field and closes the object again: {"a":1} with size 3
    // becomes {"a":1,"pad":"xxx"}. The body stays valid JSON and is 9 bytes longer than reply and
    // padding together.
    const auto padded = [&reply](qint64 size) {
        QByteArray body = reply;
        body.chop(1);
        return body + R"(,"pad":")" + QByteArray(size, 'x') + R"("})";
    };
    answer(path, LoopbackResponse::json(padded(3 * 1024 * 1024)));
    const auto guide = TestSupport::await(request(kind, QStringLiteral("vs-m24g")));
    QVERIFY(guide.has_value());
    QVERIFY(!guide->sections.isEmpty());

    // The padding alone fills the cap, so the reply around it takes the body past the limit.
    answer(path, LoopbackResponse::json(padded(cap)));
    const std::exception_ptr failure = failureOf(request(kind, QStringLiteral("vs-m24g")));
    QVERIFY(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const AppException &error) {
        // Checks the reason as well, since another AppException, such as one for a bad format,
        // would otherwise pass.
        QVERIFY2(error.actualMessage().contains(QLatin1String("too large")), qPrintable(error.actualMessage()));
    }
}

void TestVTXGuidesRemoteRepository::sectionFileComesFromTheWebServer()
{
    const QByteArray html = "<h1>Basics</h1><p>" + QByteArray(40 * 1024, 'x') + "</p>";
    answer(QStringLiteral("/files/guides/cli/vs-m24g/1.html"), LoopbackResponse{200, html, "text/html"});
    QTemporaryDir data;
    // The folders below the temporary directory don't exist yet, so the download has to create
    // them.
    const QString target = data.filePath(QStringLiteral("guides/cli/vs-m24g/1.html"));
    double last = 0;
    int reports = 0;
    // Captures locals by reference, which holds because the download is awaited to its end within
    // this function.
    std::function<void(double)> onProgress = [&](double fraction) {
        last = fraction;
        ++reports;
    };
    VTXGuidesRemoteRepository repository;
    TestSupport::await(repository.downloadGuideData(onProgress, target, QStringLiteral("/guides/cli/vs-m24g/1.html")));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), html);
    QVERIFY(reports > 0);
    // The last report has to be the full fraction, so a progress bar fed from it ends complete.
    QCOMPARE(last, 1.0);

    answer(QStringLiteral("/files/guides/cli/vs-m24g/2.html"), LoopbackResponse::text("missing", 404));
    const QString missing = data.filePath(QStringLiteral("guides/cli/vs-m24g/2.html"));
    // An empty progress callback is passed on purpose: it has to be accepted.
    QVERIFY(as<AppHttpException>(failureOf(repository.downloadGuideData({}, missing, "/guides/cli/vs-m24g/2.html")))
                .has_value());
    // A failed download leaves nothing at the target, neither an empty file nor the error's body,
    // which could be taken for the guide.
    QVERIFY(!QFile::exists(missing));
}

QTEST_MAIN(TestVTXGuidesRemoteRepository)
#include "test_vtx_guides_remote_repository.moc"
