/*
 * Drives AnalysisRemoteRepository through real HTTP requests to a loopback server and checks both
 * directions, what is sent and how the reply is read. A test sets a canned reply with answer(),
 * awaits one repository call, then looks at the recorded request, the returned model or the
 * exception. The reply is the same for whatever path is asked, so a wrong endpoint shows only in
 * the recorded path. Server and repository are shared by the tests, and a reply stays in force
 * until the next answer().
 */
#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/analysis/analysis_remote_repository.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "functions/text_conversions.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Reads the names from the raw multipart body, using the boundary in the content type. Unlike a
// lookup by name, the list shows the order of the fields and would show a field sent twice.
QStringList analysisFieldNames(const LoopbackRequest &request)
{
    QStringList out;
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        out.append(field.name);
    return out;
}

const QByteArray kOneDimension = R"({"title":"By product","table_header_title":"Product","value_total":130,
    "volume_total":12.5,"type":"product","data":[{"id":"P1","title":"A","value_num":60,"volume_num":2,
    "value_percent":46.15,"volume_percent":16}]})";

// The argument is pasted in as raw JSON, so a caller can pass a whole list or the word null. The
// default is a list with the one good dimension.
QByteArray ordersReply(const QByteArray &analysis = "[" + kOneDimension + "]")
{
    return R"({"status":"1","orders":[{"order_detail":{"order_id":"7"}}],"orders_total":130,"contact":null,"analysis":)"
           + analysis + "}";
}

} // namespace

// The three analysis calls against a loopback server: the request forms, the reading of every
// reply member, pruning, and replies that must fail as a whole.
class TestAnalysisRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void requestFormsSendDatesOnlyFromAStart_data();
    void requestFormsSendDatesOnlyFromAStart();
    void dateRangeText_data();
    void dateRangeText();
    void ordersReplyReadsContactAndPrunes();
    void quotesReplyKeepsItsOwnRules();
    void aggregateReplyNeedsAnAnalysisList();
    void failuresFailTheWholeCall_data();
    void failuresFailTheWholeCall();

private:
    void answer(const QByteArray &body, int status = 200)
    {
        // The body and status are copied into the handler, because it runs later, when the
        // caller's temporary may be gone. Setting it replaces the handler of the previous call.
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    LoopbackHttpServer m_server;
    AnalysisRemoteRepository m_repository;
};

void TestAnalysisRemoteRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// QtTest calls this before each test function and each data row, so lastRequest() can't return a
// request that an earlier row made.
void TestAnalysisRemoteRepository::init()
{
    m_server.clearRequests();
}

// The rows pin the period rule: the start decides whether dates are sent at all, a missing end is
// filled with the start, and the timeline goes out independently of both.
void TestAnalysisRemoteRepository::requestFormsSendDatesOnlyFromAStart_data()
{
    QTest::addColumn<std::optional<QDateTime>>("start");
    QTest::addColumn<std::optional<QDateTime>>("end");
    QTest::addColumn<std::optional<GraphAnalysisTimelineFilterEnum>>("timeline");
    QTest::addColumn<QStringList>("periodFields"); // after "degnitation", before the role fields
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    // The time of 15:30 must leave no trace; the expected text is the day alone, as 01-03-2025.
    const QDateTime march1(QDate(2025, 3, 1), QTime(15, 30));
    const QDateTime march15(QDate(2025, 3, 15), QTime(0, 0));
    // The empty values are spelled out with their full type because a row's values must have
    // exactly the type of their column; a bare std::nullopt has another type.
    QTest::newRow("neither") << std::optional<QDateTime>() << std::optional<QDateTime>()
                             << std::optional<GraphAnalysisTimelineFilterEnum>() << QStringList() << QString()
                             << QString();
    QTest::newRow("range") << std::optional(march1) << std::optional(march15)
                           << std::optional<GraphAnalysisTimelineFilterEnum>() << QStringList({"startDate", "endDate"})
                           << "01-03-2025"
                           << "15-03-2025";
    // The end is absent, yet both fields are expected: endDate repeats the start, 01-03-2025.
    QTest::newRow("start alone is one day")
        << std::optional(march1) << std::optional<QDateTime>() << std::optional<GraphAnalysisTimelineFilterEnum>()
        << QStringList({"startDate", "endDate"}) << "01-03-2025"
        << "01-03-2025";
    // An end without a start is dropped, and the timeline beside it is still sent.
    QTest::newRow("end alone sends neither")
        << std::optional<QDateTime>() << std::optional(march15) << std::optional(GraphAnalysisTimelineFilterEnum::q2)
        << QStringList({"timeline"}) << QString() << QString();
    QTest::newRow("timeline") << std::optional<QDateTime>() << std::optional<QDateTime>()
                              << std::optional(GraphAnalysisTimelineFilterEnum::y5) << QStringList({"timeline"})
                              << QString() << QString();
}

