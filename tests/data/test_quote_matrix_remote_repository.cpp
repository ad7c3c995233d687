/*
 * Checks the quote matrix repository by letting it talk to an HTTP server inside the test process.
 * The server has to be listening, with the endpoints pointed at it, before the first call. A test
 * then opens a signed-in session scope, sets the reply the server is to give, makes the call and
 * waits for its result or its failure. What was sent is read back from the server's last request,
 * so requests and parsed replies are checked in the same pass. The server, its reply and the
 * repository are shared by the tests, so each test sets its own reply before calling.
 */
#include "core/app_exception.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/quote_matrix/quote_matrix_remote_repository.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Parses the raw multipart body, so the result keeps the order of sending and shows a field that
// should not be there, which a lookup by name would miss.
QStringList quoteMatrixFieldNames(const LoopbackRequest &request)
{
    QStringList out;
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        out.append(field.name);
    return out;
}

// The general part of the profile is an optional, so emplace() must run before the role is written
// through it. Both trailing optionals stay empty; a test that wants a date sets it afterwards.
QuoteMatrixTabParamsModel quoteMatrixTab(const QString &tab)
{
    LoginProfileLocalModel profile;
    profile.general.emplace();
    profile.general->role = QStringLiteral("admin");
    return {tab, profile, std::nullopt, std::nullopt};
}

// Q-2 stands before Q-1, so a repository that sorted by id would be noticed. The first entry has a
// text for "am" and the second a list for "customer", where objects are expected, and neither has
// product lines.
const QByteArray kTwoQuotes = R"({"status":"1","quote_list":[
    {"quote_detail":{"quote_id":"Q-2","quote_no":"VTX-2","status":"Won"},"customer":{"id":"C-1","name":"Acme"},
     "am":"none","from_company":{"id":"B-1"}},
    {"quote_detail":{"quote_id":"Q-1","quote_no":"VTX-1"},"customer":[1],"am":{"name":"Ann"}}]})";

// Goes through the int column "call" of the test data and is cast back in successTests(), so both
// ends must use this enum.
enum class QuoteMatrixCall { status, deletion, tab };

} // namespace

// The quote matrix's calls against a loopback server: what they send, their success tests and
// the shapes of their replies.
class TestQuoteMatrixRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, and init() before each test and again before each data
    // row. A slot ending in _data supplies the rows of the slot it is named after, so the two must
    // be renamed together.
    void initTestCase();
    void init();
    void quotesOfATabInReplyOrder();
    void successTests_data();
    void successTests();
    void detailsWithAndWithoutLines();
    void aggregateRowsUnderTheTabsKey();
    void badShapesFail_data();
    void badShapesFail();

private:
    // The lambda runs when a request arrives, after this method has returned, so it must hold
    // copies of body and status. init() does not reset the reply.
    void answer(QByteArray body, int status = 200)
    {
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    // Declared before the repository, so it is destroyed after it.
    LoopbackHttpServer m_server;
    QuoteMatrixRemoteRepository m_repository;
};

// A port of 0 means the server is not listening; QVERIFY then returns before the endpoints are
// redirected.
void TestQuoteMatrixRemoteRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// Without this, lastRequest() could still show a request of the previous test or row.
void TestQuoteMatrixRemoteRepository::init()
{
    m_server.clearRequests();
}

