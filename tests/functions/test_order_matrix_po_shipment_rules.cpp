/*
 * Checks the rules that turn an order, or one of its shipments, into editable shipment lines and
 * then into a save request. One JSON order feeds the line builders, and a shared form with its own
 * lines feeds the save checker, which answers with either a gap to point the user at or a finished
 * request. The cases follow that path: building lines, capping a typed quantity, sizing and
 * cleaning serial lists, stopping on the first gap, and comparing the posted text. Quantities,
 * prices and totals travel as text throughout, so many expectations are about how text is read and
 * written back.
 */
#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "functions/order_matrix/order_matrix_po_shipment_save_check.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// An order of three lines: one open, one partly shipped, one completed, and one shipment that
// carries the partial line and a line whose order line is gone.
const char *kShipmentRulesOrder = R"({
  "order_detail": {"order_id": "42", "order_no": "PO-42", "partner_id": "P-1", "partner_type": "Distributor",
    "customer_id": "C-7", "custom_type": "Customer", "ex_work": "Dubai", "currency": "AED", "order_by": "7",
    "grand_total": "0", "created_at": "2025-05-03 10:00:00"},
  "order_product_list": [
    {"order_product_id": "op-1", "part_code": "VX-1", "order_qty": "10", "pending_qty": "10", "unit_price": "10.5", "product_status": "Open"},
    {"order_product_id": "op-2", "part_code": "VX-2", "order_qty": "5", "pending_qty": "2", "unit_price": "4", "product_status": "Partial"},
    {"order_product_id": "op-3", "part_code": "VX-3", "order_qty": "4", "pending_qty": "0", "unit_price": "1", "product_status": "completed"}],
  "order_shipment_list": [{"order_shipment_id": "S-1",
    "order_shipment_detail": {"order_shipment_id": "S-1", "order_shipment_no": "CI-1", "order_shipment_date": "2025-05-09"},
    "order_shipment_product_list": [
      {"order_shipment_product_id": "sp-1", "order_product_id": "op-2", "part_code": "VX-2", "shipment_qty": "3",
       "unit_price": "4", "order_qty": "5", "serial_no": "A1; A2,A3"},
      {"order_shipment_product_id": "sp-2", "order_product_id": "op-gone", "part_code": "VX-9", "shipment_qty": "2",
       "unit_price": "7", "order_qty": "6", "serial_no": "NA"}]}]})";

// Parses the JSON again on each call, so a test works on its own model. Malformed JSON would give
// an empty object rather than an error here, and would show up later as missing lines.
OrderMatrixOrderRemoteModel shipmentRulesOrder()
{
    return OrderMatrixOrderRemoteModel::fromMap(QJsonDocument::fromJson(kShipmentRulesOrder).object());
}

// The quantity stays optional because the save check treats a missing quantity and "0"
// differently: nullopt is reported as a gap, while "0" passes. Lines built here share part code
// VX-1 and order line op-1, so tests must tell them apart by key.
std::shared_ptr<OrderMatrixPOShipmentProductDataEntity>
shipmentRulesLine(std::optional<QString> qty, QStringList serials, QString price = QStringLiteral("10"))
{
    return std::make_shared<OrderMatrixPOShipmentProductDataEntity>(QStringLiteral("VX-1"), QStringLiteral("10"), price,
                                                                    QStringLiteral("op-1"), serials, std::nullopt, qty);
}

// Fills what the save check needs besides lines, so a test that wants a gap removes one thing and
// a test that wants a request adds lines. No shipment is set, which makes this the form of a new
// shipment.
OrderMatrixPOShipmentFormValues shipmentRulesForm()
{
    OrderMatrixPOShipmentFormValues form;
    form.order = shipmentRulesOrder();
    // The padding is deliberate: both the save request and the number check are expected to carry
    // "CI-9" without the spaces.
    form.shipmentNo = QStringLiteral(" CI-9 ");
    form.shipmentDate = QDate(2025, 6, 1);
    form.amId = QStringLiteral("7");
    return form;
}
} // namespace