void TestAnalysisRemoteRepository::requestFormsSendDatesOnlyFromAStart()
{
    QFETCH(std::optional<QDateTime>, start);
    QFETCH(std::optional<QDateTime>, end);
    QFETCH(std::optional<GraphAnalysisTimelineFilterEnum>, timeline);
    QFETCH(QStringList, periodFields);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    // Signs in for as long as the variable lives, so both calls below run with the token tok-5.
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("user"), QStringLiteral("tok-5")));
    // The expected form is put together from parts in sending order: the call's own fields, these
    // five, the period fields of the row, then the three about the signed-in user.
    const QStringList user{"user_id", "partner_id", "role", "dept", "degnitation"};
    const QStringList role{"loggedin_pid", "loggedin_uid", "loggedin_role"};

    // The reply has to be a readable one, or the await below would fail before the request could
    // be checked.
    answer(ordersReply());
    const CustomerAnalysisParamsModel customer{"C-1",   "Customer", "U-1", "P-1", "user",
                                               "Sales", "AM",       start, end,   timeline};
    await(m_repository.getCustomerOrdersAnalysis(customer));
    LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/customer-orders-analysis"));
    QCOMPARE(sent.header("authorization"), QByteArray("token tok-5"));
    QCOMPARE(analysisFieldNames(sent), QStringList({"customer_id", "customer_type"}) + user + periodFields + role);
    // For a field that was not sent, value() gives an empty text, which equals the empty startText
    // of the row. The list of names above is what tells an absent field from an empty one.
    QCOMPARE(sent.fields.value("startDate"), startText);
    QCOMPARE(sent.fields.value("endDate"), endText);
    if (timeline)
        QCOMPARE(sent.fields.value("timeline"), TextConversions::getTimelineString(*timeline));

    answer(R"({"status":"1","analysis":[]})");
    // Several texts are empty here, yet all their names are expected in the form: an empty text is
    // still sent, unlike an absent date or timeline.
    const OrderOtherTabAnalysisParamsModel entry{"DE", "country", "",    "U-1", "P-1",   "user",
                                                 "",   "",        start, end,   timeline};
    await(m_repository.getOrderOtherTabDetailAnalysis(entry));
    sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/order-other-tab-analysis-list"));
    QCOMPARE(analysisFieldNames(sent), QStringList({"id", "type", "customer_type"}) + user + periodFields + role);
    QCOMPARE(sent.fields.value("endDate"), endText);
}

