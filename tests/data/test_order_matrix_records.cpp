/*
 * Checks how order, shipment and aggregate JSON is read into records, and how order requests are
 * turned back into form fields. Most of the reading tests start from a valid record, change one
 * key and look either at one resulting field or for a ReplyFormatError. The writing tests fill a
 * params model, call toMap() or postData() and compare the text exactly, so field names, field
 * order and number formats are all fixed here. Helpers in the unnamed namespace turn records and
 * forms into plain strings, which lets one table of rows cover fields of different types. No
 * network or session is involved.
 */
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_other_data_remote_model.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/reply_reader.h"

#include <QtTest>

namespace {

// Text that does not parse gives an empty object rather than an error, so a slip in a literal
// shows up later as a missing required key.
QJsonObject orderRecordJson(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// A header that reads without failure. Keys such as order_status, payment_status, vat and
// order_date are left out on purpose of the rows below, which either insert them or rely on their
// absence. The total is text, since a JSON number there is refused.
const QByteArray kOrderHeader = R"({"order_id":"11","order_no":"PO-11","partner_id":"P-1","partner_type":"Partner",
    "customer_id":"C-1","custom_type":"Customer","ex_work":"Dubai","currency":"$","order_by":"7",
    "grand_total":"120.50","created_at":"2025-05-03 22:00:00"})";

// Works on a fresh copy of the header, so rows cannot affect each other. Undefined takes the key
// away, while a null value is inserted as a real JSON null; the two cases can read differently and
// need separate rows.
QJsonObject headerWith(const QString &key, const QJsonValue &value)
{
    QJsonObject header = orderRecordJson(kOrderHeader);
    if (value.isUndefined())
        header.remove(key);
    else
        header.insert(key, value);
    return header;
}

// Turns one field of a read header into text, so that enums, optionals and dates fit a single
// expected column. A field name not listed here falls through to "?", which no row expects, so a
// mistyped name fails instead of passing.
QString headerField(const OrderMatrixOrderDetailsRemoteModel &o, const QString &field)
{
    const auto shown = [](const std::optional<QString> &text) {
        return text ? QLatin1Char('[') + *text + QLatin1Char(']') : QStringLiteral("<none>");
    };
    if (field == QLatin1String("orderStatus"))
        return OrderMatrixStatusWire::text(o.orderStatus);
    if (field == QLatin1String("paymentStatus"))
        return OrderMatrixStatusWire::text(o.paymentStatus);
    if (field == QLatin1String("vat"))
        return shown(o.vat);
    if (field == QLatin1String("totalQuantity"))
        return shown(o.totalQuantity);
    if (field == QLatin1String("discount"))
        return shown(o.discount);
    if (field == QLatin1String("status"))
        return shown(o.status);
    if (field == QLatin1String("orderDate"))
        return o.orderDate ? o.orderDate->toString(Qt::ISODate) : QStringLiteral("<none>");
    // Compares the day alone; the time of day of the creation stamp, 22:00:00 in the sample
    // header, does not show in the result.
    if (field == QLatin1String("recordDate"))
        return o.recordDate().date().toString(Qt::ISODate);
    return QStringLiteral("?");
}

// A signed-in profile for the request forms. An empty role leaves the role unset, which is how the
// row without a role gets its default. Account type, group and the field behind degnitation are
// not filled, so the forms show them as empty values.
LoginProfileLocalModel orderProfile(const QString &role)
{
    LoginProfileLocalModel profile;
    // The optional must hold a value before its members are written; going through an empty one is
    // undefined behaviour. The same goes for user below.
    profile.general.emplace();
    if (!role.isEmpty())
        profile.general->role = role;
    profile.general->partnerId = QStringLiteral("P-9");
    profile.general->userId = QStringLiteral("U-3");
    profile.user.emplace();
    profile.user->department = QStringLiteral("Sales");
    return profile;
}

// Joins the fields as key=value in the order in which entries() yields them, so a comparison also
// fixes the order of the form. The bar is not escaped: a value holding one would upset the
// section() calls in the save tests.
QString orderFieldList(const RequestFields &fields)
{
    QStringList out;
    for (const auto &[key, value] : fields.entries())
        out.append(key + QLatin1Char('=') + value);
    return out.join(QLatin1Char('|'));
}