void TestQuoteMatrixRemoteRepository::quotesOfATabInReplyOrder()
{
    // The scope needs a name: a temporary would be destroyed at the end of this line, before the
    // call.
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("tok-3")));
    answer(kTwoQuotes);
    QuoteMatrixTabParamsModel params = quoteMatrixTab("all");
    params.startDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
    const QuoteMatrixQuoteList quotes = await(m_repository.getQuotes(params));
    // A mismatch returns from the test, so the indexing below is not reached with a shorter list.
    QCOMPARE(quotes.size(), 2);
    QCOMPARE(quotes[0]->quoteNo, QStringLiteral("VTX-2"));
    QCOMPARE(quotes[0]->fromCompany->id, std::optional<QString>("B-1"));
    QVERIFY(!quotes[0]->am);       // a text is no part
    QVERIFY(!quotes[1]->customer); // nor is a list
    QCOMPARE(quotes[1]->am->name, std::optional<QString>("Ann"));
    QVERIFY(!quotes[0]->products);

    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/quote-matrix-tab"));
    QCOMPARE(sent.header("authorization"), QByteArray("token tok-3"));
    // Comparing the whole list also proves that the date left empty sends no field, and that the
    // three login fields follow the call's own.
    QCOMPARE(quoteMatrixFieldNames(sent),
             QStringList({"tab", "startDate", "loggedin_pid", "loggedin_uid", "loggedin_role"}));
    QCOMPARE(sent.fields.value("startDate"), QStringLiteral("2025-05-01"));
}

// The three calls differ in what counts as success: the status update accepts HTTP 201, while
// deletion and the tab list do not, even with a body that succeeds over 200.
void TestQuoteMatrixRemoteRepository::successTests_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("http");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome"); // "ok", "refused:<message>" or "unexpected"

    const int status = int(QuoteMatrixCall::status), deletion = int(QuoteMatrixCall::deletion),
              tab = int(QuoteMatrixCall::tab);
    QTest::newRow("status 1 over HTTP 201") << status << 201 << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("status as number 1") << status << 200 << QByteArray(R"({"status":1})") << "ok";
    // Guards against a test for a leading or contained "1". As "11" is not "0" either, it counts
    // as unexpected, not as refused.
    QTest::newRow("status 11 is no success") << status << 200 << QByteArray(R"({"status":"11"})") << "unexpected";
    QTest::newRow("status refused") << status << 200 << QByteArray(R"({"status":"0","message":"Locked"})")
                                    << "refused:Locked";
    QTest::newRow("delete 1") << deletion << 200 << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("delete number 1") << deletion << 200 << QByteArray(R"({"status":1})") << "ok";
    QTest::newRow("delete 11 is no success") << deletion << 200 << QByteArray(R"({"status":"11"})") << "unexpected";
    QTest::newRow("delete over HTTP 201") << deletion << 201 << QByteArray(R"({"status":"1"})") << "unexpected";
    QTest::newRow("delete number 0") << deletion << 200 << QByteArray(R"({"status":0,"message":"Not yours"})")
                                     << "refused:Not yours";
    // The body has no status here, yet its message must still reach the caller.
    QTest::newRow("delete HTTP 500 with message")
        << deletion << 500 << QByteArray(R"({"message":"Down"})") << "refused:Down";
    // quotesOfATabInReplyOrder() reads this same body over HTTP 200, so only the HTTP code can
    // cause the failure.
    QTest::newRow("tab over HTTP 201") << tab << 201 << kTwoQuotes << "unexpected";
    QTest::newRow("tab refused") << tab << 200 << QByteArray(R"({"status":"0","message":"No access"})")
                                 << "refused:No access";
}

void TestQuoteMatrixRemoteRepository::successTests()
{
    QFETCH(int, call);
    QFETCH(int, http);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(reply, http);
    std::exception_ptr error;
    switch (QuoteMatrixCall(call)) {
    case QuoteMatrixCall::status:
        error = failureOf(m_repository.updateQuoteStatus({QStringLiteral("Q-1"), QStringLiteral("Won")}));
        // Checked before the outcome and for refused rows too, since the request is sent whatever
        // the reply says.
        QCOMPARE(m_server.lastRequest().fields.value("status"), QStringLiteral("Won"));
        break;
    case QuoteMatrixCall::deletion:
        error = failureOf(m_repository.deleteQuote({QStringLiteral("Q-1")}));
        QCOMPARE(m_server.lastRequest().fields.value("quote_id"), QStringLiteral("Q-1"));
        break;
    case QuoteMatrixCall::tab: error = failureOf(m_repository.getQuotes(quoteMatrixTab("all"))); break;
    }
    TestSupport::expectOutcome(error, outcome);
}

