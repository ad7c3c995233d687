/*
 * Drives the order repository over real HTTP against a server in the same process. A test sets a
 * signed-in session, fixes the server's next answer, awaits a call or collects its failure, and
 * then inspects the result and often the request that arrived. The table test shows that the calls
 * differ in which HTTP codes and status values they accept. The server and the repository are
 * shared by all tests, so recorded requests are cleared before each one and a changed address has
 * to be put back.
 */
#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Field names in the order of the multipart body. Repeated names stay in the list, so a field sent
// twice would be noticed.
QStringList orderRepositoryFieldNames(const LoopbackRequest &request)
{
    QStringList out;
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        out.append(field.name);
    return out;
}

// The inner order has two separate states: order_status, which reads into the enum, and status, a
// free text. The outer status belongs to the reply and decides whether the call succeeded.
const QByteArray kOneOrder = R"({"status":"1","user_list":[{"id":"7","name":"Ann"}],"order_list":[
    {"order_id":"11","order_no":"PO-11","partner_id":"P-1","partner_type":"Partner","customer_id":"C-1",
     "custom_type":"Customer","ex_work":"Dubai","currency":"$","order_by":"7","grand_total":"9",
     "created_at":"2025-05-03 22:00:00","order_status":"Cancel","status":"Shipped"}]})";

// The table carries these values as int, and the test casts them back before its switch.
enum class OrderRepositoryCall { list, save, email, deletion, cancel, details, validate };

} // namespace

// The order calls against a loopback server: what they send, their success tests and the shapes
// of their replies.
class TestOrderMatrixRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase once before the first test and init before every test function
    // and data row.
    void initTestCase();
    void init();
    void orderListWithItsManagers();
    void successTests_data();
    void successTests();
    void partnersBeforeCustomers();
    void aggregateRowsFromTheAnalysisAddress();
    void refusedConnection();

private:
    void answer(QByteArray body, int status = 200)
    {
        // The handler runs later, when a request arrives, so it holds its own copies of body and
        // status. The answer stays in force until the next call of answer().
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    // Members are destroyed in reverse order, so the server outlives the repository declared after
    // it.
    LoopbackHttpServer m_server;
    OrderMatrixRemoteRepository m_repository;
};

void TestOrderMatrixRemoteRepository::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which could not reach a server anyway.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

void TestOrderMatrixRemoteRepository::init()
{
    // Makes sure that lastRequest() cannot return a request left over from an earlier test or row.
    m_server.clearRequests();
}

void TestOrderMatrixRemoteRepository::orderListWithItsManagers()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("tok-5")));
    answer(kOneOrder);
    LoginProfileLocalModel profile;
    profile.general.emplace();
    profile.general->role = QStringLiteral("admin");
    // With a start date and no end date, the form must hold startDate and no endDate.
    const OrderMatrixOrderListReply reply = await(m_repository.getOrders({profile, QDate(2025, 5, 1), std::nullopt}));
    QCOMPARE(reply.orders.size(), 1);
    QCOMPARE(reply.orders[0]->orderStatus, OrderStatus::cancelled);
    QCOMPARE(reply.orders[0]->status, std::optional<QString>("Shipped"));
    QCOMPARE(reply.userList->size(), 1);

    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/order-matrix-order-list"));
    // The token comes from the session scope above, not from the parameters of the call.
    QCOMPARE(sent.header("authorization"), QByteArray("token tok-5"));
    // The role is admin, so user_id is missing. The three loggedin fields are not part of the list
    // form itself; they follow after its own fields.
    QCOMPARE(orderRepositoryFieldNames(sent),
             QStringList({"partner_id", "role", "account_type", "group", "dept", "degnitation", "startDate",
                          "loggedin_pid", "loggedin_uid", "loggedin_role"}));

    // The reply's status may be the number 1 as well as the text "1". A missing user_list is
    // allowed and leaves the list without a value, but an object in its place, as in the next
    // answer, is a format error.
    answer(R"({"status":1,"order_list":[]})");
    QVERIFY(!await(m_repository.getOrders({profile, std::nullopt, std::nullopt})).userList);
    answer(R"({"status":"1","order_list":[],"user_list":{}})");
    QVERIFY(as<ReplyFormatError>(failureOf(m_repository.getOrders({profile, std::nullopt, std::nullopt}))));
}