// JSON written with single quotes, for readability.
QString orderJsonText(const char *text)
{
    // Every apostrophe becomes a double quote, so an expected text cannot contain an apostrophe of
    // its own. Reading as UTF-8 matters for the currency signs ¥ and ₹.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

} // namespace

// The order records as the replies carry them, and the order requests' form fields byte for byte.
class TestOrderMatrixRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data: the data slot fills the
    // table first, then the test slot runs once per row. Renaming one of a pair without the other
    // breaks the link.
    void headerFields_data();
    void headerFields();
    void headerFailures_data();
    void headerFailures();
    void wholeOrderAndItsParts();
    void serialsSplit_data();
    void serialsSplit();
    void aggregateRowsTakeAnyValueAsText();
    void requestForms_data();
    void requestForms();
    void orderSavePostData();
    void shipmentSavePostData();
    void postDataTextsAsQtWritesThem_data();
    void postDataTextsAsQtWritesThem();
};

// Each row changes one key of the sample header and names the field to look at, which need not
// belong to that key: the recordDate rows change order_date, and the last row changes updated_at
// but looks at vat.
void TestOrderMatrixRecords::headerFields_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value"); // undefined removes the key
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // Reading accepts several spellings, but the status has one text when written: both "CANCEL"
    // and "Cancelled" come out as "Cancel".
    QTest::newRow("CANCEL") << "order_status" << QJsonValue("CANCEL") << "orderStatus"
                            << "Cancel";
    QTest::newRow("Cancelled reads cancelled too") << "order_status" << QJsonValue("Cancelled") << "orderStatus"
                                                   << "Cancel";
    // A missing status and an unknown one such as "closed" both fall back to Open instead of
    // failing the record.
    QTest::newRow("order status missing") << "order_status" << QJsonValue(QJsonValue::Undefined) << "orderStatus"
                                          << "Open";
    QTest::newRow("order status unknown") << "order_status" << QJsonValue("closed") << "orderStatus"
                                          << "Open";
    QTest::newRow("partial") << "order_status" << QJsonValue("PARTIAL") << "orderStatus"
                             << "Partial";
    QTest::newRow("RECEIVED") << "payment_status" << QJsonValue("RECEIVED") << "paymentStatus"
                              << "Received";
    // Null counts like an absent value here and gives Pending.
    QTest::newRow("payment null") << "payment_status" << QJsonValue() << "paymentStatus"
                                  << "Pending";
    // Absent fields do not share one default: vat becomes "0", the total quantity becomes an empty
    // text and the discount stays without a value. Code that shows or sums them has to expect all
    // three.
    QTest::newRow("vat missing") << "vat" << QJsonValue(QJsonValue::Undefined) << "vat"
                                 << "[0]";
    QTest::newRow("total quantity missing") << "total_quantity" << QJsonValue(QJsonValue::Undefined) << "totalQuantity"
                                            << "[]";
    QTest::newRow("discount missing") << "discount" << QJsonValue(QJsonValue::Undefined) << "discount"
                                      << "<none>";
    // A status made of blanks alone counts as absent, yet one with other characters keeps its
    // outer blanks, as the next row shows. The blank test must therefore not trim the stored
    // value.
    QTest::newRow("status of blanks") << "status" << QJsonValue("   ") << "status"
                                      << "<none>";
    QTest::newRow("status untrimmed") << "status" << QJsonValue(" Shipped ") << "status"
                                      << "[ Shipped ]";
    // A number is passed over for this key without an error, unlike order_remark, where a value of
    // the wrong kind fails the whole header.
    QTest::newRow("status a number") << "status" << QJsonValue(3) << "status"
                                     << "<none>";
    // A text that is no date leaves the order date empty; a number under the same key is an error,
    // as the failure table shows.
    QTest::newRow("order date no date") << "order_date" << QJsonValue("soon") << "orderDate"
                                        << "<none>";
    // A day without a time reads as midnight, hence the T00:00:00 in the expected text.
    QTest::newRow("order date") << "order_date" << QJsonValue("2025-05-02") << "orderDate"
                                << "2025-05-02T00:00:00";
    // The record date is the order date when that could be read, here 2 May although the header
    // was created on 3 May. The next row gives an unreadable order date, and the creation day
    // 2025-05-03 takes its place.
    QTest::newRow("grouped by order date") << "order_date" << QJsonValue("2025-05-02") << "recordDate"
                                           << "2025-05-02";
    QTest::newRow("else by creation") << "order_date" << QJsonValue("soon") << "recordDate"
                                      << "2025-05-03";
    // A number under updated_at would be the wrong kind for a date text, but the record does not
    // hold this key, so the header still reads and vat keeps its default.
    QTest::newRow("keys not kept are not checked") << "updated_at" << QJsonValue(5) << "vat"
                                                   << "[0]";
}