// Qt Test finds these slots through the meta-object and pairs a slot with the one of the same name
// plus _data, so renaming one half of a pair breaks the link. The paired slot runs once for each
// row.
class TestOrderMatrixPOShipmentRules : public QObject {
    Q_OBJECT
private slots:
    void entity();
    void linesOfAnOrderAndAShipment();
    void cap_data();
    void cap();
    void serialLists();
    void checkOrder_data();
    void checkOrder();
    void requestOfAnEditedShipment();
    void unreadableNumbersCountAsZero();
    void totalsStopAndGoOutPlain_data();
    void totalsStopAndGoOutPlain();
};

void TestOrderMatrixPOShipmentRules::entity()
{
    OrderMatrixPOShipmentProductDataEntity empty(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"),
                                                 QStringLiteral("op"), {});
    OrderMatrixPOShipmentProductDataEntity serialsOnly(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"),
                                                       QStringLiteral("op"), {QStringLiteral("S")});
    OrderMatrixPOShipmentProductDataEntity quantityOnly(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"),
                                                        QStringLiteral("op"), {}, std::nullopt, QStringLiteral("1"));
    // A line counts as empty when it has neither serials nor a quantity; either one alone is
    // enough to make it non-empty.
    QVERIFY(empty.isEmpty());
    QVERIFY(!serialsOnly.isEmpty());
    QVERIFY(!quantityOnly.isEmpty());
    // The three entities share part code, price and order line, yet neighbouring keys must differ.
    // The save check reports a gap by key, so equal keys would leave it unclear which line is
    // meant.
    QVERIFY(empty.key != serialsOnly.key && serialsOnly.key != quantityOnly.key);
}

void TestOrderMatrixPOShipmentRules::linesOfAnOrderAndAShipment()
{
    const OrderMatrixOrderRemoteModel order = shipmentRulesOrder();
    const OrderMatrixPOShipmentLineList created = OrderMatrixPOShipmentLines::fromOrder(order);
    QCOMPARE(created.size(), 2); // the completed line is not offered
    QCOMPARE(created[0]->partcode, QStringLiteral("VX-1"));
    // On a new shipment the ceiling is the pending quantity, not the ordered one: op-2 was ordered
    // 5 times but has 2 pending, so its line offers 2.
    QCOMPARE(created[0]->availableQuantity, QStringLiteral("10"));
    QCOMPARE(created[1]->availableQuantity, QStringLiteral("2"));
    // Although op-2 already has units in shipment S-1, a line made from the order starts without
    // that shipment's product id, quantity or serials.
    QVERIFY(!created[1]->shipmentProductId && !created[1]->shipmentQuantity && created[1]->serialNumbers.isEmpty());

    const OrderMatrixPOShipmentLineList edited =
        OrderMatrixPOShipmentLines::fromShipment(order, order.orderShipmentList.first());
    QCOMPARE(edited.size(), 2);
    // 3 shipped + 2 still pending allows 5; a line whose order line is gone keeps its own order_qty.
    QCOMPARE(edited[0]->availableQuantity, QStringLiteral("5"));
    QCOMPARE(edited[0]->shipmentQuantity, std::optional<QString>(QStringLiteral("3")));
    // The stored text "A1; A2,A3" mixes both separators and has a space after the semicolon, so
    // the split must accept either one and trim each piece.
    QCOMPARE(edited[0]->serialNumbers, (QStringList{"A1", "A2", "A3"}));
    QCOMPARE(edited[0]->shipmentProductId, std::optional<QString>(QStringLiteral("sp-1")));
    QCOMPARE(edited[1]->availableQuantity, QStringLiteral("6"));
}

void TestOrderMatrixPOShipmentRules::cap_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("result"); // empty: the edit stands
    QTest::newRow("over") << "45"
                          << "40"
                          << "40";
    // The cap applies above the available quantity, not at it, so 40 of 40 is left as typed.
    QTest::newRow("equal") << "40"
                           << "40"
                           << "";
    // The separator must be read as grouping: "3,000" is 3000 and is cut to 2500. Reading it as 3
    // would let it through.
    QTest::newRow("pasted with separator") << "3,000"
                                           << "2500"
                                           << "2500";
    // Typing a 1 behind "2,500" leaves the comma in the wrong place. The text still has to be read
    // as 25001 and capped, not dismissed as unreadable.
    QTest::newRow("digit behind a grouped text") << "2,5001"
                                                 << "2500"
                                                 << "2500";
    QTest::newRow("unreadable available is 0") << "1"
                                               << "x"
                                               << "0";
    // An empty cell is left empty and is not turned into "0", so the user can clear it before
    // typing a new quantity.
    QTest::newRow("empty") << ""
                           << "5"
                           << "";
}

