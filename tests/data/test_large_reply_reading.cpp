/*
 * Checks on which thread large and small replies are read, by running repository calls against a
 * loopback server and counting the reader's reports per thread. A call's name picks both its reply
 * shape (shapeOf) and the coroutine branch that performs it (recordsOf), so the two functions have
 * to agree. noteReading, installed as the reader's watcher for the whole run, feeds two shared
 * counters. These must be reset with forgetReadings between calls that are judged separately.
 */
#include "core/app_exception.h"
#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/params/crm_params_models.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/partner_product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/crm/crm_remote_repository.h"
#include "data/repositories/remote/my_order_matrix/my_order_matrix_remote_repository.h"
#include "data/repositories/remote/my_price_list/my_price_list_remote_repository.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "data/repositories/remote/quote_tool/quote_tool_remote_repository.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QThread>
#include <QtTest>

#include <atomic>

using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Where the replies of the call under test were read: decoded, and their list elements read for
// their records, on the UI thread or elsewhere.
std::atomic<QThread *> uiThread{nullptr};
// The counters are atomic because the watcher runs on whichever thread is reading, while the test
// reads and resets them from its own.
std::atomic<int> readsOnUiThread{0};
std::atomic<int> readsElsewhere{0};

// The reported size is ignored; what counts is the thread the report arrives on. Each report adds
// one to exactly one of the two counters.
void noteReading(qsizetype)
{
    (QThread::currentThread() == uiThread.load() ? readsOnUiThread : readsElsewhere)++;
}

void forgetReadings()
{
    readsOnUiThread = 0;
    readsElsewhere = 0;
}

// A list reply of `rows` copies of `row` between `head` and `tail`.
QByteArray listReply(const QByteArray &head, const QByteArray &row, const QByteArray &tail, qsizetype rows)
{
    // The comma goes in front of each row but the first, so three rows give head, row, comma, row,
    // comma, row, tail. No trailing comma is left to spoil the JSON.
    QByteArray reply = head;
    for (qsizetype i = 0; i < rows; ++i)
        reply += (i ? "," : "") + row;
    return reply + tail;
}

// A field no record reads, making each row about a kilobyte.
const QByteArray kPad = "\"pad\":\"" + QByteArray(1000, 'p') + '"';
// The padding alone is 1008 bytes a row, so 1500 rows make at least 1,512,000 bytes, well over the
// 1,048,576 of a megabyte. Three rows stay near three kilobytes. The type matches the result of
// recordsOf, as QCOMPARE needs both sides alike.
constexpr qsizetype kLargeRows = 1500;
constexpr qsizetype kSmallRows = 3;

// The head opens the brackets that the tail closes, so the pieces form valid JSON once listReply
// has put rows between them.
struct ReplyShape {
    QByteArray head;
    QByteArray row;
    QByteArray tail;
};

const QByteArray kCompany = R"({"id":"C-1","text":"Acme","email":"a@acme.io","type":"customer",)" + kPad + "}";
const QByteArray kMyOrder = R"({"order_id":"11","stock_from":"Dubai","order_no":"PO-11","partner_id":"P-1",)"
                            R"("partner_type":"Partner","customer_id":"C-1","custom_type":"Customer",)"
                            R"("ex_work":"Dubai","currency":"$","order_by":"7","grand_total":"90.50",)"
                            R"("created_at":"2024-06-09 10:00:00","updated_at":"2024-06-09 10:00:00",)"
                            + kPad + "}";

// The reply shape of each call of the table below.
ReplyShape shapeOf(const QString &call)
{
    if (call == QLatin1String("leads"))
        return {R"({"status":"1","response":{"total":"1","Counts":{},"customer_list":[)",
                R"({"customer_id":"L-1",)" + kPad + "}", "]}}"};
    if (call == QLatin1String("follow-ups"))
        return {R"({"status":"1","response":{"total":"1","followup":[)", R"({"created_at":"2024-05-01",)" + kPad + "}",
                "]}}"};
    if (call == QLatin1String("like duplicates"))
        return {R"({"status":"1","response":{"total":"1","customer_list":[)",
                R"({"id":"D-1","company_name":"Acme",)" + kPad + "}", "]}}"};
    if (call == QLatin1String("my orders"))
        return {R"({"status":"1","order_list":[)", kMyOrder, "]}"};
    // The partner list is empty, so the records counted come from the customer list alone and
    // their number equals the number of rows.
    if (call == QLatin1String("order companies"))
        return {R"({"partner_list":[],"customer_list":[)", kCompany, "]}"};
    if (call == QLatin1String("order aggregates"))
        return {R"({"status":"1","data":[)", R"({"name":"Europe","price":1200.5,)" + kPad + "}", "]}"};
    // This reply is a bare array with no surrounding object, unlike the other shapes here.
    if (call == QLatin1String("quote customers"))
        return {"[", kCompany, "]"};
    // Reached by "partner price list", which has no test of its own above. A misspelt name would
    // land here too, and in the matching last branch of recordsOf.
    return {R"({"status":"1","message":"ok","partner_product_list":[)",
            R"({"model_id":"1","product_code":"PC-1","product_price":"10",)" + kPad + "}", "]}"};
}