void TestAnalysisRemoteRepository::dateRangeText_data()
{
    // A piece of JSON with its leading comma, put in just before the closing brace of the reply.
    // An empty piece leaves the member out altogether.
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("absent") << QByteArray() << std::optional<QString>();
    QTest::newRow("null") << QByteArray(R"(,"date_range":null)") << std::optional<QString>();
    QTest::newRow("empty object") << QByteArray(R"(,"date_range":{})") << std::optional<QString>();
    // One date stands alone, without a dash; two are joined as "01-01-2025 - 31-03-2025". With no
    // date the result is an absent text, not an empty one.
    QTest::newRow("start") << QByteArray(R"(,"date_range":{"start_date":"01-01-2025","end_date":null})")
                           << std::optional<QString>("01-01-2025");
    QTest::newRow("both") << QByteArray(R"(,"date_range":{"start_date":"01-01-2025","end_date":"31-03-2025"})")
                          << std::optional<QString>("01-01-2025 - 31-03-2025");
    QTest::newRow("end") << QByteArray(R"(,"date_range":{"start_date":null,"end_date":"31-03-2025"})")
                         << std::optional<QString>("31-03-2025");
}

void TestAnalysisRemoteRepository::dateRangeText()
{
    QFETCH(QByteArray, range);
    QFETCH(std::optional<QString>, text);
    // The same range goes through the aggregate reply and then the quotes reply, which has to give
    // the same text. The parameters can be empty, as the canned reply doesn't depend on them.
    answer(R"({"status":"1","analysis":[])" + range + "}");
    QCOMPARE(await(m_repository.getOrderOtherTabDetailAnalysis({})).dateRangeText, text);
    answer(R"({"status":"1","quotes":[],"analysis":[])" + range + "}");
    QCOMPARE(await(m_repository.getCustomerQuotesAnalysis({})).dateRangeText, text);
}

void TestAnalysisRemoteRepository::ordersReplyReadsContactAndPrunes()
{
    // The contact's own fields give its account manager, "email1" standing in for a null
    // "email"; rows without a title go, and so does a dimension left without rows.
    answer(R"({"status":"1","orders":[{"order_detail":{"order_id":"7"}}],"orders_total":130.5,
        "contact":{"company_name":"Acme","email1":"a@acme.test","email2":"b@acme.test; c@acme.test","country":"Germany",
                   "id":"9","designation":null,"name":"Ann","email":null,"mobile":"+49 1","whatsapp":null},
        "analysis":[)"
           + kOneDimension + R"(,{"title":"By country","table_header_title":"Country","value_total":null,
                   "volume_total":null,"type":null,"data":[{"title":null,"value_num":5}]}]})");
    const CustomerOrdersDetailAnalysisModel reply = await(m_repository.getCustomerOrdersAnalysis({}));
    QCOMPARE(reply.orders.size(), 1);
    QCOMPARE(reply.orders[0].value("order_detail").toObject().value("order_id").toString(), QStringLiteral("7"));
    // QCOMPARE needs the same type on both sides, so the expected number is wrapped in an
    // optional. This also tells a missing total from one of 0.
    QCOMPARE(reply.ordersTotal, std::optional<double>(130.5));
    QCOMPARE(reply.contact.companyName, std::optional<QString>("Acme"));
    QCOMPARE(reply.contact.country, std::optional<QString>("Germany"));
    // The contact carries no list of managers; the single entry is made from its own name, email
    // and mobile.
    QCOMPARE(reply.contact.amsList.size(), 1);
    QCOMPARE(reply.contact.amsList[0].name, std::optional<QString>("Ann"));
    QCOMPARE(reply.contact.amsList[0].email, std::optional<QString>("a@acme.test"));
    QCOMPARE(reply.contact.amsList[0].mobile, std::optional<QString>("+49 1"));
    // Two dimensions were served. The only row of "By country" has a null title and goes, which
    // empties the dimension, so "By product" is left alone.
    QCOMPARE(reply.analysis.size(), 1);
    const GraphAnalysisDataModel &dimension = reply.analysis[0];
    QCOMPARE(dimension.type, std::optional<QString>("product"));
    QCOMPARE(dimension.volumeTotal, std::optional<double>(12.5));
    QCOMPARE(dimension.data.size(), 1);
    QCOMPARE(dimension.data[0].id, std::optional<QString>("P1"));
    QCOMPARE(dimension.data[0].valuePercent, std::optional<double>(46.15));
    // A member missing from the row reads as absent, not as an empty text.
    QCOMPARE(dimension.data[0].customerType, std::optional<QString>());

    // A null contact gives no manager; a null (or absent) analysis an empty list.
    answer(ordersReply("null"));
    // This reply also differs from the one above in having no usable contact and no dimension, yet
    // the call succeeds with empty lists.
    const CustomerOrdersDetailAnalysisModel bare = await(m_repository.getCustomerOrdersAnalysis({}));
    QVERIFY(bare.contact.amsList.isEmpty());
    QVERIFY(bare.analysis.isEmpty());
}