void TestOrderMatrixRecords::headerFields()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(headerField(OrderMatrixOrderDetailsRemoteModel::fromMap(headerWith(key, value)), field), expected);
}

// Rows that must fail the whole header, in contrast to the defaults above.
void TestOrderMatrixRecords::headerFailures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    // The creation date is required and must parse, because the record date falls back on it when
    // there is no order date.
    QTest::newRow("created at no date") << "created_at" << QJsonValue("soon");
    QTest::newRow("created at missing") << "created_at" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("required id missing") << "order_id" << QJsonValue(QJsonValue::Undefined);
    // Amounts have to arrive as text: "120.50" is read, the number 120.5 is refused.
    QTest::newRow("total as a number") << "grand_total" << QJsonValue(120.5);
    // Being optional allows the key to be missing, not to hold another kind of value.
    QTest::newRow("optional of another kind") << "order_remark" << QJsonValue(true);
    QTest::newRow("order date a number") << "order_date" << QJsonValue(20250502);
}

void TestOrderMatrixRecords::headerFailures()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    // The macro passes when ReplyFormatError or a type derived from it is thrown; another
    // exception or a normal return fails the row.
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, OrderMatrixOrderDetailsRemoteModel::fromMap(headerWith(key, value)));
}

// Reads one complete reply, then alters a copy of it for each further case. Copies of a
// QJsonObject are independent once written to, so each case differs from the valid reply in one
// place.
void TestOrderMatrixRecords::wholeOrderAndItsParts()
{
    QJsonObject details{
        {"order_detail", orderRecordJson(kOrderHeader)},
        {"order_product_list",
         QJsonArray{QJsonObject{{"order_product_id", "L-1"}, {"part_code", "VX-1"}, {"product_status", "completed"}}}},
        {"order_shipment_list",
         QJsonArray{QJsonObject{{"order_shipment_detail", QJsonObject{{"order_shipment_id", "S-1"},
                                                                      {"order_shipment_no", "SH-1"},
                                                                      {"order_shipment_date", "2025-06-01"}}},
                                {"order_shipment_product_list", QJsonArray()}}}},
        {"am", QJsonValue()}};
    const OrderMatrixOrderRemoteModel order = OrderMatrixOrderRemoteModel::fromMap(details);
    QCOMPARE(order.orderDetail->orderNo, QStringLiteral("PO-11"));
    // The product line carries no order_qty, and the shipment below no grand total; both read as
    // the text "0" rather than as empty.
    QCOMPARE(order.orderProductList.at(0).orderQty, QStringLiteral("0"));
    QCOMPARE(order.orderProductList.at(0).productStatus, OrderProductStatusEnum::completed);
    const auto &shipment = order.orderShipmentList.at(0).orderShipmentDetail;
    QCOMPARE(shipment.grandTotal, QStringLiteral("0"));
    QCOMPARE(shipment.orderShipmentDate, QDate(2025, 6, 1));
    // A null am gives no value, just as an object under the key gives one in the last case.
    QVERIFY(!order.am);

    // An absent quantity has a default, but one sent as a number is an error, and an error in a
    // single line fails the whole order.
    QJsonObject numberQty = details;
    numberQty["order_product_list"] =
        QJsonArray{QJsonObject{{"order_product_id", "L-1"}, {"part_code", "VX-1"}, {"order_qty", 5}}};
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, OrderMatrixOrderRemoteModel::fromMap(numberQty));
    // The shipment list itself is required. A shipment's own product list may be empty, as the
    // valid reply above shows.
    QJsonObject noShipments = details;
    noShipments.remove("order_shipment_list");
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, OrderMatrixOrderRemoteModel::fromMap(noShipments));
    // Stricter than the header's order date: an unreadable shipment date is an error, not an empty
    // date.
    QJsonObject badShipmentDate = details;
    badShipmentDate["order_shipment_list"] = QJsonArray{QJsonObject{
        {"order_shipment_detail",
         QJsonObject{{"order_shipment_id", "S-1"}, {"order_shipment_no", "SH-1"}, {"order_shipment_date", "x"}}},
        {"order_shipment_product_list", QJsonArray()}}};
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError, OrderMatrixOrderRemoteModel::fromMap(badShipmentDate));
    QJsonObject withAm = details;
    withAm["am"] = QJsonObject{{"name", "Ann"}};
    QCOMPARE(OrderMatrixOrderRemoteModel::fromMap(withAm).am->name, std::optional<QString>("Ann"));
}