// Runs the named call and counts the records it read.
QCoro::Task<qsizetype> recordsOf(QString call)
{
    // The name is taken by value, so it lives in the coroutine frame and stays valid across
    // suspension. The params objects are locals of the same frame, and each temporary repository
    // lasts until its co_await expression has finished.
    if (call == QLatin1String("leads")) {
        const CrmCustomerListApiParamsModel params;
        const CrmCustomerListResult list = co_await CrmRemoteRepository().getCustomerList(params);
        co_return list.leads.size();
    }
    if (call == QLatin1String("follow-ups")) {
        const CrmFollowupListApiParamsModel params;
        const CrmFollowupListResult list = co_await CrmRemoteRepository().getCustomerFollowups(params);
        co_return list.followups.size();
    }
    if (call == QLatin1String("like duplicates")) {
        const CrmLikeDuplicatesListApiParamsModel params;
        const CrmLikeDuplicateListResult list = co_await CrmRemoteRepository().getLikeDuplicateList(params);
        co_return list.leads.size();
    }
    if (call == QLatin1String("my orders")) {
        const MyOrderMatrixOrderListParamsModel params{QStringLiteral("P-1")};
        const auto orders = co_await MyOrderMatrixRemoteRepository().getOrders(params);
        co_return orders.size();
    }
    if (call == QLatin1String("order companies")) {
        const OrderMatrixGetPartnersAndCustomersParamsModel params;
        const auto companies = co_await OrderMatrixRemoteRepository().getPartnersAndCustomers(params);
        co_return companies.size();
    }
    if (call == QLatin1String("order aggregates")) {
        const OrderMatrixTabParamsModel params{QStringLiteral("continent"), {}, std::nullopt, std::nullopt};
        const auto rows = co_await OrderMatrixRemoteRepository().getOtherTabData(params);
        co_return rows.size();
    }
    if (call == QLatin1String("quote customers")) {
        const OrderMatrixGetPartnersAndCustomersParamsModel params;
        const auto customers = co_await QuoteToolRemoteRepository().getAMPartnersAndCustomer(params);
        co_return customers.size();
    }
    // The remaining name, "partner price list", is served without a comparison, as at the end of
    // shapeOf.
    MyPriceListRemoteRepository repository;
    const auto products = co_await repository.fetchProductsList(QStringLiteral("AE"), QStringLiteral("P-1"));
    co_return products.size();
}

// Turns the outcome of a call into text that can be compared. A null pointer means the call
// succeeded, and an AppException gets the prefix "refused: ", which keeps it apart from a reply
// that could not be read.
QString failureText(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("no failure");
    // Handlers are tried in order, so AppException has to stay ahead of the general one for a
    // refusal to get its prefix. An exception of neither type leaves this function.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &refusal) {
        return QStringLiteral("refused: ") + refusal.message();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    }
}

} // namespace

// A reply of more than a megabyte is decoded, and its list read into records, on a worker, so
// the window keeps drawing while it is read; a small one is read where it arrives. Seen from
// inside the reading: the reply reader tells on which thread it decodes and reads each element.
class TestLargeReplyReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void largeRepliesAreReadOffTheUiThread_data();
    void largeRepliesAreReadOffTheUiThread();
    void aBadElementFailsALargeReplyAsASmallOne();
    void aLargeRefusalIsReadOffTheUiThread();

private:
    void answer(QByteArray body, int status = 200)
    {
        // Body and status are captured by value because requests arrive after this function has
        // returned. A later call replaces the reply, so one test can serve a large body and then a
        // small one.
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }

    LoopbackHttpServer m_server;
};