// An outcome of "refused" carries the server's own message, while "unexpected" covers replies that
// the call cannot accept or read.
void TestOrderMatrixRemoteRepository::successTests_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("http");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome"); // "ok", "refused:<message>" or "unexpected"

    const int list = int(OrderRepositoryCall::list), save = int(OrderRepositoryCall::save),
              email = int(OrderRepositoryCall::email), deletion = int(OrderRepositoryCall::deletion),
              cancel = int(OrderRepositoryCall::cancel), details = int(OrderRepositoryCall::details),
              validate = int(OrderRepositoryCall::validate);
    // The status is compared as a whole: 10 and 11 begin with a 1 and are still no success.
    QTest::newRow("list status 10 is no success")
        << list << 200 << QByteArray(R"({"status":10,"order_list":[]})") << "unexpected";
    QTest::newRow("list without status") << list << 200 << QByteArray(R"({"order_list":[]})") << "unexpected";
    QTest::newRow("list refused") << list << 200 << QByteArray(R"({"status":"0","message":"No orders"})")
                                  << "refused:No orders";
    // One unreadable entry fails the whole list; it is not skipped.
    QTest::newRow("list entry broken") << list << 200 << QByteArray(R"({"status":"1","order_list":[{"order_id":1}]})")
                                       << "unexpected";
    // Saving accepts HTTP 201, whereas deleting and reading the details below do not, even with a
    // fitting body.
    QTest::newRow("save 1 over 201") << save << 201 << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("save refused") << save << 200 << QByteArray(R"({"status":"0","message":"Duplicate PO"})")
                                  << "refused:Duplicate PO";
    QTest::newRow("save status 2") << save << 200 << QByteArray(R"({"status":2})") << "unexpected";
    QTest::newRow("save status 10") << save << 200 << QByteArray(R"({"status":"10"})") << "unexpected";
    QTest::newRow("e-mail number 1") << email << 200 << QByteArray(R"({"status":1})") << "ok";
    QTest::newRow("delete 1") << deletion << 200 << QByteArray(R"({"status":"1"})") << "ok";
    QTest::newRow("delete over 201") << deletion << 201 << QByteArray(R"({"status":"1"})") << "unexpected";
    QTest::newRow("delete refused") << deletion << 200 << QByteArray(R"({"status":0,"message":"Shipped already"})")
                                    << "refused:Shipped already";
    // An HTTP error with a message in its body is reported like a refusal, so the text "Down"
    // reaches the caller.
    QTest::newRow("cancel HTTP 500 with message")
        << cancel << 500 << QByteArray(R"({"message":"Down"})") << "refused:Down";
    QTest::newRow("cancel status 11") << cancel << 200 << QByteArray(R"({"status":"11"})") << "unexpected";
    QTest::newRow("details over 201") << details << 201 << QByteArray("{}") << "unexpected";
    QTest::newRow("details without shipments")
        << details << 200 << QByteArray(R"({"order_detail":{},"order_product_list":[]})") << "unexpected";
    // The number check is decided by the key valid and not by status: a reply with status 1 alone
    // is unexpected.
    QTest::newRow("number free") << validate << 200 << QByteArray(R"({"valid":true})") << "ok";
    QTest::newRow("number valid missing") << validate << 200 << QByteArray(R"({"status":"1"})") << "unexpected";
}