void TestOrderMatrixPOShipmentRules::cap()
{
    QFETCH(QString, typed);
    QFETCH(QString, available);
    QFETCH(QString, result);
    // An absent result is folded into an empty string to match the empty column. The comparison
    // therefore can't tell "no cap" from a cap to empty text.
    QCOMPARE(OrderMatrixPOShipmentLines::capped(typed, available).value_or(QString()), result);
}

void TestOrderMatrixPOShipmentRules::serialLists()
{
    // The quantity cell: a non-empty list grows with the quantity and loses nothing when it
    // falls; an empty list stays empty until the serial editor opens.
    auto five = shipmentRulesLine(QStringLiteral("3"), {"a", "b", "c", "d", "e"});
    // With quantity 3 and five serials, the list keeps all five. unitSerials then takes the first
    // three, so d and e are still there if the quantity rises again.
    OrderMatrixPOShipmentLines::followQuantity(*five);
    QCOMPARE(five->serialNumbers.size(), 5);
    QCOMPARE(OrderMatrixPOShipmentLines::unitSerials(*five), (QStringList{"a", "b", "c"}));
    five->shipmentQuantity = QStringLiteral("7");
    OrderMatrixPOShipmentLines::followQuantity(*five);
    // Growing from five serials to quantity 7 appends two blanks at the end; the existing entries
    // keep their positions.
    QCOMPARE(five->serialNumbers, (QStringList{"a", "b", "c", "d", "e", "", ""}));
    auto none = shipmentRulesLine(QStringLiteral("4"), {});
    OrderMatrixPOShipmentLines::followQuantity(*none);
    QVERIFY(none->serialNumbers.isEmpty());
    // Opening the editor is what gives an empty list its rows, here four blanks for quantity 4.
    // followQuantity just before left the same list empty.
    OrderMatrixPOShipmentLines::sizeForEditor(*none);
    QCOMPARE(none->serialNumbers, (QStringList{"", "", "", ""}));

    // The cell text skips blank entries and joins the rest with a bare comma, so a half-filled
    // list shows no empty places.
    QCOMPARE(OrderMatrixPOShipmentLines::serialCellText({"A1", " ", "B2"}), QStringLiteral("A1,B2"));
    // Filling with NA touches blanks alone; the serial A1 that was already entered survives.
    QCOMPARE(OrderMatrixPOShipmentLines::filledNA({"A1", "", ""}), (QStringList{"A1", "NA", "NA"}));
    QCOMPARE(OrderMatrixPOShipmentLines::serialEntry(QStringLiteral("  X91 ")), std::optional<QString>("X91"));
    // Two serials pasted as one are refused, never joined into a third.
    QCOMPARE(OrderMatrixPOShipmentLines::serialEntry(QStringLiteral("SN1,SN2")), std::nullopt);
    // The semicolon is refused like the comma because stored serial text is split on both. A
    // serial containing either would come back as two.
    QCOMPARE(OrderMatrixPOShipmentLines::serialEntry(QStringLiteral("SN1;SN2")), std::nullopt);

    // A save sends the first n serials, or "NA" when all are NA whatever their spelling.
    auto extra = shipmentRulesLine(QStringLiteral("2"), {"s1", "s2", "s3"});
    QCOMPARE(OrderMatrixPOShipmentLines::serialsToSend(*extra), (QStringList{"s1", "s2"}));
    auto na = shipmentRulesLine(QStringLiteral("3"), {"na", " NA ", "Na"});
    OrderMatrixSaveShipmentProductParamsModel sent;
    sent.serialNo = OrderMatrixPOShipmentLines::serialsToSend(*na);
    // Goes through the real JSON output because the collapse is visible there: three differently
    // spelled NA entries become one "NA", not "na, NA ,Na".
    QCOMPARE(QJsonDocument::fromJson(sent.toJsonObject().toUtf8()).object().value("serial_no").toString(),
             QStringLiteral("NA"));
}