void TestLargeReplyReading::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // Test slots run on this thread. It is stored before the watcher is installed; otherwise
    // reports would be compared with null and all count as read elsewhere.
    uiThread = QThread::currentThread();
    watchReplyReading(noteReading);
}

void TestLargeReplyReading::init()
{
    forgetReadings();
}

void TestLargeReplyReading::cleanupTestCase()
{
    // Takes the watcher out again, so replies read after this point no longer reach the counters.
    watchReplyReading(nullptr);
}

void TestLargeReplyReading::largeRepliesAreReadOffTheUiThread_data()
{
    QTest::addColumn<QString>("call");
    // Each name has to match a comparison in shapeOf and in recordsOf, except the last, which
    // takes the final branch of both.
    for (const char *call : {"leads", "follow-ups", "like duplicates", "my orders", "order companies",
                             "order aggregates", "quote customers", "partner price list"})
        QTest::newRow(call) << QString::fromLatin1(call);
}

void TestLargeReplyReading::largeRepliesAreReadOffTheUiThread()
{
    QFETCH(QString, call);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    const ReplyShape shape = shapeOf(call);

    const QByteArray large = listReply(shape.head, shape.row, shape.tail, kLargeRows);
    // Guards the premise of the test: were the rows or the padding cut down, the body could slip
    // under a megabyte and the thread checks below would mean something else.
    QVERIFY(large.size() > 1024 * 1024);
    answer(large);
    QCOMPARE(await(recordsOf(call)), kLargeRows);
    QCOMPARE(readsOnUiThread.load(), 0);
    // The count must exceed the number of rows because decoding the body is reported as well as
    // the elements: 1500 rows give at least 1501 reports. The exact total is left open.
    QVERIFY(readsElsewhere.load() > kLargeRows);

    // The same shape, small: read here, so the reader's reports tell the threads apart.
    forgetReadings();
    answer(listReply(shape.head, shape.row, shape.tail, kSmallRows));
    QCOMPARE(await(recordsOf(call)), kSmallRows);
    // Again decoding plus elements, so at least four reports for three rows, this time all on the
    // test's own thread.
    QVERIFY(readsOnUiThread.load() > kSmallRows);
    QCOMPARE(readsElsewhere.load(), 0);
}

// One element that is no record fails the whole reply, large or small, with the same words.
void TestLargeReplyReading::aBadElementFailsALargeReplyAsASmallOne()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    const ReplyShape shape = shapeOf(QStringLiteral("my orders"));
    // Appends a bare string after the last good row, so the reader meets the bad element at the
    // very end: after 3 records in the small reply and after 1500 in the large one.
    const QByteArray badTail = R"(,"11"]})";
    answer(listReply(shape.head, shape.row, badTail, kSmallRows));
    const QString small = failureText(failureOf(recordsOf(QStringLiteral("my orders"))));
    QCOMPARE(small, QStringLiteral("An element of \"order_list\" is not an object"));

    // The small reply was read on this thread, so without the reset its reports would fail the
    // zero check below.
    forgetReadings();
    answer(listReply(shape.head, shape.row, badTail, kLargeRows));
    QCOMPARE(failureText(failureOf(recordsOf(QStringLiteral("my orders")))), small);
    QCOMPARE(readsOnUiThread.load(), 0);
}

// A refused reply's message is read from its body: a large body is decoded on a worker as well.
void TestLargeReplyReading::aLargeRefusalIsReadOffTheUiThread()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    // The padding alone is 1,200,000 bytes, which puts this body over a megabyte although it holds
    // no list.
    answer(R"({"message":"Not now","pad":")" + QByteArray(1200 * 1000, 'p') + "\"}", 500);
    QCOMPARE(failureText(failureOf(recordsOf(QStringLiteral("order aggregates")))), QStringLiteral("refused: Not now"));
    QCOMPARE(readsOnUiThread.load(), 0);
    // One report for decoding the body and none for elements, as a refusal has no list to read.
    QCOMPARE(readsElsewhere.load(), 1);
}

// No window is opened: the "UI thread" is simply the main thread, where the QCoreApplication lives
// and the slots run.
QTEST_GUILESS_MAIN(TestLargeReplyReading)
#include "test_large_reply_reading.moc"
