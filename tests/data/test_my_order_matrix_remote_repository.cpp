/*
 * Runs MyOrderMatrixRemoteRepository against a loopback server to check its order list and order
 * details calls. The fixtures at the top build valid replies, and the tests alter one piece at a
 * time, with each altered reply served through answer and judged by its outcome: read, refused
 * with a message, or unexpected. Requests are checked through what the server recorded last. The
 * status mappers are tested directly on the models, without a request. Each call runs inside a
 * signed-in session scope.
 */
#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/my_order_matrix/my_order_matrix_remote_repository.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// One listed order with every required key; `patch` sets keys over it, "drop" leaves one out.
QJsonObject myListedOrder(const QVariantMap &patch = {})
{
    QJsonObject order{{"order_id", "11"},
                      {"stock_from", "Dubai"},
                      {"order_no", "PO-11"},
                      {"partner_id", "P-1"},
                      {"partner_type", "Partner"},
                      {"customer_id", "C-1"},
                      {"custom_type", "Customer"},
                      {"ex_work", "Dubai"},
                      {"currency", "$"},
                      {"order_by", "7"},
                      {"grand_total", "90.50"},
                      {"created_at", "2024-06-09 10:00:00"},
                      {"updated_at", "2024-06-09 10:00:00"}};
    // A patch value is compared as text with "drop", so that word can't be used as real field
    // content. An empty QVariant is not a drop: it has empty text, so the key stays and becomes
    // JSON null. {"updated_at", "drop"} removes the key, while {"shipment_date", QVariant()} sends
    // null.
    for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
        if (it.value().toString() == QLatin1String("drop"))
            order.remove(it.key());
        else
            order.insert(it.key(), QJsonValue::fromVariant(it.value()));
    }
    return order;
}

QByteArray myOrderList(const QJsonArray &orders)
{
    // Wraps the orders in the envelope of an accepted reply, with status "1" as text.
    return QJsonDocument(QJsonObject{{"status", "1"}, {"order_list", orders}}).toJson(QJsonDocument::Compact);
}

// Several details here carry checks below: the Z on created_at, the second product without
// quantity, price or status, the null grand_total of the shipment and the mixed separators in
// serial_no. detailsShapes_data also searches this text for the shipment date and the serial
// string. If either is reworded here alone, its replace finds nothing and the row tests a valid
// reply. There is no "status" key, so the reply is read without one.
const QByteArray kMyOrderDetails = R"({"order_detail":{"order_id":"11","stock_from":"Dubai","order_no":"PO-11",
  "partner_id":"P-1","partner_type":"Partner","customer_id":"C-1","custom_type":"Customer","ex_work":"Dubai",
  "currency":"$","order_by":"7","grand_total":"90","created_at":"2024-06-09T10:00:00Z","updated_at":"2024-06-09 10:00:00",
  "order_status":"partial"},
  "order_product_list":[{"order_product_id":"1","part_code":"AX-1","order_qty":"3","product_status":"Completed"},
                        {"order_product_id":"2","part_code":"AX-2"}],
  "order_shipment_list":[{"order_shipment_id":"5","order_shipment_detail":{"order_shipment_id":"5","order_id":"11",
     "order_shipment_no":"SH-5","order_shipment_date":"2024-06-10 08:00:00","partner_id":"P-1","partner_type":"Partner",
     "customer_id":"C-1","custom_type":"Customer","grand_total":null},
     "order_shipment_product_list":[{"order_shipment_product_id":"9","order_product_id":"1","part_code":"AX-1",
        "shipment_qty":"3","serial_no":"S1; S2,S3 ,,"}]}]})";

} // namespace

// The partner's two order calls against a loopback server: what they send, the records they
// read and the replies they refuse.
class TestMyOrderMatrixRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statusMappers_data();
    void statusMappers();
    void listRequestAndDefaults();
    void listShapes_data();
    void listShapes();
    void detailsWithShipmentsAndSerials();
    void detailsShapes_data();
    void detailsShapes();