void TestOrderMatrixRecords::serialsSplit_data()
{
    QTest::addColumn<QJsonValue>("serials");
    QTest::addColumn<QStringList>("expected");
    // Semicolons and commas both separate. The text splits into " SN-1 ", " sn 2", "", "  SN-3"
    // and ""; trimming and dropping the empty pieces leaves three serials. The blank inside "sn 2"
    // is kept, so blanks are not separators.
    QTest::newRow("mixed separators") << QJsonValue(" SN-1 ; sn 2,,  SN-3;") << QStringList{"SN-1", "sn 2", "SN-3"};
    QTest::newRow("empty text") << QJsonValue("") << QStringList();
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QStringList();
}

// The line holds just its two ids and part code, so a row with an undefined value tests a line
// with no serial_no key at all.
void TestOrderMatrixRecords::serialsSplit()
{
    QFETCH(QJsonValue, serials);
    QFETCH(QStringList, expected);
    QJsonObject line{{"order_shipment_product_id", "1"}, {"order_product_id", "2"}, {"part_code", "VX"}};
    if (!serials.isUndefined())
        line.insert("serial_no", serials);
    QCOMPARE(OrderMatrixOrderShipmentProductRemoteModel::fromMap(line).serialNo, expected);
}

// Statistics rows are looser than order records: id, price and percentage accept numbers or
// booleans and hold them as text, for example 1250.5 as "1250.5" and true as "true".
void TestOrderMatrixRecords::aggregateRowsTakeAnyValueAsText()
{
    const auto row = OrderMatrixOtherDataRemoteModel::fromMap(orderRecordJson(
        R"({"id":12,"name":"Europe","price":1250.5,"custom_type":"   ","customer_country":" Oman ","percentage":true})"));
    QCOMPARE(row.id, std::optional<QString>("12"));
    QCOMPARE(row.price, std::optional<QString>("1250.5"));
    QCOMPARE(row.percentage, std::optional<QString>("true"));
    // Blanks alone read as no value, and the country loses its outer blanks, unlike the header's
    // status, which keeps them.
    QVERIFY(!row.customType);
    QCOMPARE(row.customerCountry, std::optional<QString>("Oman"));
    QVERIFY(!row.shipmentQty);
    // The loose reading does not extend to custom_type, where a number is still an error.
    QVERIFY_THROWS_EXCEPTION(ReplyFormatError,
                             OrderMatrixOtherDataRemoteModel::fromMap(orderRecordJson(R"({"custom_type":3})")));
}