// The quotes reply brings its managers in ams_list and keeps them as they are: an entry with
// neither name nor email stays, and the contact's email1 does not fill in for it.
void TestAnalysisRemoteRepository::quotesReplyKeepsItsOwnRules()
{
    answer(R"({"status":"1","quotes_total":3,
        "contact":{"company_name":"Acme","email1":"a@acme.test","ams_list":[{"name":null,"email":null,"mobile":"1"}]},
        "quotes":[{"order_detail":{"quote_id":"Q1","am":{"name":"Bo"},"customer":"x","from_company":null},
                   "product_list":[{"part_code":"X"}]},
                  {"order_detail":{"quote_id":"Q2"},"product_list":null}],
        "analysis":[)"
           + kOneDimension + "]}");
    const CustomerQuotesDetailAnalysisModel reply = await(m_repository.getCustomerQuotesAnalysis({}));
    QCOMPARE(reply.quotesTotal, std::optional<double>(3));
    QCOMPARE(reply.contact.amsList.size(), 1);
    QCOMPARE(reply.contact.amsList[0].email, std::optional<QString>()); // no fallback here
    QCOMPARE(reply.quotes.size(), 2);
    QCOMPARE(reply.quotes[0].am->value("name").toString(), QStringLiteral("Bo"));
    // The customer is sent as the text "x" and reads as absent rather than failing the reply; the
    // null from_company ends the same way.
    QVERIFY(!reply.quotes[0].customer.has_value());
    QVERIFY(!reply.quotes[0].fromCompany.has_value());
    QCOMPARE(reply.quotes[0].products->size(), 1);
    // A null product_list stays absent, which differs from a list without products.
    QVERIFY(!reply.quotes[1].products.has_value());
    QCOMPARE(reply.analysis.size(), 1);

    // A contact of another kind reads as an empty one.
    answer(R"({"status":"1","contact":"none","quotes":[],"analysis":[]})");
    QCOMPARE(await(m_repository.getCustomerQuotesAnalysis({})).contact, CustomerContactDetailsModel());
}

void TestAnalysisRemoteRepository::aggregateReplyNeedsAnAnalysisList()
{
    answer(R"({"status":"1","grand_total":42,"analysis":[)" + kOneDimension + "]}");
    const OrderOtherTabDetailAnalysisModel reply = await(m_repository.getOrderOtherTabDetailAnalysis({}));
    QCOMPARE(reply.grandTotal, std::optional<double>(42));
    // value(0) gives an empty element if the list has none, so a wrongly pruned dimension shows as
    // a mismatch of titles instead of an access out of range.
    QCOMPARE(reply.analysis.value(0).title, QStringLiteral("By product"));
}