private:
    void answer(QByteArray body, int status = 200)
    {
        // The lambda owns copies of body and status, as the request comes in after this function
        // has returned. The same reply is given whatever the path, so tests check the path
        // separately.
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    LoopbackHttpServer m_server;
    // Built together with the test object, before initTestCase redirects the endpoints, so the
    // redirect has to reach a repository that already exists.
    MyOrderMatrixRemoteRepository m_repository;
};

void TestMyOrderMatrixRemoteRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

void TestMyOrderMatrixRemoteRepository::statusMappers_data()
{
    // Held as a QJsonValue because that type can be Undefined, which the test uses to stand for a
    // missing key.
    QTest::addColumn<QJsonValue>("orderWire");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("line");
    using O = OrderStatus;
    using L = OrderProductStatusEnum;
    // One wire value is run through both mappers. They part ways on cancellation: the order
    // becomes cancelled, while the product line falls back to open.
    QTest::newRow("CANCEL") << QJsonValue("CANCEL") << int(O::cancelled) << int(L::open);
    QTest::newRow("Cancelled") << QJsonValue("Cancelled") << int(O::cancelled) << int(L::open);
    QTest::newRow("Partial") << QJsonValue("Partial") << int(O::partial) << int(L::partial);
    QTest::newRow("completed") << QJsonValue("completed") << int(O::completed) << int(L::completed);
    // Letter case is ignored but spaces are not trimmed, so " completed" matches nothing and falls
    // back to open.
    QTest::newRow("padded is no match") << QJsonValue(" completed") << int(O::open) << int(L::open);
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << int(O::open) << int(L::open);
}

void TestMyOrderMatrixRemoteRepository::statusMappers()
{
    QFETCH(QJsonValue, orderWire);
    QFETCH(int, order);
    QFETCH(int, line);
    // For the absent row the key is left out of both maps instead of being sent as null.
    QVariantMap patch;
    if (!orderWire.isUndefined())
        patch.insert("order_status", orderWire.toString());
    QCOMPARE(int(MyOrderMatrixOrderDetailsRemoteModel::fromMap(myListedOrder(patch)).orderStatus), order);
    // These two keys are enough for a product line to be read; the status is added only when the
    // row has one.
    QJsonObject lineMap{{"order_product_id", "1"}, {"part_code", "A"}};
    if (!orderWire.isUndefined())
        lineMap.insert("product_status", orderWire);
    QCOMPARE(int(MyOrderMatrixOrderProductRemoteModel::fromMap(lineMap).productStatus), line);
}

void TestMyOrderMatrixRemoteRepository::listRequestAndDefaults()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("tok-9")));
    // The first order leaves its optional keys out and the second sets them, so one reply shows
    // defaults and given values side by side. The second also has a date that can't be read and a
    // null company name, and neither may fail the list.
    answer(myOrderList({myListedOrder(), myListedOrder({{"order_id", "12"},
                                                        {"vat", "5"},
                                                        {"discount", "2"},
                                                        {"order_date", "not a date"},
                                                        {"company_name", QVariant()}})}));
    const auto orders = await(m_repository.getOrders({QStringLiteral("P-1")}));
    QCOMPARE(orders.size(), 2);
    // A missing vat reads as the text "0", whereas a missing discount stays empty. The two must
    // not be treated alike.
    QCOMPARE(orders[0].vat, QStringLiteral("0"));
    QVERIFY(!orders[0].discount);
    // The text "2024-06-09 10:00:00" names no zone and is taken as local time, which is what this
    // QDateTime constructor gives.
    QCOMPARE(orders[0].createdAt, QDateTime(QDate(2024, 6, 9), QTime(10, 0)));
    QCOMPARE(orders[1].orderId, QStringLiteral("12"));
    QCOMPARE(orders[1].vat, QStringLiteral("5"));
    QCOMPARE(orders[1].discount, std::optional<QString>("2"));
    QVERIFY(!orders[1].companyName);

    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/my-order-matrix-order-list"));
    QCOMPARE(sent.header("authorization"), QByteArray("token tok-9"));
    QCOMPARE(sent.fields.value("partner_id"), QStringLiteral("P-1"));
    // The raw body is parsed again because looking a field up by name says nothing about its
    // position. This shows that partner_id is the first part of the form.
    const auto form = parseMultipartForm(sent.header("content-type"), sent.body);
    QVERIFY(!form.isEmpty());
    QCOMPARE(form.first().name, QStringLiteral("partner_id"));
}