// The forms are built while the table is filled, so each row already holds the finished text and
// the test slot merely compares the two columns.
void TestOrderMatrixRecords::requestForms_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    // Without a role the form says role=user and includes the user id. The open dates leave out
    // their fields altogether, while unset profile texts are sent with empty values.
    QTest::newRow("list without a role")
        << orderFieldList(OrderMatrixOrderListParamsModel{orderProfile(""), std::nullopt, std::nullopt}.toMap())
        << "partner_id=P-9|user_id=U-3|role=user|account_type=|group=|dept=Sales|degnitation=";
    // For an admin the user id is left out, and dates go as year-month-day. The saved order's JSON
    // writes its dates the other way round, day first.
    QTest::newRow("list of an admin with dates") << orderFieldList(
        OrderMatrixOrderListParamsModel{orderProfile("admin"), QDate(2025, 5, 1), QDate(2025, 5, 9)}.toMap())
                                                 << "partner_id=P-9|role=admin|account_type=|group=|dept=Sales|"
                                                    "degnitation=|startDate=2025-05-01|endDate=2025-05-09";
    // The tab form orders its fields differently from the list form and, for an admin, also leaves
    // out dept and degnitation. The user row below sends them.
    QTest::newRow("tab of an admin") << orderFieldList(
        OrderMatrixTabParamsModel{"continent", orderProfile("admin"), QDate(2025, 5, 3), QDate(2025, 5, 3)}
            .toMap()) << "type=continent|role=admin|partner_id=P-9|startDate=2025-05-03|endDate=2025-05-03";
    QTest::newRow("tab of a user") << orderFieldList(
        OrderMatrixTabParamsModel{"am", orderProfile("user"), std::nullopt, std::nullopt}.toMap())
                                   << "type=am|role=user|partner_id=P-9|user_id=U-3|dept=Sales|degnitation=";
    // An empty search leaves the key out, whereas the two blanks in the next row still send
    // search, with the blanks trimmed away.
    QTest::newRow("companies, empty search")
        << orderFieldList(OrderMatrixGetPartnersAndCustomersParamsModel{"P", "U", "admin", "a", "g", ""}.toMap())
        << "partner_id=P|role=admin|account_type=a|group=g";
    QTest::newRow("companies, blank search of a user")
        << orderFieldList(OrderMatrixGetPartnersAndCustomersParamsModel{"P", "U", "user", "a", "g", "  "}.toMap())
        << "partner_id=P|user_id=U|role=user|account_type=a|group=g|search=";
    // The missing fourth value adds no field; just the shipment id that was given follows the
    // number.
    QTest::newRow("number check of a shipment") << orderFieldList(
        OrderMatrixValidateOrderAndShipmentNumberParamsModel{"P", OrderMatrixValidateNumberTypeEnum::shipment, "SH-1",
                                                             std::nullopt, "S-4"}
            .toMap()) << "partner_id=P|order_type=Shipment|order_no=SH-1|order_shipment_id=S-4";
    QTest::newRow("e-mail") << orderFieldList(
        OrderMatrixEmailTriggerParamsModel{"11", OrderMatrixEmailTriggerEnum::orderReceived}.toMap())
                            << "order_id=11|type=order_received";
    QTest::newRow("payment") << orderFieldList(
        OrderMatrixTogglePaymentStatusParamsModel{"11", OrderPaymentStatus::received}.toMap())
                             << "order_id=11|payment_status=Received";
    QTest::newRow("general status") << orderFieldList(
        OrderMatrixUpdateOrderGeneralStatusParamsModel{"11", "Shipped"}.toMap())
                                    << "order_id=11|status=Shipped";
    QTest::newRow("delete shipment") << orderFieldList(OrderMatrixDeleteShipmentParamsModel{"S-1"}.toMap())
                                     << "order_shipment_id=S-1";
}