// A line whose quote_product_id is null is dropped, so two lines sent give one product. A number
// as the company's logo must not make the call fail.
void TestQuoteMatrixRemoteRepository::detailsWithAndWithoutLines()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(R"({"status":"1","order_detail":{"quote_id":"Q-1","quote_no":"VTX-1","customer":{"id":"C-1"},
               "from_company":{"id":"B-2","logo":5}},
               "product_list":[{"quote_product_id":"7","model_id":"M-1","product_code":"A"},
                               {"quote_product_id":null,"model_id":"M-2","product_code":"B"}]})");
    const QuoteMatrixQuoteRef quote = await(m_repository.getQuoteDetails({QStringLiteral("VTX-1")}));
    QCOMPARE(m_server.lastRequest().fields.value("quote_no"), QStringLiteral("VTX-1"));
    QCOMPARE(quote->products->size(), 1);
    QCOMPARE(quote->customer->id, std::optional<QString>("C-1"));
    QCOMPARE(quote->fromCompany->id, std::optional<QString>("B-2"));

    // With no product_list at all, products stays unset instead of becoming an empty list.
    answer(R"({"status":"1","order_detail":{"quote_id":"Q-1","quote_no":"VTX-1"}})");
    QVERIFY(!await(m_repository.getQuoteDetails({QStringLiteral("VTX-1")}))->products);
}

// The rows come from "company_quote_list" for the tab "company", not from the empty "quote_list"
// beside it. Zed with 2 comes before Acme with 5, so sorting by name or by falling count would
// show.
void TestQuoteMatrixRemoteRepository::aggregateRowsUnderTheTabsKey()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(R"({"status":"1","quote_list":[],"company_quote_list":[{"company_name":"Zed","freq_cnt":"2"},
              {"company_name":"Acme","freq_cnt":"5"}]})");
    const auto rows = await(m_repository.getOtherTabData(quoteMatrixTab("company")));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].companyName, std::optional<QString>("Zed"));
    QCOMPARE(m_server.lastRequest().fields.value("tab"), QStringLiteral("company"));
}

// The column "details" selects the call: true for getQuoteDetails(), false for getQuotes().
void TestQuoteMatrixRemoteRepository::badShapesFail_data()
{
    QTest::addColumn<bool>("details");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("list missing") << false << QByteArray(R"({"status":"1"})");
    QTest::newRow("entry without quote_detail") << false << QByteArray(R"({"quote_list":[{"customer":{}}]})");
    QTest::newRow("entry not an object") << false << QByteArray(R"({"quote_list":[3]})");
    QTest::newRow("not an object") << false << QByteArray(R"([1,2])");
    QTest::newRow("not JSON") << false << QByteArray("<html>");
    QTest::newRow("details without order_detail") << true << QByteArray(R"({"status":"1"})");
    // The order_detail is complete, so the failure must come from product_list being an object.
    // Leaving that key out is accepted, as detailsWithAndWithoutLines() shows.
    QTest::newRow("details lines not a list")
        << true << QByteArray(R"({"order_detail":{"quote_id":"1","quote_no":"1"},"product_list":{}})");
}

void TestQuoteMatrixRemoteRepository::badShapesFail()
{
    QFETCH(bool, details);
    QFETCH(QByteArray, reply);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(reply);
    const std::exception_ptr error = details ? failureOf(m_repository.getQuoteDetails({QStringLiteral("VTX-1")}))
                                             : failureOf(m_repository.getQuotes(quoteMatrixTab("all")));
    // Fails both when the call succeeded and when it failed with another type of error.
    QVERIFY(as<ReplyFormatError>(error));
}

// Provides main() with an event loop but no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestQuoteMatrixRemoteRepository)
#include "test_quote_matrix_remote_repository.moc"