void TestMyOrderMatrixRemoteRepository::listShapes_data()
{
    QTest::addColumn<int>("http");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome"); // "ok", "refused:<message>" or "unexpected"
    // Makes a list reply with a single patched order, so a row fails for the one key it names.
    const auto one = [](const QVariantMap &patch) { return myOrderList({myListedOrder(patch)}); };
    QTest::newRow("empty list") << 200 << myOrderList({}) << "ok";
    QTest::newRow("refused over 200") << 200 << QByteArray(R"({"status":"0","message":"No partner"})")
                                      << "refused:No partner";
    // The body is the same as in the first row, so the status code alone makes the difference: 201
    // is not accepted in place of 200.
    QTest::newRow("well formed over 201") << 201 << myOrderList({}) << "unexpected";
    // Only "0" refuses: any other status, or none, has its list read.
    QTest::newRow("status 10") << 200 << QByteArray(R"({"status":"10","order_list":[]})") << "ok";
    QTest::newRow("no status") << 200
                               << QJsonDocument(QJsonObject{{"order_list", QJsonArray{myListedOrder()}}}).toJson()
                               << "ok";
    // The number 0 refuses just as the text "0" does.
    QTest::newRow("status 0 as a number")
        << 200 << QByteArray(R"({"status":0,"message":"No partner"})") << "refused:No partner";
    QTest::newRow("not an object") << 200 << QByteArray(R"([1,2])") << "unexpected";
    QTest::newRow("list missing") << 200 << QByteArray(R"({"status":"1"})") << "unexpected";
    QTest::newRow("element not an object")
        << 200 << QByteArray(R"({"status":"1","order_list":["11"]})") << "unexpected";
    // The date fields follow three rules. created_at and updated_at must be present and readable.
    // shipment_date may be null, but text that is no date fails the reply. order_date may hold
    // unreadable text and the order is still accepted.
    QTest::newRow("created_at unreadable") << 200 << one({{"created_at", "yesterday"}}) << "unexpected";
    QTest::newRow("updated_at missing") << 200 << one({{"updated_at", "drop"}}) << "unexpected";
    QTest::newRow("shipment_date unreadable") << 200 << one({{"shipment_date", "soon"}}) << "unexpected";
    QTest::newRow("shipment_date null") << 200 << one({{"shipment_date", QVariant()}}) << "ok";
    QTest::newRow("order_date unreadable") << 200 << one({{"order_date", "soon"}}) << "ok";
    // Amounts are expected as text: the number 90 fails the whole reply, though "90.50" is fine.
    QTest::newRow("grand total a number") << 200 << one({{"grand_total", 90}}) << "unexpected";
    QTest::newRow("stock_from missing") << 200 << one({{"stock_from", "drop"}}) << "unexpected";
    QTest::newRow("email1 a list") << 200 << one({{"email1", QVariantList{"a"}}}) << "unexpected";
    QTest::newRow("payment paid") << 200 << one({{"payment_status", "paid"}}) << "ok";
}

void TestMyOrderMatrixRemoteRepository::listShapes()
{
    QFETCH(int, http);
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(reply, http);
    // failureOf gives the error of the finished call or null, and expectOutcome matches it against
    // the row's text.
    TestSupport::expectOutcome(failureOf(m_repository.getOrders({QStringLiteral("P-1")})), outcome);
}