void TestOrderMatrixRecords::requestForms()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// Compares the whole JSON text, so adding, dropping or moving a key in the saved order fails here.
// Members not set below show their written defaults: empty texts, an empty email_cc list and
// payment status Pending.
void TestOrderMatrixRecords::orderSavePostData()
{
    OrderMatrixSaveOrderParamsModel order;
    order.orderNo = QStringLiteral("PO-1");
    order.orderDate = QDate(2025, 5, 3);
    order.orderRemark = QStringLiteral("Rush now");
    order.partnerId = QStringLiteral("P");
    order.partnerType = QStringLiteral("Partner");
    order.customerId = QStringLiteral("C");
    order.customType = QStringLiteral("Customer");
    order.currency = OrderMatrixPOCurrencyEnum::rmb;
    order.exWork = OrderMatrixPOExworkEnum::china;
    order.emailTo = {QStringLiteral("a@x.io"), QStringLiteral("b@x.io")};
    order.orderStatus = OrderStatus::cancelled;
    order.grandTotal = QStringLiteral("10");
    // The status is the same in both lines, but the line without an id is written without
    // order_product_id and product_status. The line with id L-7 gets both.
    order.orderProductList = {{std::nullopt, "VX-1", "2", "5", "10", OrderProductStatusEnum::partial},
                              {QStringLiteral("L-7"), "VX-2", "1", "3", "3", OrderProductStatusEnum::partial}};
    // An order without an id sends its JSON alone, with neither order_id nor delete_product.
    QCOMPARE(order.toMap().keys(), QStringList{"post_data"});
    QCOMPARE(order.postData(),
             orderJsonText(
                 "{'order_no':'PO-1','order_date':'03-05-2025','order_remark':'Rush now','partner_id':'P','partner_typ"
                 "e':'Partner','customer_id':'C','custom_type':'Customer','payment_status':'Pending','email_to':['a@x."
                 "io','b@x.io'],'email_cc':[],'ex_work':'China','currency':'¥','discount':'','order_by':'','shipping_p"
                 "rice':'','vat':'','vat_amount':'','grand_total':'10','order_status':'Cancel','group':'','order_produ"
                 "ct_list':[{'part_code':'VX-1','order_qty':'2','unit_price':'5','total_price':'10'},{'order_product_i"
                 "d':'L-7','part_code':'VX-2','order_qty':'1','unit_price':'3','total_price':'3','product_status':'Par"
                 "tial'}]}"));
    QVERIFY(QJsonDocument::fromJson(order.postData().toUtf8()).isObject());

    // Setting the id adds two fields ahead of post_data. delete_product is sent even when nothing
    // is to be deleted, with an empty value.
    order.orderId = QStringLiteral("11");
    QCOMPARE(orderFieldList(order.toMap()).section(QLatin1Char('|'), 0, 1),
             QStringLiteral("order_id=11|delete_product="));
    // Ids are trimmed and joined with a bare comma: " L-1 " and "L-2" give "L-1,L-2". Serial
    // numbers in a shipment are joined with a comma and a blank instead.
    order.deleteProduct = {QStringLiteral(" L-1 "), QStringLiteral("L-2")};
    QCOMPARE(order.toMap().value("delete_product"), QStringLiteral("L-1,L-2"));
    QCOMPARE(order.toMap().keys(), (QStringList{"order_id", "delete_product", "post_data"}));
}

void TestOrderMatrixRecords::shipmentSavePostData()
{
    OrderMatrixSaveShipmentParamsModel shipment;
    shipment.orderId = QStringLiteral("11");
    shipment.orderShipmentNo = QStringLiteral("SH-1");
    shipment.orderShipmentDate = QDate(2025, 6, 1);
    shipment.currency = OrderMatrixPOCurrencyEnum::inr;
    shipment.orderCurrency = QStringLiteral("$");
    // Three cases of serials. " na" and "NA " together become a single "NA", an empty list becomes
    // "NA" as well, and "SN 1" with " SN2" becomes "SN 1, SN2". Lines without shipment ids leave
    // both id keys out.
    shipment.orderShipmentProductList = {
        {std::nullopt, std::nullopt, "L-1", "VX-1", "4", "2", "5", "10", {" na", "NA "}},
        {QStringLiteral("S-2"), QStringLiteral("SP-3"), "L-2", "VX-2", "1", "1", "3", "3", {"SN 1", " SN2"}},
        {std::nullopt, std::nullopt, "L-3", "VX-3", "1", "1", "3", "3", {}}};
    // Unlike a new order, a new shipment already sends order_id, since it belongs to an existing
    // order.
    QCOMPARE(shipment.toMap().keys(), (QStringList{"order_id", "post_data"}));
    QCOMPARE(shipment.postData(),
             orderJsonText(
                 "{'order_id':'11','order_shipment_no':'SH-1','order_shipment_date':'01-06-2025','order_shipment_remar"
                 "k':'','partner_id':'','partner_type':'','customer_id':'','custom_type':'','ex_work':'Dubai','currenc"
                 "y':'₹','discount':'','order_by':'','shipping':'','vat':'','vat_amount':'','grand_total':'','order_cu"
                 "rrency':'$','order_shipment_product_list':[{'order_product_id':'L-1','part_code':'VX-1','order_qty':"
                 "'4','shipment_qty':'2','unit_price':'5','total_price':'10','serial_no':'NA'},{'order_shipment_id':'S"
                 "-2','order_shipment_product_id':'SP-3','order_product_id':'L-2','part_code':'VX-2','order_qty':'1','"
                 "shipment_qty':'1','unit_price':'3','total_price':'3','serial_no':'SN 1, SN2'},{'order_product_id':'L"
                 "-3','part_code':'VX-3','order_qty':'1','shipment_qty':'1','unit_price':'3','total_price':'3','serial"
                 "_no':'NA'}]}"));
    // With a shipment id the form starts with order_id, order_shipment_id and delete_product. The
    // trailing blank of "SP-1 " is trimmed.
    shipment.orderShipmentId = QStringLiteral("S-2");
    shipment.deleteProduct = {QStringLiteral("SP-1 ")};
    QCOMPARE(orderFieldList(shipment.toMap()).section(QLatin1Char('|'), 0, 2),
             QStringLiteral("order_id=11|order_shipment_id=S-2|delete_product=SP-1"));
}