void TestOrderMatrixPOShipmentRules::checkOrder_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("am");
    QTest::addColumn<QStringList>("firstSerials"); // the first line, quantity 2
    QTest::addColumn<bool>("secondHasQuantity");
    // The numbers are the checker's field enum cast to int: 0 is the shipment number, 1 the date,
    // 2 the AM and 3 a product line.
    QTest::addColumn<int>("field"); // -1 none
    // For gaps outside the lines this is -1, and the test then skips the key, column and part
    // code.
    QTest::addColumn<int>("line");
    // Within a line, 0 is the quantity cell and 1 the serial cell.
    QTest::addColumn<int>("column");
    QTest::newRow("blank number") << "   " << true << true << QStringList{"a", "b"} << true << 0 << -1 << 0;
    QTest::newRow("no date") << "CI" << false << true << QStringList{"a", "b"} << true << 1 << -1 << 0;
    QTest::newRow("no AM") << "CI" << true << false << QStringList{"a", "b"} << true << 2 << -1 << 0;
    QTest::newRow("serials before the next line's quantity")
        << "CI" << true << true << QStringList{} << false << 3 << 0 << 1;
    // A serial of spaces counts as missing when it falls within the first two units.
    QTest::newRow("a blank serial within the quantity")
        << "CI" << true << true << QStringList{"a", " "} << true << 3 << 0 << 1;
    QTest::newRow("fewer serials than units") << "CI" << true << true << QStringList{"a"} << true << 3 << 0 << 1;
    // The blank third serial lies beyond quantity 2 and must not stop the save, so the gap moves
    // on to the second line's quantity.
    QTest::newRow("second line without quantity")
        << "CI" << true << true << QStringList{"a", "b", ""} << false << 3 << 1 << 0;
    // A single "na" is enough for two units, in any case. NA stands for the whole line, so the
    // rule about fewer serials than units does not apply.
    QTest::newRow("all NA passes") << "CI" << true << true << QStringList{"na"} << true << -1 << -1 << 0;
}

void TestOrderMatrixPOShipmentRules::checkOrder()
{
    QFETCH(QString, number);
    QFETCH(bool, date);
    QFETCH(bool, am);
    QFETCH(QStringList, firstSerials);
    QFETCH(bool, secondHasQuantity);
    QFETCH(int, field);
    QFETCH(int, line);
    QFETCH(int, column);
    OrderMatrixPOShipmentFormValues form = shipmentRulesForm();
    form.shipmentNo = number;
    if (!date)
        form.shipmentDate.reset();
    if (!am)
        form.amId.reset();
    // The second line has "0" or no quantity. Since "all NA passes" uses "0" and expects no gap,
    // the check asks for a quantity to be present, not to be above zero.
    form.lines = {
        shipmentRulesLine(QStringLiteral("2"), firstSerials),
        shipmentRulesLine(secondHasQuantity ? std::optional<QString>(QStringLiteral("0")) : std::nullopt, {"NA"})};
    const OrderMatrixPOShipmentSaveCheck check = OrderMatrixPOShipmentSaveChecker::check(form);
    if (field < 0) {
        QVERIFY(!check.gap);
        // The gap is empty in this case, so the reads below must not be reached.
        return;
    }
    QVERIFY(check.gap);
    QCOMPARE(static_cast<int>(check.gap->field), field);
    if (line >= 0) {
        // Compares keys because both lines carry the same part code, which could not show that the
        // right one was found.
        QCOMPARE(check.gap->key, form.lines[line]->key);
        QCOMPARE(check.gap->column, column);
        QCOMPARE(check.gap->partcode, QStringLiteral("VX-1"));
    }
}

