/*
 * Drives the order matrix's shipment editor in a test window against a loopback HTTP server,
 * checking both what the form shows and the exact fields it posts. Before a test runs, the canned
 * replies, the log of requests and the list of close results are reset, and a test shapes the
 * server by assigning reply members before it acts. Editors are opened through small helpers,
 * filled by typed keys or by writing to the form's state, then saved through a detached task.
 * Saving goes from the form's own checks to a confirmation dialog, then to the number check, then
 * to the save request. Results arrive through the event loop, so most outcomes are awaited with
 * the QTRY macros.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "form_data.h"
#include "functions/order_matrix/order_matrix_po_shipment_lines.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "order_matrix_editor_test_scope.h"
#include "widgets/shared/order/order_matrix_openers.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_shipment_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_editor.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_serial_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_product_shipment_quantity_widget.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_tab_controller.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace {
using OrderMatrixEditorTests::formField;
using OrderMatrixEditorTests::visibleConfirmation;

// An order with an open line (40 pending), a partly shipped one (2 pending), a completed one and
// a large open one (2,500 pending), and one shipment of the partial line and of a line gone.
const QByteArray kShipmentOrder = R"({"order_detail":{"order_id":"21","order_no":"PO-21","order_date":"2025-05-03",
    "partner_id":"P-9","partner_type":"Distributor","customer_id":"C-7","custom_type":"Customer","ex_work":"India",
    "currency":"AED","order_by":"9","grand_total":"0","billing_address":" 5 Dock Road, Dubai ","company_name":"Acme Trading",
    "country":"India","email_to":"buyer@acme.io","created_at":"2025-05-03 10:00:00"},
    "am":{"name":"Omar Khan"},
    "order_product_list":[
      {"order_product_id":"op-1","part_code":"VX-1","order_qty":"40","pending_qty":"40","unit_price":"10.5","product_status":"Open"},
      {"order_product_id":"op-2","part_code":"VX-2","order_qty":"5","pending_qty":"2","unit_price":"4","product_status":"Partial"},
      {"order_product_id":"op-3","part_code":"VX-3","order_qty":"4","pending_qty":"0","unit_price":"1","product_status":"Completed"},
      {"order_product_id":"op-4","part_code":"VX-4","order_qty":"2500","pending_qty":"2500","unit_price":"2","product_status":"Open"}],
    "order_shipment_list":[{"order_shipment_id":"S-1",
      "order_shipment_detail":{"order_shipment_id":"S-1","order_shipment_no":"CI-1","order_shipment_date":"2025-05-09",
        "order_shipment_remark":"first","order_by":"7","vat":"5","discount":"1","shipping_price":"2","vat_amount":"0.6",
        "grand_total":"13.6"},
      "order_shipment_product_list":[
        {"order_shipment_product_id":"sp-1","order_product_id":"op-2","part_code":"VX-2","shipment_qty":"3","unit_price":"4",
         "order_qty":"5","serial_no":"A1; A2,A3"},
        {"order_shipment_product_id":"sp-2","order_product_id":"op-gone","part_code":"VX-9","shipment_qty":"1","unit_price":"7",
         "order_qty":"6","serial_no":"NA"}]}]})";

// Joins the text of every label below the dialog, one per line. Callers test with contains, so
// they don't depend on which label holds an address, a company or a number. It has to be read
// while the dialog still exists, before a button is clicked.
QString shipmentConfirmationText(ConfirmationDialogWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

// A macro and not a function, because a failing QVERIFY2 returns from the function it stands in,
// which must be the test itself. The copy in shipmentActual evaluates the argument once and keeps
// the bytes alive while constData() is printed, so a mismatch shows the whole text that was sent.
// The do/while makes it a single statement.
#define shipmentSameText(actual, expected)                                                                             \
    do {                                                                                                               \
        const QByteArray shipmentActual = (actual);                                                                    \
        QVERIFY2(shipmentActual == (expected), shipmentActual.constData());                                            \
    } while (false)

// Parses the fixture anew on each call, so a test can change quantities and serials on the lines
// it gets without the next test seeing them.
OrderMatrixOrderRemoteModel shipmentOrder()
{
    return OrderMatrixOrderRemoteModel::fromMap(QJsonDocument::fromJson(kShipmentOrder).object());
}

// The row counts the lines in the form's own list, not those in the order. In a new shipment the
// completed op-3 is left out, so row 2 is op-4. The cell is then looked up by the line's key, and
// at() requires that the row exists.
QLineEdit *quantityInput(OrderMatrixOrderShipmentAddEditPODataWidget *form, int row)
{
    return form->linesTable()->quantityCell(form->state()->products.value().at(row)->key)->input();
}

// Goes from row to key to cell like quantityInput, but returns the cell widget itself, because
// tests need its tap, its open editor and its tooltip as well as its text.
OrderMatrixPOShipmentProductSerialWidget *serialCell(OrderMatrixOrderShipmentAddEditPODataWidget *form, int row)
{
    return form->linesTable()->serialCell(form->state()->products.value().at(row)->key);
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner ending
// in _data runs once for each row of that partner. init and cleanup surround each of those runs,
// so rows don't inherit replies or requests from one another.
class TestOrderMatrixShipmentEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newShipmentSendsWhatWasEntered();
    void editedShipmentSendsItsLinesAndRemovals();
    void stopsShowTheirMessage_data();
    void stopsShowTheirMessage();
    void serverAnswers_data();
    void serverAnswers();
    void quantityCellCapsAndGroups();
    void serialCellAndEditor();
    void loadingFailureAndClosePaths();
    void orderWithNothingToShip();
    void menuOpenerLoadsTheOrder();
    void orderMenuEditsItsShipments_data();
    void orderMenuEditsItsShipments();
    void screenshots();

private:
    // Replaces any onDone in the parameters with one that records into m_done, so a test that
    // needs its own callback can't go through this helper.
    OrderMatrixAddEditPOShipmentWidget *openEditor(OrderMatrixAddEditPOShipmentWidget::Params params);
    OrderMatrixOrderShipmentAddEditPODataWidget *openNew();
    void confirm();
    // Returns a request with an empty path when nothing matching was sent, which is how the tests
    // check that a call was not made.
    [[nodiscard]] LoopbackRequest lastRequest(const QString &pathEnd) const;

    // Declared before the scope and so destroyed after it, since members go in reverse order.
    LoopbackHttpServer m_server;
    OrderMatrixEditorTestScope m_scope;
    // One entry per editor that has closed, in order: true after a save, false when it was closed
    // or discarded. An empty list means that the editor is still open.
    QList<bool> m_done;
    QByteArray m_numberReply;
    QByteArray m_saveReply;
    // Makes the order details endpoint answer with status 500 and the message "down". It wins over
    // m_detailsReply.
    bool m_detailsFail = false;
    // Empty stands for the shared fixture, so a test sets this only when it needs a changed order.
    QByteArray m_detailsReply;
};

// The handlers capture this and read the reply members when a request comes in, not when they are
// registered. That lets a test change an answer at any time, even between a failed load and its
// retry, without registering the handler again.
void TestOrderMatrixShipmentEditor::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.handle(QStringLiteral("/api/order-matix-validate-order-and-shipment-no"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_numberReply); });
    m_server.handle(QStringLiteral("/api/order-matrix-save-shipment"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_saveReply); });
    m_server.handle(QStringLiteral("/api/order-matrix-order-details"), [this](const LoopbackRequest &) {
        if (m_detailsFail)
            return LoopbackResponse::json(R"({"message":"down"})", 500);
        return LoopbackResponse::json(m_detailsReply.isEmpty() ? kShipmentOrder : m_detailsReply);
    });
    // Requests that these tests don't script, such as the reloads after a save, still get a plain
    // success.
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
}

// Clearing the requests matters as much as resetting the replies: several tests check that no
// number check or save was sent, and a request left from an earlier row would make those checks
// fail. The default replies accept the number and the save, so a test only states what differs.
void TestOrderMatrixShipmentEditor::init()
{
    QVERIFY(m_scope.open());
    m_server.clearRequests();
    m_done.clear();
    m_numberReply = R"({"status":"1","valid":true})";
    m_saveReply = R"({"status":"1","message":"saved"})";
    m_detailsFail = false;
    m_detailsReply.clear();
}

void TestOrderMatrixShipmentEditor::cleanup()
{
    m_scope.close();
}

// Takes the parameters by value, so a caller can set up one set and open several editors from it,
// as the loading test does.
OrderMatrixAddEditPOShipmentWidget *
TestOrderMatrixShipmentEditor::openEditor(OrderMatrixAddEditPOShipmentWidget::Params params)
{
    params.onDone = [this](bool saved) { m_done.append(saved); };
    return OrderMatrixAddEditPOShipmentWidget::open(m_scope.window(), std::move(params));
}

// With the order handed over there is nothing to load, so the form exists as soon as the editor is
// open and can be returned without waiting. An editor opened by id has to be awaited with
// QTRY_VERIFY on form() instead.
OrderMatrixOrderShipmentAddEditPODataWidget *TestOrderMatrixShipmentEditor::openNew()
{
    OrderMatrixAddEditPOShipmentWidget::Params params;
    params.order = shipmentOrder();
    return openEditor(std::move(params))->form();
}

// The dialog is opened by a running task, so it may not be there yet when this is called.
// visibleConfirmation() is asked again for the click, as the wait keeps no pointer.
void TestOrderMatrixShipmentEditor::confirm()
{
    QTRY_VERIFY(visibleConfirmation());
    visibleConfirmation()->confirmButton()->click();
}

LoopbackRequest TestOrderMatrixShipmentEditor::lastRequest(const QString &pathEnd) const
{
    return OrderMatrixEditorTests::lastRequestTo(m_server, pathEnd);
}

// Follows a new shipment from typed input to the posted fields. The input is deliberately untidy,
// with padded text and NA in two spellings, so that the final comparison also covers the tidying
// done on the way.
void TestOrderMatrixShipmentEditor::newShipmentSendsWhatWasEntered()
{
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openNew();
    QVERIFY(form);
    QVERIFY(lastRequest(QStringLiteral("order-details")).path.isEmpty()); // a given order is not fetched
    QCOMPARE(form->title()->text(), QStringLiteral("Add Shipment"));
    QCOMPARE(form->saveButton()->text(), QStringLiteral("Place Shipment"));
    // The completed line is not offered; the others allow their pending quantities.
    const OrderMatrixPOShipmentLineList lines = form->state()->products.value();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(form->linesTable()->availableText(lines[0]->key), QStringLiteral("40"));
    QCOMPARE(form->linesTable()->availableText(lines[1]->key), QStringLiteral("2"));
    // The order's AM is not in the AM list: its own name shows.
    QCOMPARE(form->amText()->text(), QStringLiteral("Omar Khan"));
    QCOMPARE(form->currencyTabs()->index(), 1); // the order's AED
    QCOMPARE(form->exworksTabs()->index(), 2);

    // The blanks around the number and the remark must be gone from what is sent: the number check
    // expects CI-77 and the saved text "by sea". The date is sent day first, so 2 June 2025
    // becomes 02-06-2025.
    form->shipmentNumber()->setText(QStringLiteral(" CI-77 "));
    form->setShipmentDate(QDate(2025, 6, 2));
    form->remarks()->setText(QStringLiteral(" by sea "));
    form->vat()->setText(QStringLiteral("5"));
    form->shipping()->setText(QStringLiteral("10"));
    form->discount()->setText(QStringLiteral("4"));
    // Typed rather than set, so that the cell's own input handling runs and stores the quantity in
    // the line. The serial editor needs that quantity to know how many units to list.
    QTest::keyClicks(quantityInput(form, 0), QStringLiteral("2"));
    QTest::keyClicks(quantityInput(form, 1), QStringLiteral("2"));
    QTest::keyClicks(quantityInput(form, 2), QStringLiteral("1"));
    // The first line ships with two serials, the second all NA, the third with one serial.
    serialCell(form, 0)->tap();
    // The editor takes its two units from the quantity just typed. The serials are then put
    // straight into the line, and Update closes the editor, after which the cell shows them joined
    // with a comma.
    OrderMatrixPoShipmentProductSerialEditor *editor = serialCell(form, 0)->openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->unitCount(), 2);
    lines[0]->serialNumbers = {QStringLiteral("S-1"), QStringLiteral("S-2")};
    editor->updateButton()->click();
    QTRY_VERIFY(!serialCell(form, 0)->openEditor());
    QCOMPARE(serialCell(form, 0)->input()->text(), QStringLiteral("S-1,S-2"));
    // Two entries that both mean NA, whatever their case or padding, are sent as a single "NA" and
    // not as "na, NA ". They still count as two serials, which the quantity of 2 requires.
    lines[1]->serialNumbers = {QStringLiteral("na"), QStringLiteral(" NA ")};
    lines[2]->serialNumbers = {QStringLiteral("Z-9")};

    // Created before the save starts, so that the success message can't come before the recorder
    // is listening.
    NotificationRecorder notes;
    launchDetached(form->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    QTRY_VERIFY(visibleConfirmation());
    // Collected before the click, since confirming closes the dialog. The address is checked
    // without the blanks that surround it in the fixture.
    const QString shown = shipmentConfirmationText(visibleConfirmation());
    QVERIFY2(shown.contains(QStringLiteral("5 Dock Road, Dubai")) && shown.contains(QStringLiteral("Acme Trading"))
                 && shown.contains(QStringLiteral("CI-77")),
             qPrintable(shown));
    QCOMPARE(visibleConfirmation()->confirmButton()->text(), QStringLiteral("Place Shipment"));
    confirm();
    QTRY_COMPARE(m_done, QList<bool>{true});
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Shipment Placed Successfully"));

    // A new shipment has no id yet, so the number check goes out without one; formField reports a
    // field that is not in the request as "<absent>". The edit test below expects the id in the
    // same request.
    const LoopbackRequest check = lastRequest(QStringLiteral("validate-order-and-shipment-no"));
    QCOMPARE(formField(check, "order_type"), QStringLiteral("Shipment"));
    QCOMPARE(formField(check, "order_no"), QStringLiteral("CI-77"));
    QCOMPARE(formField(check, "partner_id"), QStringLiteral("P-9"));
    QCOMPARE(formField(check, "order_id"), QStringLiteral("<absent>"));
    QCOMPARE(formField(check, "order_shipment_id"), QStringLiteral("<absent>"));
    const LoopbackRequest save = lastRequest(QStringLiteral("save-shipment"));
    QCOMPARE(formField(save, "order_id"), QStringLiteral("21"));
    QCOMPARE(formField(save, "order_shipment_id"), QStringLiteral("<absent>"));
    QCOMPARE(formField(save, "delete_product"), QStringLiteral("<absent>"));
    // 2 × 10.5 + 2 × 4 + 1 × 2 = 31, less 4, plus 10 shipping: 37, VAT 1.85.
    shipmentSameText(
        formField(save, "post_data").toUtf8(),
        QByteArray(
            R"({"order_id":"21","order_shipment_no":"CI-77","order_shipment_date":"02-06-2025",)"
            R"("order_shipment_remark":"by sea","partner_id":"P-9","partner_type":"Distributor","customer_id":"C-7",)"
            R"("custom_type":"Customer","ex_work":"India","currency":"AED","discount":"4","order_by":"9",)"
            R"("shipping":"10","vat":"5","vat_amount":"1.85","grand_total":"38.85","order_currency":"AED",)"
            R"("order_shipment_product_list":[)"
            R"({"order_product_id":"op-1","part_code":"VX-1","order_qty":"40","shipment_qty":"2","unit_price":"10.5",)"
            R"("total_price":"21","serial_no":"S-1,S-2"},)"
            R"({"order_product_id":"op-2","part_code":"VX-2","order_qty":"5","shipment_qty":"2","unit_price":"4",)"
            R"("total_price":"8","serial_no":"NA"},)"
            R"({"order_product_id":"op-4","part_code":"VX-4","order_qty":"2500","shipment_qty":"1","unit_price":"2",)"
            R"("total_price":"2","serial_no":"Z-9"}]})"));
    // The order matrix reloads and the customer's analysis is asked for again.
    QVERIFY(!OrderMatrixController::instance().allOrdersData());
    QVERIFY(OrdersAnalysisController::instance().customerOrdersAnalysis().has_value());
    // The analysis request follows the save on its own, so it is awaited, while the two checks
    // before it can be made at once.
    QTRY_COMPARE(formField(lastRequest(QStringLiteral("customer-orders-analysis")), "customer_id"),
                 QStringLiteral("C-7"));
}

// Edits the fixture's shipment, removes one of its two lines and checks that the removal travels
// apart from the lines that stay. Several values missing from the shipment show which fall back to
// the order and which to a default.
void TestOrderMatrixShipmentEditor::editedShipmentSendsItsLinesAndRemovals()
{
    OrderMatrixAddEditPOShipmentWidget::Params params;
    params.order = shipmentOrder();
    // The order has to be set first, as the shipment is taken out of it.
    params.shipment = params.order->orderShipmentList.first();
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openEditor(std::move(params))->form();
    QCOMPARE(form->title()->text(), QStringLiteral("Edit Shipment"));
    QCOMPARE(form->saveButton()->text(), QStringLiteral("Update Shipment"));
    QCOMPARE(form->shipmentNumber()->text(), QStringLiteral("CI-1"));
    QCOMPARE(form->remarks()->text(), QStringLiteral("first"));
    QCOMPARE(form->shipmentDate(), std::optional<QDate>(QDate(2025, 5, 9)));
    QCOMPARE(form->amText()->text(), QStringLiteral("Ann")); // the shipment's AM, from the AM list
    QCOMPARE(form->currencyTabs()->index(), 1);              // no currency of its own: the order's
    // An edited form lists the shipment's own products, not the open lines of the order, hence two
    // rows where a new shipment has three. The second row points to an order line that no longer
    // exists, so it has no pending quantity to add and its limit comes from itself.
    const OrderMatrixPOShipmentLineList lines = form->state()->products.value();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(form->linesTable()->availableText(lines[0]->key), QStringLiteral("5")); // 3 shipped + 2 pending
    QCOMPARE(form->linesTable()->availableText(lines[1]->key), QStringLiteral("6")); // its own order_qty
    QCOMPARE(quantityInput(form, 0)->text(), QStringLiteral("3"));
    // The fixture stores "A1; A2,A3". Both separators split it and the blank goes, so the cell
    // shows three serials joined with plain commas.
    QCOMPARE(serialCell(form, 0)->input()->text(), QStringLiteral("A1,A2,A3"));

    // Lines are chosen by key, but what is remembered for the server is the shipment product id,
    // here sp-2. The choice goes back to no value afterwards, so the same keys can't be applied a
    // second time.
    form->state()->selectedRemoveProducts = QList<quint64>{lines[1]->key};
    form->removeChosenLines();
    QCOMPARE(form->deletedProducts(), QStringList{"sp-2"});
    QVERIFY(!form->state()->selectedRemoveProducts.value());

    launchDetached(form->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    QTRY_VERIFY(visibleConfirmation());
    // The shipment has no billing address of its own.
    QVERIFY(shipmentConfirmationText(visibleConfirmation()).contains(QStringLiteral("N/A")));
    QCOMPARE(visibleConfirmation()->confirmButton()->text(), QStringLiteral("Update Shipment"));
    NotificationRecorder notes;
    confirm();
    QTRY_COMPARE(m_done, QList<bool>{true});
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Shipment Updated Successfully"));
    QCOMPARE(formField(lastRequest(QStringLiteral("validate-order-and-shipment-no")), "order_shipment_id"),
             QStringLiteral("S-1"));
    // The amounts are worked out again from the remaining line: 3 × 4 = 12, less 1, plus 2 is 13,
    // and 5 % of that is 0.65, giving 13.65. The shipment's stored 0.6 and 13.6 must not be
    // echoed. The removed line appears only as delete_product.
    const LoopbackRequest save = lastRequest(QStringLiteral("save-shipment"));
    QCOMPARE(formField(save, "order_shipment_id"), QStringLiteral("S-1"));
    QCOMPARE(formField(save, "delete_product"), QStringLiteral("sp-2"));
    // The amount discount and the totals are those of the one line left: 12 - 1 + 2, VAT 5 %;
    // a shipment without ex-works of its own goes from Dubai.
    shipmentSameText(
        formField(save, "post_data").toUtf8(),
        QByteArray(
            R"({"order_id":"21","order_shipment_no":"CI-1","order_shipment_date":"09-05-2025",)"
            R"("order_shipment_remark":"first","partner_id":"P-9","partner_type":"Distributor","customer_id":"C-7",)"
            R"("custom_type":"Customer","ex_work":"Dubai","currency":"AED","discount":"1","order_by":"7",)"
            R"("shipping":"2","vat":"5","vat_amount":"0.65","grand_total":"13.65","order_currency":"AED",)"
            R"("order_shipment_product_list":[{"order_shipment_id":"S-1","order_shipment_product_id":"sp-1",)"
            R"("order_product_id":"op-2","part_code":"VX-2","order_qty":"5","shipment_qty":"3","unit_price":"4",)"
            R"("total_price":"12","serial_no":"A1,A2,A3"}]})"));
}

// The field is kept as an int and cast back in the test, so the enum needs no meta type for the
// data table. It is compared only in rows where cell is -1; the other rows look at a cell of the
// first line, 0 for the quantity and 1 for the serials.
void TestOrderMatrixShipmentEditor::stopsShowTheirMessage_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("cell"); // the line cell that glows, -1 none
    QTest::newRow("number of blanks") << "number"
                                      << "Please enter a valid Shipment Number"
                                      << int(OrderMatrixPOShipmentSaveField::shipmentNo) << -1;
    QTest::newRow("no date") << "date"
                             << "Please choose the Shipment Date" << int(OrderMatrixPOShipmentSaveField::shipmentDate)
                             << -1;
    QTest::newRow("no AM") << "am"
                           << "Please Select AM for the Shipment" << int(OrderMatrixPOShipmentSaveField::am) << -1;
    // The first line has a quantity of 2 but no serials, and the second has no quantity. The
    // message must name VX-1, which shows that a line is checked completely before the next one is
    // looked at.
    QTest::newRow("serials of the first line before the quantity of the second")
        << "serials"
        << "Please provide the valid Serial Numbers.\nProduct: \"VX-1\"" << int(OrderMatrixPOShipmentSaveField::lines)
        << 1;
    // The list has two entries for two units, but one of them is a blank. Blanks don't count as
    // serials, so the line is one short.
    QTest::newRow("fewer serials than units") << "short"
                                              << "Please provide the valid Serial Numbers.\nProduct: \"VX-1\""
                                              << int(OrderMatrixPOShipmentSaveField::lines) << 1;
    QTest::newRow("no quantity") << "quantity"
                                 << "Please provide the valid Shipment Quantity.\nProduct: \"VX-1\""
                                 << int(OrderMatrixPOShipmentSaveField::lines) << 0;
}

// Each row spoils one thing in an otherwise complete form. The second line never gets a quantity,
// so it would stop the save in every row if the checks reached it. The rows for number, date and
// AM thus also prove that those fields are checked before the lines.
void TestOrderMatrixShipmentEditor::stopsShowTheirMessage()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(int, field);
    QFETCH(int, cell);
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openNew();
    form->shipmentNumber()->setText(change == QLatin1String("number") ? QStringLiteral("   ") : QStringLiteral("CI-5"));
    if (change != QLatin1String("date"))
        form->setShipmentDate(QDate(2025, 6, 1));
    if (change == QLatin1String("am"))
        form->setAm(std::nullopt);
    const OrderMatrixPOShipmentLineList lines = form->state()->products.value();
    lines[0]->shipmentQuantity =
        change == QLatin1String("quantity") ? std::nullopt : std::optional<QString>(QStringLiteral("2"));
    lines[0]->serialNumbers = change == QLatin1String("serials") ? QStringList{}
                              : change == QLatin1String("short")
                                  ? QStringList{QStringLiteral("S-1"), QStringLiteral(" ")}
                                  : QStringList{QStringLiteral("S-1"), QStringLiteral("S-2")};
    // Replaces the list with the first two lines and drops the large one. The line objects stay
    // the same, so the keys used below still find their cells.
    form->state()->products = OrderMatrixPOShipmentLineList{lines[0], lines[1]}; // the second has no quantity
    NotificationRecorder notes;
    launchDetached(form->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    QTRY_COMPARE(notes.lastBody(NotificationType::error), message);
    if (cell < 0)
        QVERIFY(form->isFieldGlowing(static_cast<OrderMatrixPOShipmentSaveField>(field)));
    else
        QVERIFY(form->linesTable()->isGlowing(lines[0]->key, cell));
    QVERIFY(!form->linesTable()->isGlowing(lines[1]->key, 0));
    // The form's own checks come before anything else: with one of them failing, the user is not
    // asked to confirm and the server is not asked about the number.
    QVERIFY(!visibleConfirmation());
    QVERIFY(lastRequest(QStringLiteral("validate-order-and-shipment-no")).path.isEmpty());
    QCOMPARE(form->state()->products.value().size(), 2); // entries stay
}

// The first row stops at the number check, so its save reply is never used. In the others the save
// itself fails, once with a message from the server, which is shown as it is, and once with an
// array where an object is expected, which gives the general message.
void TestOrderMatrixShipmentEditor::serverAnswers_data()
{
    QTest::addColumn<QByteArray>("numberReply");
    QTest::addColumn<QByteArray>("saveReply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("saveSent");
    QTest::newRow("number taken") << QByteArray(R"({"status":"1","valid":false})") << QByteArray(R"({"status":"1"})")
                                  << "Shipment Number already exists" << false;
    QTest::newRow("refused") << QByteArray(R"({"status":"1","valid":true})")
                             << QByteArray(R"({"status":"0","message":"The order is locked"})") << "The order is locked"
                             << true;
    QTest::newRow("a reply of another shape")
        << QByteArray(R"({"status":"1","valid":true})") << QByteArray(R"(["odd"])") << "Something went wrong" << true;
}

// After any refusal the editor must stay open with its entries, ready for another try.
void TestOrderMatrixShipmentEditor::serverAnswers()
{
    QFETCH(QByteArray, numberReply);
    QFETCH(QByteArray, saveReply);
    QFETCH(QString, message);
    QFETCH(bool, saveSent);
    m_numberReply = numberReply;
    m_saveReply = saveReply;
    OrderMatrixAddEditPOShipmentWidget::Params params;
    params.order = shipmentOrder();
    params.shipment = params.order->orderShipmentList.first();
    // Guarded pointers, so that an editor which wrongly closed and deleted itself shows up as null
    // in the checks below and not as a dangling pointer.
    QPointer<OrderMatrixAddEditPOShipmentWidget> editor = openEditor(std::move(params));
    QPointer<OrderMatrixOrderShipmentAddEditPODataWidget> form = editor->form();
    NotificationRecorder notes;
    launchDetached(form->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    // Needed in all rows, also for the number that is taken: the dialog comes before the server's
    // answer to the number check is acted on.
    confirm();
    QTRY_COMPARE(notes.lastBody(NotificationType::error), message);
    QVERIFY(form);
    QVERIFY(!editor->isBusy());
    QVERIFY(m_done.isEmpty());
    // saveSent decides two checks. When the number is taken, no save is sent and the number field
    // glows; when the save fails, a save was sent and the number field stays plain, as the number
    // was not the cause.
    QCOMPARE(lastRequest(QStringLiteral("save-shipment")).path.isEmpty(), !saveSent);
    QCOMPARE(form->isFieldGlowing(OrderMatrixPOShipmentSaveField::shipmentNo), !saveSent);
    // Every entry and serial is still there.
    QCOMPARE(form->shipmentNumber()->text(), QStringLiteral("CI-1"));
    QCOMPARE(form->state()->products.value().first()->serialNumbers, (QStringList{"A1", "A2", "A3"}));
}

// Covers the quantity cell's limit and grouping, the amounts that follow from it and what leaving
// the cell does to the serials. The steps build on one another: the 2,500 typed for the last line
// is still part of the grand total at the end.
void TestOrderMatrixShipmentEditor::quantityCellCapsAndGroups()
{
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openNew();
    const OrderMatrixPOShipmentLineList lines = form->state()->products.value();
    QLineEdit *forty = quantityInput(form, 0);
    // Keys arrive one at a time, so the cell first holds 4, which is fine. The 5 would make it 45,
    // above the 40 pending, and the value is set to 40.
    QTest::keyClicks(forty, QStringLiteral("45"));
    QCOMPARE(forty->text(), QStringLiteral("40"));
    QCOMPARE(lines[0]->shipmentQuantity, std::optional<QString>(QStringLiteral("40")));
    QLineEdit *large = quantityInput(form, 2);
    // The letter is dropped and the digits make 2500, exactly the pending quantity, so it passes
    // uncapped. Only the display gets the grouping comma; the stored text is what is later sent
    // and calculated with.
    QTest::keyClicks(large, QStringLiteral("2a500"));
    QCOMPARE(large->text(), QStringLiteral("2,500"));
    QCOMPARE(lines[2]->shipmentQuantity, std::optional<QString>(QStringLiteral("2500"))); // never a comma
    // Moves the cursor behind the last digit without selecting, so the next key is added to the
    // number. That would make 25001, and the cell stays at 2,500.
    large->end(false);
    QTest::keyClicks(large, QStringLiteral("1"));
    QCOMPARE(large->text(), QStringLiteral("2,500"));
    large->clear();
    // Pasting puts the whole text in at once and brings its own comma. It must be read as 3000 and
    // then limited like typed digits.
    QGuiApplication::clipboard()->setText(QStringLiteral("3,000"));
    large->paste();
    QCOMPARE(large->text(), QStringLiteral("2,500"));
    // The line total follows the quantity; a zero total is muted with two decimals, no AED sign.
    QCOMPARE(form->linesTable()->totalText(lines[2]->key), QStringLiteral("5,000"));
    QCOMPARE(form->linesTable()->totalText(lines[1]->key), QStringLiteral("0.00"));
    QVERIFY(form->linesTable()->totalMuted(lines[1]->key));
    // The currency is set on the state directly, and the price text follows without another call
    // on the table.
    form->state()->selectedCurrency = OrderMatrixPOCurrencyEnum::usd;
    QCOMPARE(form->linesTable()->priceText(lines[0]->key), QStringLiteral("$10.5"));

    // Leaving the field grows a serial list to the quantity and keeps serials beyond it.
    lines[0]->serialNumbers = {"a", "b", "c", "d", "e"};
    // Selecting everything makes the 3 replace the 40 instead of being added to it. Moving the
    // focus to the other cell is what starts the adjustment of the serials. The five serials stay
    // stored, while the cell shows only the first three, matching the quantity.
    forty->setFocus();
    forty->selectAll();
    QTest::keyClicks(forty, QStringLiteral("3"));
    large->setFocus();
    QTRY_VERIFY(!forty->hasFocus());
    QCOMPARE(lines[0]->serialNumbers.size(), 5);
    QCOMPARE(serialCell(form, 0)->input()->text(), QStringLiteral("a,b,c"));
    // Going back up to 7 shows why the extra serials were kept: d and e count again, and only two
    // blanks are added to the five. The large cell loses the focus on this step too, yet its line
    // starts without serials and gets no 2,500 blanks.
    forty->setFocus();
    forty->selectAll();
    QTest::keyClicks(forty, QStringLiteral("7"));
    large->setFocus();
    QTRY_COMPARE(lines[0]->serialNumbers, (QStringList{"a", "b", "c", "d", "e", "", ""}));
    // A line without serials keeps none.
    QVERIFY(lines[2]->serialNumbers.isEmpty());

    // The totals block sums the shipment quantities: 7 × 10.5 + 2,500 × 2.
    QTRY_COMPARE(form->grandTotal()->text(), QStringLiteral("5073.5"));
}

// Walks through the serial editor on one line: refused without a quantity, filled, cleared, typed
// into and closed. The line's list always has one entry per unit while the editor is open, so
// entries are blanked and not taken out.
void TestOrderMatrixShipmentEditor::serialCellAndEditor()
{
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openNew();
    const OrderMatrixPOShipmentLineList lines = form->state()->products.value();
    // Without a quantity nothing opens; the notification names the line.
    NotificationRecorder notes;
    serialCell(form, 1)->tap();
    QTRY_COMPARE(notes.lastBody(NotificationType::info), QStringLiteral("Product: VX-2\nEnter the Shipment Quantity"));
    QVERIFY(!serialCell(form, 1)->openEditor());
    QCOMPARE(serialCell(form, 1)->getTooltipMsg(), QStringLiteral("Enter serial here"));

    // One serial for three units: opening the editor adds two blanks to the stored list, so that
    // rows and entries match one to one.
    QTest::keyClicks(quantityInput(form, 0), QStringLiteral("3"));
    lines[0]->serialNumbers = {QStringLiteral("S1")};
    serialCell(form, 0)->tap();
    OrderMatrixPoShipmentProductSerialEditor *editor = serialCell(form, 0)->openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->list()->model()->rowCount(), 3);
    QCOMPARE(lines[0]->serialNumbers, (QStringList{"S1", "", ""}));
    // Fill NA touches only blank entries, so S1 survives. Clear all does empty S1, but keeps the
    // three places.
    editor->fillNAButton()->click();
    QCOMPARE(lines[0]->serialNumbers, (QStringList{"S1", "NA", "NA"}));
    editor->clearAllButton()->click();
    QCOMPARE(lines[0]->serialNumbers, (QStringList{"", "", ""}));

    // One editor at a time: typing stores the trimmed entry at once and refuses "," and ";".
    const QModelIndex second = editor->list()->model()->index(1, 0);
    // The view creates a line edit only for the row being edited, so the row is made current,
    // editing is started and the field is then looked up until it appears.
    editor->list()->setCurrentIndex(second);
    editor->list()->edit(second);
    QLineEdit *field = nullptr;
    QTRY_VERIFY((field = editor->list()->findChild<QLineEdit *>()) != nullptr);
    // Serials are stored as one text and split at "," and ";", as the edited shipment shows. A
    // serial containing either would come back as two, so both are refused and " X,9; " is stored
    // as X9.
    QTest::keyClicks(field, QStringLiteral(" X,9; "));
    QCOMPARE(lines[0]->serialNumbers, (QStringList{"", "X9", ""}));
    field->clear(); // its clear button
    QCOMPARE(lines[0]->serialNumbers[1], QString());
    // The middle entry stays blank on purpose. The cell leaves it out and shows A1,B2, while the
    // tooltip must still account for it.
    lines[0]->serialNumbers[2] = QStringLiteral("B2");
    lines[0]->serialNumbers[0] = QStringLiteral("A1");
    // A tap outside the card closes it; the cell then shows the non-blank entries.
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!serialCell(form, 0)->openEditor());
    QCOMPARE(serialCell(form, 0)->input()->text(), QStringLiteral("A1,B2"));
    // The tooltip lists units and not serials, so it has a third number and a dash for the blank
    // one. That tells the reader which unit lacks a serial, which the joined text in the cell
    // can't.
    const QString tooltip = serialCell(form, 0)->getTooltipMsg();
    QVERIFY(tooltip.contains(QStringLiteral("<td>A1</td>")) && tooltip.contains(QStringLiteral("<td>–</td>"))
            && tooltip.contains(QStringLiteral("3.")));

    // A line of thousands of units opens at once as rows of one list.
    QTest::keyClicks(quantityInput(form, 2), QStringLiteral("2500"));
    serialCell(form, 2)->tap();
    QVERIFY(serialCell(form, 2)->openEditor());
    QCOMPARE(serialCell(form, 2)->openEditor()->list()->model()->rowCount(), 2500);
    // No row has a widget of its own; at most the one being edited has a line edit. With a field
    // per unit, this line would need 2,500 of them.
    QVERIFY(serialCell(form, 2)->openEditor()->findChildren<QLineEdit *>().size() <= 1);
    serialCell(form, 2)->openEditor()->closeButton()->click();
}

// Takes the editor through loading, form and failure view and closes it from each kind of state.
// Closing asks first when a load is running or entries have changed, and goes ahead at once for an
// unchanged form or a failed load.
void TestOrderMatrixShipmentEditor::loadingFailureAndClosePaths()
{
    // Loading by id: the placeholder, then the form; a tap outside while loading asks first.
    OrderMatrixAddEditPOShipmentWidget::Params byId;
    byId.orderId = QStringLiteral("21");
    // Guarded, because a closed editor goes away by itself while the test goes on with the next
    // one.
    QPointer<OrderMatrixAddEditPOShipmentWidget> editor = openEditor(byId);
    QVERIFY(editor->loader());
    // Comes before the first wait, while the order is still being loaded.
    editor->tapOutside();
    QTRY_VERIFY(visibleConfirmation());
    QCOMPARE(visibleConfirmation()->cancelButton()->text(), QStringLiteral("Go back"));
    QVERIFY(shipmentConfirmationText(visibleConfirmation()).contains(QStringLiteral("Discard shipment?")));
    // Going back leaves the load alone: the form arrives from the first request, and the count of
    // 1 shows that it was not asked for again.
    visibleConfirmation()->cancelButton()->click();
    QTRY_VERIFY(editor->form());
    QCOMPARE(editor->orderRequests(), 1);
    // Unchanged, the title-bar close closes at once.
    editor->form()->closeButton()->click();
    // Compared without waiting, since the result has to be reported within the click itself.
    QCOMPARE(m_done, QList<bool>{false});

    // Changed, it asks; Go back keeps the entries, Discard closes.
    editor = openEditor(byId);
    QTRY_VERIFY(editor->form());
    QTest::keyClicks(quantityInput(editor->form(), 0), QStringLiteral("4"));
    editor->form()->closeButton()->click();
    QTRY_VERIFY(visibleConfirmation());
    visibleConfirmation()->cancelButton()->click();
    QTRY_VERIFY(!visibleConfirmation());
    QCOMPARE(quantityInput(editor->form(), 0)->text(), QStringLiteral("4"));
    // The other way of closing, a tap outside, asks for changed entries as well. This time it is
    // confirmed, which adds a second false.
    editor->tapOutside();
    confirm();
    QTRY_COMPARE(m_done, (QList<bool>{false, false}));

    // A failed load shows the failure view; Retry loads again.
    m_detailsFail = true;
    editor = openEditor(byId);
    QTRY_VERIFY(editor->failureView());
    m_detailsFail = false;
    // The server is made well again before the retry. The loader must be back immediately, and the
    // editor has then sent two requests, as the count belongs to one editor and includes the
    // failed one.
    editor->retry();
    QVERIFY(editor->loader());
    QTRY_VERIFY(editor->form());
    QCOMPARE(editor->orderRequests(), 2);
    editor->form()->closeButton()->click();
    // In the failure view a tap outside closes at once.
    m_detailsFail = true;
    editor = openEditor(byId);
    QTRY_VERIFY(editor->failureView());
    editor->tapOutside();
    // One false for each of the four closings: unchanged, discarded, closed after the retry and
    // closed from the failure view.
    QCOMPARE(m_done, (QList<bool>{false, false, false, false}));
    QVERIFY(!visibleConfirmation());
}

void TestOrderMatrixShipmentEditor::orderWithNothingToShip()
{
    // Only the status of the lines is changed; op-1, for example, still has 40 pending. The form
    // must be empty all the same, so a completed line is left out whatever its pending quantity
    // says.
    QJsonObject order = QJsonDocument::fromJson(kShipmentOrder).object();
    QJsonArray products;
    for (const QJsonValue &line : order.value("order_product_list").toArray()) {
        QJsonObject done = line.toObject();
        done.insert("product_status", "Completed");
        products.append(done);
    }
    order.insert("order_product_list", products);
    OrderMatrixAddEditPOShipmentWidget::Params params;
    params.order = OrderMatrixOrderRemoteModel::fromMap(order);
    OrderMatrixOrderShipmentAddEditPODataWidget *form = openEditor(std::move(params))->form();
    QVERIFY(form->state()->products.value().isEmpty());
    QVERIFY(!form->saveButton()->isEnabled());
    QCOMPARE(form->saveTooltip(), QStringLiteral("No Products Available for Shipment"));
    // isHidden() asks whether the switch itself was hidden. Not being visible would prove less, as
    // that also holds when a parent is not shown.
    QVERIFY(form->removalSwitch()->isHidden());
}

// Opens the editor the way the menus do, through the shared openers and with ids only, so both the
// order and the shipment have to be found from the loaded details.
void TestOrderMatrixShipmentEditor::menuOpenerLoadsTheOrder()
{
    // The openers are entry points held by a shared instance, so they have to be installed before
    // editShipment is called.
    OrderMatrixAddEditPOShipmentWidget::installOpeners();
    bool saved = false;
    OrderMatrixOpeners::instance().editShipment(m_scope.window(), QStringLiteral("21"), QStringLiteral("S-1"),
                                                [&saved] { saved = true; });
    // The call hands back no editor to work with, so it is looked up among the window's children.
    // Nor does it pass through openEditor, so the save is seen through the callback and not in
    // m_done.
    OrderMatrixAddEditPOShipmentWidget *editor = m_scope.window()->findChild<OrderMatrixAddEditPOShipmentWidget *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->form());
    QVERIFY(editor->form()->isEdit());
    QCOMPARE(formField(lastRequest(QStringLiteral("order-details")), "order_id"), QStringLiteral("21"));
    launchDetached(editor->form()->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    confirm();
    QTRY_VERIFY(saved);
}

// A row with a notice expects that message and no editor; a row without one expects the editor to
// open on the shipment number in edited. The text "down" is the message of the server's 500 reply.
void TestOrderMatrixShipmentEditor::orderMenuEditsItsShipments_data()
{
    QTest::addColumn<int>("shipments");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("notice");
    QTest::newRow("one shipment: its editor at once") << 1 << false << "CI-1"
                                                      << "";
    QTest::newRow("two shipments: the one chosen") << 2 << false << "CI-2"
                                                   << "";
    QTest::newRow("no shipment") << 0 << false << ""
                                 << "No Shipments Found";
    QTest::newRow("the order fails to load") << 1 << true << ""
                                             << "down";
}

// The order menu's Edit Shipment of a shipped order opens the shipment editor on a saved shipment.
void TestOrderMatrixShipmentEditor::orderMenuEditsItsShipments()
{
    QFETCH(int, shipments);
    QFETCH(bool, fails);
    QFETCH(QString, edited);
    QFETCH(QString, notice);
    OrderMatrixAddEditPOShipmentWidget::installOpeners();
    QJsonObject reply = QJsonDocument::fromJson(kShipmentOrder).object();
    QJsonArray list = reply.value("order_shipment_list").toArray();
    if (shipments == 0)
        list = {};
    // The second shipment is a copy of the first with another number. Its id stands both on the
    // shipment and in its detail, so both are changed to keep them in agreement.
    if (shipments == 2) {
        QJsonObject second = list.first().toObject();
        second.insert("order_shipment_id", "S-2");
        QJsonObject detail = second.value("order_shipment_detail").toObject();
        detail.insert("order_shipment_id", "S-2");
        detail.insert("order_shipment_no", "CI-2");
        second.insert("order_shipment_detail", detail);
        list.append(second);
    }
    reply.insert("order_shipment_list", list);
    // Set for all rows, as an empty value would bring back the fixture with its one shipment.
    m_detailsReply = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    m_detailsFail = fails;

    // Only the id and the status are filled in. The status is what makes the menu offer the entry,
    // and the id is enough for the action to load the details, from which the shipments come.
    auto order = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
    order->orderId = QStringLiteral("21");
    order->orderStatus = OrderStatus::partial;
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    QVERIFY(OrderMatrixOrderActions::entriesFor(access, *order).contains(OrderMatrixOrderActions::Entry::editShipment));
    NotificationRecorder notes;
    // Filled only if the action has a choice to offer; the row with two shipments relies on that,
    // and the one with a single shipment goes straight to the editor.
    VDDropDownEntries offered;
    bool saved = false;
    launchDetached(OrderMatrixOrderActions::editShipment(
                       m_scope.window(), order, [&offered](VDDropDownEntries entries) { offered = entries; },
                       [&saved] { saved = true; }),
                   QStringLiteral("test"), QStringLiteral("edit shipment"));
    if (!notice.isEmpty()) {
        // Other notices (a panel's refresh after an earlier row's save) may come too: the one told is there.
        const auto told = [&notes, &notice] {
            const QList<NotificationModel> &seen = notes.seen();
            return std::any_of(seen.begin(), seen.end(),
                               [&notice](const auto &note) { return note.body().value_or(QString()) == notice; });
        };
        QTRY_VERIFY(told());
        QVERIFY(!m_scope.window()->findChild<OrderMatrixAddEditPOShipmentWidget *>());
        QVERIFY(!AppController::instance().appBusy());
        // Nothing was opened, so there is no editor to save. The busy flag is checked before
        // leaving, as it must be cleared on these paths too.
        return;
    }
    // With two shipments the action waits for a choice and no editor may be open yet. Tapping the
    // second entry must open CI-2, which shows that the tap is tied to its own shipment and not to
    // the first.
    if (shipments == 2) {
        QTRY_COMPARE(offered.size(), 2);
        QVERIFY(!m_scope.window()->findChild<OrderMatrixAddEditPOShipmentWidget *>());
        QVERIFY(offered.at(0).data()->title.value_or(QString()).startsWith(QStringLiteral("CI-1")));
        offered.at(1).data()->onTap({});
    }
    OrderMatrixAddEditPOShipmentWidget *editor = nullptr;
    // The assignment sits inside the condition so that the lookup is repeated until the editor
    // exists, and the pointer is kept once it does. The extra parentheses mark the assignment as
    // intended.
    QTRY_VERIFY((editor = m_scope.window()->findChild<OrderMatrixAddEditPOShipmentWidget *>()));
    QTRY_VERIFY(editor->form());
    QVERIFY(editor->form()->isEdit());
    QCOMPARE(editor->form()->shipmentNumber()->text(), edited);
    QVERIFY(!AppController::instance().appBusy());
    launchDetached(editor->form()->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
    confirm();
    QTRY_VERIFY(saved);
}

// Saves pictures of the editor's states in English and Arabic. The states are run one after
// another in the same window, so each editor has to be gone before the next is opened.
void TestOrderMatrixShipmentEditor::screenshots()
{
    // The pictures go below the build directory named in the environment, or below the system's
    // temporary directory when the variable is not set.
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // The texts, the locale setting and the layout direction are separate, so all are switched
        // before an editor is built. The window gets the direction explicitly, in addition to the
        // application.
        AppLocalizations::setCurrentLanguage(language);
        SettingsController::instance().bindableLocale().setValue(language);
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        m_scope.window()->setLayoutDirection(qApp->layoutDirection());
        // The file name joins the state and the language, as in shipment_editor_new_ar.png, so the
        // second pass doesn't overwrite the first.
        const auto shot = [&](QWidget *widget, const QString &name) {
            QVERIFY(widget->grab().save(dir + QStringLiteral("/shipment_editor_%1_%2.png").arg(name, language)));
        };

        OrderMatrixOrderShipmentAddEditPODataWidget *fresh = openNew();
        fresh->shipmentNumber()->setText(QStringLiteral("CI-77"));
        fresh->setShipmentDate(QDate(2025, 6, 2));
        QTest::keyClicks(quantityInput(fresh, 0), QStringLiteral("3"));
        fresh->state()->products.value().first()->serialNumbers = {QStringLiteral("SN-1"), QString(),
                                                                   QStringLiteral("SN-3")};
        // The serials were written straight into the line, so the cell is told to read them again
        // before the picture is taken.
        serialCell(fresh, 0)->refresh();
        QVERIFY(TestSupport::waitUntilStill());
        shot(m_scope.window(), QStringLiteral("new"));
        // Shows the tooltip's text in a label of its own, so no real tooltip has to be on screen.
        // A label that was never shown has not been laid out, hence adjustSize() before the
        // picture.
        QLabel tip;
        tip.setText(serialCell(fresh, 0)->getTooltipMsg());
        tip.adjustSize();
        shot(&tip, QStringLiteral("serial_tooltip"));
        serialCell(fresh, 0)->tap();
        QVERIFY(TestSupport::waitUntilStill());
        shot(m_scope.window(), QStringLiteral("serial_editor"));
        serialCell(fresh, 0)->openEditor()->updateButton()->click();
        // Completes the form so that the save gets as far as the dialog: the missing serial is
        // filled in, and the other lines get a quantity of "0" with NA. Without any quantity they
        // would stop the save with a message.
        fresh->state()->products.value().first()->serialNumbers[1] = QStringLiteral("SN-2");
        for (int row = 1; row < fresh->state()->products.value().size(); ++row)
            fresh->state()->products.value().at(row)->shipmentQuantity = QStringLiteral("0");
        for (int row = 1; row < fresh->state()->products.value().size(); ++row)
            fresh->state()->products.value().at(row)->serialNumbers = {QStringLiteral("NA")};
        launchDetached(fresh->onCreateShipmentPressed(), QStringLiteral("test"), QStringLiteral("save"));
        QTRY_VERIFY(visibleConfirmation());
        shot(visibleConfirmation(), QStringLiteral("confirm"));
        visibleConfirmation()->cancelButton()->click();
        QTRY_VERIFY(!visibleConfirmation());
        QPointer<OrderMatrixAddEditPOShipmentWidget> dialog =
            m_scope.window()->findChild<OrderMatrixAddEditPOShipmentWidget *>();
        QTRY_VERIFY(!dialog->isBusy()); // cancelling only turned the busy flag off
        dialog->tapOutside();
        QTRY_VERIFY(visibleConfirmation());
        shot(visibleConfirmation(), QStringLiteral("discard"));
        confirm();
        // Waits until the editor is really deleted and not just closed, so it can't show up in the
        // next picture.
        QTRY_VERIFY(!dialog);

        OrderMatrixAddEditPOShipmentWidget::Params byId;
        byId.orderId = QStringLiteral("21");
        byId.shipmentId = QStringLiteral("S-1");
        QPointer<OrderMatrixAddEditPOShipmentWidget> edited = openEditor(byId);
        // Taken before any wait, while the placeholder is still showing.
        shot(m_scope.window(), QStringLiteral("loading"));
        QTRY_VERIFY(edited->form());
        QVERIFY(TestSupport::waitUntilStill());
        shot(m_scope.window(), QStringLiteral("edit"));
        edited->form()->closeButton()->click();
        QTRY_VERIFY(!edited);

        // Switched off again below within the same pass, because the Arabic pass loads an order by
        // id and init doesn't run between the two languages.
        m_detailsFail = true;
        QPointer<OrderMatrixAddEditPOShipmentWidget> failed = openEditor(byId);
        QTRY_VERIFY(failed->failureView());
        shot(m_scope.window(), QStringLiteral("failed"));
        failed->tapOutside();
        m_detailsFail = false;

        QJsonObject order = QJsonDocument::fromJson(kShipmentOrder).object();
        order.insert("order_product_list", QJsonArray{});
        OrderMatrixAddEditPOShipmentWidget::Params empty;
        empty.order = OrderMatrixOrderRemoteModel::fromMap(order);
        QPointer<OrderMatrixAddEditPOShipmentWidget> none = openEditor(std::move(empty));
        QVERIFY(TestSupport::waitUntilStill());
        shot(m_scope.window(), QStringLiteral("no_lines"));
        none->form()->closeButton()->click();
        QTRY_VERIFY(!none);
    }
    // The language and the locale belong to the application and not to the editor, so English is
    // set again after the loop.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
}

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file and has Q_OBJECT, so its generated moc code has to be included after it.
QTEST_MAIN(TestOrderMatrixShipmentEditor)
#include "test_order_matrix_shipment_editor.moc"