void TestOrderMatrixRecords::postDataTextsAsQtWritesThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and backslash") << QStringLiteral("say \"hi\" \\ back/slash");
    // Controls for which JSON has short escapes. The C++ escapes take one letter, so \be is a
    // backspace followed by e, and \ff a form feed followed by f.
    QTest::newRow("named controls") << QStringLiteral("a\tb\nc\rd\be\ff");
    // 0x01 and 0x1f lie in the range that JSON requires to be escaped; 0x7f lies outside it.
    QTest::newRow("other controls") << (QStringLiteral("x") + QChar(0x01) + QChar(0x1f) + QChar(0x7f)
                                        + QStringLiteral("y"));
    // Covers right-to-left letters, the line separator U+2028 and a character beyond 16 bits,
    // which a QString holds as two units.
    QTest::newRow("beyond ASCII") << QStringLiteral("Dubai \u062F\u0628\u064A \u20B9 \u2028 \U0001F4E6");
    // A null QString compares equal to the empty text read back from the JSON.
    QTest::newRow("empty") << QString();
}

// A remark and a part code go on the wire exactly as Qt's JSON writer escapes them, and read back.
void TestOrderMatrixRecords::postDataTextsAsQtWritesThem()
{
    QFETCH(QString, text);
    OrderMatrixSaveShipmentParamsModel shipment;
    shipment.orderShipmentRemark = text;
    shipment.orderShipmentProductList = {{std::nullopt, std::nullopt, "L-1", text, "1", "1", "1", "1", {text}}};
    // Qt's writer takes a document, not a lone string, so the text is wrapped in an array and the
    // two brackets are cut off: ["a"] has five bytes, and the three from index 1 are "a" with its
    // quotes.
    const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    const QString escaped = QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
    const QString postData = shipment.postData();
    QVERIFY2(postData.contains(QStringLiteral("\"order_shipment_remark\":") + escaped), qPrintable(postData));
    QVERIFY(postData.contains(QStringLiteral("\"part_code\":") + escaped));
    // Matching Qt's escapes is one half; parsing the result must also give the original text back
    // in both places.
    const QJsonObject read = QJsonDocument::fromJson(postData.toUtf8()).object();
    QCOMPARE(read.value(QStringLiteral("order_shipment_remark")).toString(), text);
    QCOMPARE(read.value(QStringLiteral("order_shipment_product_list"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("part_code"))
                 .toString(),
             text);
}

// Runs on a core application without a GUI. The class is declared in a .cpp file, so its moc
// output has to be included after it.
QTEST_GUILESS_MAIN(TestOrderMatrixRecords)
#include "test_order_matrix_records.moc"