void TestMyOrderMatrixRemoteRepository::detailsWithShipmentsAndSerials()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(kMyOrderDetails);
    const MyOrderMatrixOrderRemoteModel order = await(m_repository.getOrderDetails(QStringLiteral("11")));
    QCOMPARE(m_server.lastRequest().path, QStringLiteral("/api/my-order-matrix-order-details"));
    QCOMPARE(m_server.lastRequest().fields.value("order_id"), QStringLiteral("11"));
    QCOMPARE(order.orderDetail.orderStatus, OrderStatus::partial);
    // The trailing Z in the fixture has to survive as UTC, unlike the zoneless form in the list
    // test.
    QCOMPARE(order.orderDetail.createdAt.timeSpec(), Qt::UTC);
    QCOMPARE(order.orderProductList.size(), 2);
    QCOMPARE(order.orderProductList[0].productStatus, OrderProductStatusEnum::completed);
    // The second product has neither quantity nor price in the fixture, and both read as the text
    // "0".
    QCOMPARE(order.orderProductList[1].orderQty, QStringLiteral("0"));
    QCOMPARE(order.orderProductList[1].totalPrice, QStringLiteral("0"));
    QCOMPARE(order.orderShipmentList.size(), 1);
    const auto &shipment = order.orderShipmentList[0];
    QCOMPARE(shipment.orderShipmentDetail.orderShipmentNo, QStringLiteral("SH-5"));
    // Null counts as missing here and becomes "0".
    QCOMPARE(shipment.orderShipmentDetail.grandTotal, QStringLiteral("0"));
    // "S1; S2,S3 ,," is split at semicolons and commas, the pieces are trimmed, and the empty ones
    // after the last commas are dropped, which leaves three serials.
    QCOMPARE(shipment.orderShipmentProductList[0].serialNumbers, QStringList({"S1", "S2", "S3"}));
}

void TestMyOrderMatrixRemoteRepository::detailsShapes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");
    QJsonObject details = QJsonDocument::fromJson(kMyOrderDetails).object();
    details.insert("order_shipment_list", QJsonArray());
    // The bytes are taken before the key is removed below, so one object yields both variants:
    // first with an empty shipment list, then with none. An empty list is a valid answer, a
    // missing one is not.
    const QByteArray noShipments = QJsonDocument(details).toJson();
    details.remove("order_shipment_list");
    const QByteArray missingShipments = QJsonDocument(details).toJson();
    // The replacements work on copies, so the shared fixture stays intact for the other tests.
    QByteArray badShipmentDate = kMyOrderDetails;
    badShipmentDate.replace("2024-06-10 08:00:00", "tomorrow");
    QByteArray numberSerial = kMyOrderDetails;
    // The search text includes the quotes, so the result is the bare number 7 and not the text
    // "7".
    numberSerial.replace("\"S1; S2,S3 ,,\"", "7");
    QTest::newRow("no shipments") << noShipments << "ok";
    QTest::newRow("shipment list missing") << missingShipments << "unexpected";
    QTest::newRow("shipment date unreadable") << badShipmentDate << "unexpected";
    QTest::newRow("serial a number") << numberSerial << "unexpected";
    // A refusal carries no order at all, so the status has to be looked at before order_detail is
    // read.
    QTest::newRow("refused") << QByteArray(R"({"status":0,"message":"Gone"})") << "refused:Gone";
}

void TestMyOrderMatrixRemoteRepository::detailsShapes()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(reply);
    TestSupport::expectOutcome(failureOf(m_repository.getOrderDetails(QStringLiteral("11"))), outcome);
}

QTEST_GUILESS_MAIN(TestMyOrderMatrixRemoteRepository)
#include "test_my_order_matrix_remote_repository.moc"