void TestOrderMatrixPOShipmentRules::requestOfAnEditedShipment()
{
    OrderMatrixPOShipmentFormValues form = shipmentRulesForm();
    // Setting the shipment turns the save into an edit: its id then goes into the request and the
    // number check. The lines must come from the same shipment for their product ids to match.
    form.shipment = form.order.orderShipmentList.first();
    form.lines = OrderMatrixPOShipmentLines::fromShipment(form.order, *form.shipment);
    form.deletedProducts = {QStringLiteral(" sp-0 ")};
    // The whole part is used for the price, 2 × 7 = 14, but the posted shipment_qty stays "2.7" as
    // typed.
    form.lines[1]->shipmentQuantity = QStringLiteral("2.7"); // counts as 2
    form.discount = QStringLiteral("10");
    // Type 0 reads the discount as a percent. What is posted is the amount it comes to, "2.6", not
    // the "10" that was entered.
    form.discountType = 0;
    form.shipping = QStringLiteral(" 20 ");
    form.vat = QStringLiteral("5");
    const OrderMatrixPOShipmentSaveCheck check = OrderMatrixPOShipmentSaveChecker::check(form);
    QVERIFY(!check.gap);
    const RequestFields fields = check.request.toMap();
    QCOMPARE(fields.value(QStringLiteral("order_id")), QStringLiteral("42"));
    QCOMPARE(fields.value(QStringLiteral("order_shipment_id")), QStringLiteral("S-1"));
    QCOMPARE(fields.value(QStringLiteral("delete_product")), QStringLiteral("sp-0"));
    // Lines 3 × 4 and 2 × 7: subtotal 26, 10 % gives 2.6, net 23.4 + 20, VAT 2.17.
    const QByteArray expected =
        R"({"order_id":"42","order_shipment_no":"CI-9","order_shipment_date":"01-06-2025","order_shipment_remark":"",)"
        R"("partner_id":"P-1","partner_type":"Distributor","customer_id":"C-7","custom_type":"Customer",)"
        R"("ex_work":"Dubai","currency":"$","discount":"2.6","order_by":"7","shipping":"20","vat":"5",)"
        R"("vat_amount":"2.17","grand_total":"45.57","order_currency":"AED","order_shipment_product_list":[)"
        R"({"order_shipment_id":"S-1","order_shipment_product_id":"sp-1","order_product_id":"op-2","part_code":"VX-2",)"
        R"("order_qty":"5","shipment_qty":"3","unit_price":"4","total_price":"12","serial_no":"A1,A2,A3"},)"
        R"({"order_shipment_id":"S-1","order_shipment_product_id":"sp-2","order_product_id":"op-gone","part_code":"VX-9",)"
        R"("order_qty":"","shipment_qty":"2.7","unit_price":"7","total_price":"14","serial_no":"NA"}]})";
    // Compares bytes, so key order and the quoting of numbers as strings are part of the
    // expectation. The date goes out day first, and "currency" comes from the form while
    // "order_currency" comes from the order. The line whose order line is gone posts an empty
    // order_qty, though its ceiling was 6.
    QCOMPARE(fields.value(QStringLiteral("post_data")).toUtf8(), expected);

    const OrderMatrixValidateOrderAndShipmentNumberParamsModel number =
        OrderMatrixPOShipmentSaveChecker::numberCheck(form);
    const RequestFields check2 = number.toMap();
    QCOMPARE(check2.value(QStringLiteral("order_type")), QStringLiteral("Shipment"));
    QCOMPARE(check2.value(QStringLiteral("order_no")), QStringLiteral("CI-9"));
    QCOMPARE(check2.value(QStringLiteral("partner_id")), QStringLiteral("P-1"));
    QCOMPARE(check2.value(QStringLiteral("order_shipment_id")), QStringLiteral("S-1"));
    // The number check identifies the document by type, number, partner and shipment; the order id
    // must stay out of it.
    QVERIFY(!check2.contains(QStringLiteral("order_id")));
}