void TestAnalysisRemoteRepository::failuresFailTheWholeCall_data()
{
    // Each row spoils one aspect of a reply. The whole call has to fail; no partly filled model
    // may come back.
    QTest::addColumn<QString>("call"); // orders, quotes, aggregate
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("failure"); // "format", or the AppException message
    QTest::newRow("orders: orders not a list")
        << "orders" << QByteArray(R"({"orders":{},"analysis":[]})") << 200 << "format";
    // The same kind of contact is accepted in the quotes reply, where it reads as an empty
    // contact. In the orders reply only an object or null will do.
    QTest::newRow("orders: contact a text")
        << "orders" << ordersReply().replace(R"("contact":null)", R"("contact":"x")") << 200 << "format";
    // An empty object as date_range means no range, but an empty list is an error.
    QTest::newRow("orders: date_range a list")
        << "orders" << QByteArray(R"({"orders":[],"date_range":[]})") << 200 << "format";
    // replace() changes every 130 in the body, so orders_total and the dimension's value_total
    // both turn into texts.
    QTest::newRow("orders: total a text") << "orders" << ordersReply().replace("130", "\"130\"") << 200 << "format";
    // A null title would merely drop the row; a title of the wrong type fails the reply.
    QTest::newRow("orders: row title a number")
        << "orders" << ordersReply(R"([{"title":"T","table_header_title":"H","data":[{"title":5}]}])") << 200
        << "format";
    // A dimension whose rows were all pruned disappears quietly, but one that has no data member
    // at all is an error.
    QTest::newRow("orders: dimension without data")
        << "orders" << ordersReply(R"([{"title":"T","table_header_title":"H"}])") << 200 << "format";
    // The orders call takes a null analysis as an empty list; the quotes call does not.
    QTest::newRow("quotes: analysis null")
        << "quotes" << QByteArray(R"({"quotes":[],"analysis":null})") << 200 << "format";
    QTest::newRow("quotes: no order_detail")
        << "quotes" << QByteArray(R"({"quotes":[{"product_list":[]}],"analysis":[]})") << 200 << "format";
    QTest::newRow("aggregate: no analysis") << "aggregate" << QByteArray(R"({"status":"1"})") << 200 << "format";
    QTest::newRow("aggregate: not JSON") << "aggregate" << QByteArray("<html>") << 200 << "format";
    QTest::newRow("aggregate: a list") << "aggregate" << QByteArray("[]") << 200 << "format";
    // The body holds the list the call needs, so it is the status 201 that this row is about.
    QTest::newRow("aggregate: 201") << "aggregate" << QByteArray(R"({"analysis":[]})") << 201 << "format";
    // The HTTP status is 200 here; the "status" member of the body makes it a refusal, and the
    // server's own message must reach the caller.
    QTest::newRow("refusal") << "quotes" << QByteArray(R"({"status":"0","message":"No access"})") << 200 << "No access";
    QTest::newRow("server error") << "orders" << QByteArray(R"({"message":"Down for maintenance"})") << 500
                                  << "Down for maintenance";
}

void TestAnalysisRemoteRepository::failuresFailTheWholeCall()
{
    QFETCH(QString, call);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, failure);
    answer(body, status);
    // Holds what the call threw. The check after the branches fails the row if the call succeeded
    // instead.
    std::exception_ptr error;
    if (call == QLatin1String("orders"))
        error = failureOf(m_repository.getCustomerOrdersAnalysis({}));
    else if (call == QLatin1String("quotes"))
        error = failureOf(m_repository.getCustomerQuotesAnalysis({}));
    else
        error = failureOf(m_repository.getOrderOtherTabDetailAnalysis({}));
    QVERIFY(error);
    if (failure == QLatin1String("format")) {
        // A malformed reply must be told apart by its type, as it has no server message to show.
        QVERIFY(as<ReplyFormatError>(error).has_value());
    } else {
        const auto refused = as<AppUnknownException>(error);
        QVERIFY(refused.has_value());
        QCOMPARE(refused->message(), failure);
        // The exception's code does not mirror the HTTP status: the refusal sent with 200 and the
        // server error sent with 500 both carry 404.
        QCOMPARE(refused->statusCode(), 404);
    }
}

// Runs with an application object but no GUI, which is enough for the event loop that the network
// calls need.
QTEST_GUILESS_MAIN(TestAnalysisRemoteRepository)
#include "test_analysis_remote_repository.moc"