void TestOrderMatrixRemoteRepository::successTests()
{
    QFETCH(int, call);
    QFETCH(int, http);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(reply, http);
    // Stays null when the call succeeds, which is the "ok" outcome.
    std::exception_ptr error;
    const OrderMatrixOrderListParamsModel listParams{};
    switch (OrderRepositoryCall(call)) {
    case OrderRepositoryCall::list: error = failureOf(m_repository.getOrders(listParams)); break;
    case OrderRepositoryCall::save: error = failureOf(m_repository.saveOrder({})); break;
    case OrderRepositoryCall::email:
        error =
            failureOf(m_repository.triggerEmail({QStringLiteral("11"), OrderMatrixEmailTriggerEnum::paymentReminder}));
        // Checked inside the case, since this field belongs to this call alone; the cancel case
        // does the same with its path and id.
        QCOMPARE(m_server.lastRequest().fields.value("type"), QStringLiteral("payment_reminder"));
        break;
    case OrderRepositoryCall::deletion: error = failureOf(m_repository.deleteOrder({{QStringLiteral("11")}})); break;
    case OrderRepositoryCall::cancel:
        error = failureOf(m_repository.cancelOrder({{QStringLiteral("11")}}));
        QCOMPARE(m_server.lastRequest().path, QStringLiteral("/api/order-matix-cancel-order"));
        QCOMPARE(m_server.lastRequest().fields.value("order_id"), QStringLiteral("11"));
        break;
    case OrderRepositoryCall::details: error = failureOf(m_repository.getOrderDetails(QStringLiteral("11"))); break;
    case OrderRepositoryCall::validate: {
        const OrderMatrixValidateOrderAndShipmentNumberParamsModel check{
            QStringLiteral("P"), OrderMatrixValidateNumberTypeEnum::order, QStringLiteral("PO-1")};
        error = failureOf(m_repository.validateOrderOrShipmentNumber(check));
        break;
    }
    }
    TestSupport::expectOutcome(error, outcome);
}

void TestOrderMatrixRemoteRepository::partnersBeforeCustomers()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    // The customers stand first in the reply, yet the result must list P-1, P-2 and then C-1:
    // partners first, each group in the order of its own list.
    answer(R"({"customer_list":[{"id":"C-1","text":"Acme","email":"a@acme.io","type":"customer"}],
              "partner_list":[{"id":"P-1","text":"Zed","email":"z@zed.io","type":"reseller"},
                              {"id":"P-2","text":"Yon","email":"y@yon.io","type":"admin"}]})");
    const auto companies = await(m_repository.getPartnersAndCustomers({"P", "", "admin", "", "", "ac"}));
    QCOMPARE(companies.size(), 3);
    QCOMPARE(companies[0].id, std::optional<QString>("P-1"));
    QCOMPARE(companies[1].id, std::optional<QString>("P-2"));
    QCOMPARE(companies[2].id, std::optional<QString>("C-1"));
    QCOMPARE(m_server.lastRequest().fields.value("search"), QStringLiteral("ac"));

    // Both lists are required; a reply without customer_list is a format error, not an empty
    // group.
    answer(R"({"partner_list":[]})");
    QVERIFY(as<ReplyFormatError>(failureOf(m_repository.getPartnersAndCustomers({}))));
}

void TestOrderMatrixRemoteRepository::aggregateRowsFromTheAnalysisAddress()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    // One price is a number and the other a text; both are accepted, and the number 1200.5 is held
    // as "1200.5".
    answer(R"({"status":"1","data":[{"name":"Europe","price":1200.5},{"name":"Asia","price":"80"}]})");
    const auto rows =
        await(m_repository.getOtherTabData({QStringLiteral("continent"), {}, std::nullopt, std::nullopt}));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].price, std::optional<QString>("1200.5"));
    QCOMPARE(m_server.lastRequest().path, QStringLiteral("/api/orders-analysis-list"));
    QCOMPARE(m_server.lastRequest().fields.value("type"), QStringLiteral("continent"));
}

// No HTTP reply exists when the connection is refused, but the caller still gets an
// AppHttpException, with status code 404.
void TestOrderMatrixRemoteRepository::refusedConnection()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    // Redirects the save address alone to a port on which nothing listens.
    TestSupport::setEnvValue(QStringLiteral("ORDER_MATRIX_SAVE_ORDER_API_URL"),
                             QStringLiteral("http://127.0.0.1:%1/x").arg(LoopbackHttpServer::unusedPort()));
    const auto failure = as<AppHttpException>(failureOf(m_repository.saveOrder({})));
    // The addresses are restored before the checks, because a failing QVERIFY returns at once and
    // would leave the dead address to later tests.
    TestSupport::useServerForAllEndpoints(m_server);
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), 404);
}

QTEST_GUILESS_MAIN(TestOrderMatrixRemoteRepository)
#include "test_order_matrix_remote_repository.moc"