void TestOrderMatrixPOShipmentRules::unreadableNumbersCountAsZero()
{
    OrderMatrixPOShipmentFormValues form = shipmentRulesForm();
    // "NaN" and "inf" must count as 0 before they reach the sum, or one such line would spoil the
    // grand total. The sum is 0 + 0 + 3 × 10.5 = 31.5. The "inf" quantity still counts as filled
    // in, so no gap is raised.
    form.lines = {shipmentRulesLine(QStringLiteral("3"), {"NA"}, QStringLiteral("NaN")),
                  shipmentRulesLine(QStringLiteral("inf"), {"NA"}, QStringLiteral("2")),
                  shipmentRulesLine(QStringLiteral("3"), {"NA"}, QStringLiteral("10.5"))};
    const OrderMatrixPOShipmentSaveCheck check = OrderMatrixPOShipmentSaveChecker::check(form);
    QVERIFY(!check.gap);
    const auto &lines = check.request.orderShipmentProductList;
    QCOMPARE(lines[0].totalPrice, QStringLiteral("0"));
    QCOMPARE(lines[1].totalPrice, QStringLiteral("0"));
    QCOMPARE(lines[2].totalPrice, QStringLiteral("31.5"));
    QCOMPARE(check.request.grandTotal, QStringLiteral("31.5"));
    // For a new shipment with nothing deleted, both keys must be absent from the request, not
    // present with empty values.
    QVERIFY(!check.request.toMap().contains(QStringLiteral("order_shipment_id")));
    QVERIFY(!check.request.toMap().contains(QStringLiteral("delete_product")));
}

void TestOrderMatrixPOShipmentRules::totalsStopAndGoOutPlain_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<int>("discountType");
    QTest::addColumn<QString>("shipping");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("currencyText");
    QTest::addColumn<int>("field");    // -1 none
    QTest::addColumn<QString>("sent"); // discount|shipping|vat|currency as posted
    // The line is 3 × 1,000 = 3,000.
    QTest::newRow("grouped figures go out plain") << "1,500" << 1 << "1,500"
                                                  << "5"
                                                  << "" << -1 << "1500|1500|5|$";
    // 150 percent of 3,000 would also push the total below 0, yet the gap must name the discount,
    // which is the field the user has to correct.
    QTest::newRow("a percent over 100") << "150" << 0 << ""
                                        << ""
                                        << "" << int(OrderMatrixPOShipmentSaveField::discount) << "";
    // As an amount the discount may exceed 100, so it is the result, 3,000 − 5,000 = −2,000, that
    // stops the save.
    QTest::newRow("a grand total below 0") << "5,000" << 1 << ""
                                           << ""
                                           << "" << int(OrderMatrixPOShipmentSaveField::grandTotal) << "";
    // "ten" is posted as empty text and does not block the save. The space in the expected text is
    // removed before comparing.
    QTest::newRow("an unreadable figure is not sent") << "" << 1 << "ten"
                                                      << ""
                                                      << "" << -1 << "||| $";
    QTest::newRow("a currency the tabs do not name") << "" << 1 << ""
                                                     << ""
                                                     << "EUR" << -1 << "|||EUR";
}

void TestOrderMatrixPOShipmentRules::totalsStopAndGoOutPlain()
{
    QFETCH(QString, discount);
    QFETCH(int, discountType);
    QFETCH(QString, shipping);
    QFETCH(QString, vat);
    QFETCH(QString, currencyText);
    QFETCH(int, field);
    QFETCH(QString, sent);
    OrderMatrixPOShipmentFormValues form = shipmentRulesForm();
    form.lines = {shipmentRulesLine(QStringLiteral("3"), {"NA"}, QStringLiteral("1000"))};
    form.discount = discount;
    form.discountType = discountType;
    form.shipping = shipping;
    form.vat = vat;
    // An empty column keeps the form's own default, which the other rows expect to be posted as
    // "$".
    if (!currencyText.isEmpty())
        form.currencyText = currencyText;
    const OrderMatrixPOShipmentSaveCheck check = OrderMatrixPOShipmentSaveChecker::check(form);
    if (field >= 0) {
        QVERIFY(check.gap);
        QCOMPARE(static_cast<int>(check.gap->field), field);
        return;
    }
    QVERIFY(!check.gap);
    // post_data is JSON held as text inside the request map, so it has to be parsed a second time
    // to reach single fields.
    const QJsonObject post =
        QJsonDocument::fromJson(check.request.toMap().value(QStringLiteral("post_data")).toUtf8()).object();
    QCOMPARE(QStringList({post.value("discount").toString(), post.value("shipping").toString(),
                          post.value("vat").toString(), post.value("currency").toString()})
                 .join(QLatin1Char('|')),
             QString(sent).remove(QLatin1Char(' ')));
}

// Uses the main without a GUI application, as these rules need no window. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOrderMatrixPOShipmentRules)
#include "test_order_matrix_po_shipment_rules.moc"
