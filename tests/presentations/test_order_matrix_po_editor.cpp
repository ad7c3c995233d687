/*
 * Walks the PO editor through opening, filling, saving, failing to load and closing, inside a test
 * window and against a local HTTP server. The handlers are installed once and read the test
 * object's flags at each request, so a test picks the back-end's behaviour by setting a flag
 * before the request goes out. The scope with the window is opened and closed around each test
 * row, and the flags are reset there. Each closing editor adds its saved or discarded outcome to a
 * shared list, which most checks of the closing read. Saving is started as a detached task,
 * because it waits for a question that the test itself has to answer.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "form_data.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "order_matrix_editor_test_scope.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_create_new_po_text_button.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_loads.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_extra_total_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_from_company_selector_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_to_customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_tab_bar_base.h"
#include "widgets/base/vd_tab_controller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

namespace {
using OrderMatrixEditorTests::formField;
using OrderMatrixEditorTests::lastRequestTo;
using OrderMatrixEditorTests::visibleConfirmation;

// A single partner, with the id that the saved order and fillNewPO() use, so an open partner list
// with this reply shows exactly one entry.
const QByteArray kPoPartners =
    R"([{"id":"P-9","text":"Vantorix Dubai","value":"ae","type":"Distributor","country":"UAE"}])";
// Holds one customer, C-1, to whom the saved order belongs. A test that needs a customer missing
// from the reply uses another id.
const QByteArray kPoCustomers = R"({"status":"1","partner_list":[],"customer_list":[
    {"id":"C-1","text":"Acme Trading","type":"Customer","email1":"buyer@acme.io","country":"India","country_iso2":"in"}]})";
// The saved order is uneven on purpose of the checks: upper-case "CHINA", recipients joined by
// commas, and a third line without quantity and price. The tests expect "China" sent back, the
// recipients one a line, and the third line dropped.
const QByteArray kPoOrder = R"({"order_detail":{"order_id":"11","order_no":"PO-11","order_date":"2025-05-03",
    "partner_id":"P-9","partner_type":"Distributor","customer_id":"C-1","custom_type":"Customer","ex_work":"CHINA",
    "currency":"AED","order_by":"7","grand_total":"120.50","vat":"5","email_to":"orig@acme.io, second@acme.io",
    "email_cc":"a@b.co, c@d.io","payment_status":"Received","created_at":"2025-05-03 22:00:00"},
    "order_product_list":[{"order_product_id":"op-1","part_code":"VX-1","order_qty":"2","unit_price":"10","model_id":"m-1"},
                          {"order_product_id":"op-2","part_code":"VX-2","order_qty":"3","unit_price":"4"},
                          {"order_product_id":"op-3","part_code":"VX-3"}],
    "order_shipment_list":[]})";

// Makes a line as typed by a user, without an order_product_id, so it stands for a product that
// the back-end does not know yet.
std::shared_ptr<OrderMatrixPOProductDataEntity> poEditorLine(const QString &code, const QString &qty,
                                                             const QString &price)
{
    auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
    line->partcode = code;
    line->quantity = qty;
    line->price = price;
    return line;
}

} // namespace

// Holds the server, the window scope and the switches shared by the tests. The handlers capture
// this object, so a changed switch takes effect at the next request without a handler being
// installed again.
class TestOrderMatrixPOEditor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newPOSendsWhatItChecked();
    void editedOrderKeepsItsEntries();
    void stopsShowTheirMessage_data();
    void stopsShowTheirMessage();
    void takenNumberKeepsTheEditorOpen();
    void loadFailureAndRetry();
    void closePaths();
    void escapeClosesAsTheCloseButtons();
    void editedOrderAsksOnAnyChange_data();
    void editedOrderAsksOnAnyChange();
    void orderMenuEditOpensTheEditor();
    void partnerPanelReloadsAnEmptiedSlot();
    void partnerPanelTellsWhyItFailed_data();
    void partnerPanelTellsWhyItFailed();
    void customerSearchWaitsForTheLastKey();
    void customerListFollowsTheKeptLoad_data();
    void customerListFollowsTheKeptLoad();
    void failureViewsFitTheirLists_data();
    void failureViewsFitTheirLists();
    void numberFieldSitsInTheTitleBar_data();
    void numberFieldSitsInTheTitleBar();
    void screenshots();

private:
    // Without an id the editor shows an empty form at once; with one it first loads that order and
    // has no form until the reply is in.
    OrderMatrixAddEditPOWidget *openEditor(std::optional<QString> orderId = std::nullopt);
    void fillNewPO(OrderMatrixOrderAddEditPODataWidget *form);
    void confirm();

    LoopbackHttpServer m_server;
    OrderMatrixEditorTestScope m_scope;
    // One entry for each editor that closed, true when it saved. Comparing the whole list checks
    // the outcome and also that no editor reported twice.
    QList<bool> m_done;
    // False makes the number check answer that the order number is taken.
    bool m_numberValid = true;
    // These three make the order details, the partners, or the customers answer with HTTP 500.
    bool m_detailsFail = false;
    bool m_partnersFail = false;
    bool m_customersFail = false;
    // The partners' reply while it is set.
    std::optional<QByteArray> m_partnersReply;
};

// The server listens before the endpoints are pointed at it. The handlers stay for the whole run
// and are not installed again by init().
void TestOrderMatrixPOEditor::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // Three outcomes in order of precedence: the reply set by the test, a 500, or the one-partner
    // list.
    m_server.handle(QStringLiteral("/api/get-change-group-partner"), [this](const LoopbackRequest &) {
        if (m_partnersReply)
            return LoopbackResponse::json(*m_partnersReply);
        return m_partnersFail ? LoopbackResponse::json("{}", 500) : LoopbackResponse::json(kPoPartners);
    });
    m_server.handle(QStringLiteral("/api/order-matrix-partners-and-customers"), [this](const LoopbackRequest &) {
        return m_customersFail ? LoopbackResponse::json("{}", 500) : LoopbackResponse::json(kPoCustomers);
    });
    m_server.handle(QStringLiteral("/api/order-matix-validate-order-and-shipment-no"), [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_numberValid ? R"({"valid":true})" : R"({"valid":false})");
    });
    m_server.handle(QStringLiteral("/api/order-matrix-save-order"),
                    [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    m_server.handle(QStringLiteral("/api/order-matrix-order-details"), [this](const LoopbackRequest &) {
        return m_detailsFail ? LoopbackResponse::json(R"({"message":"down"})", 500) : LoopbackResponse::json(kPoOrder);
    });
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
}

// Runs before each data row. Some tests leave a switch on when they end, such as m_numberValid in
// the taken-number test, so the next row relies on this reset.
void TestOrderMatrixPOEditor::init()
{
    QVERIFY(m_scope.open());
    m_server.clearRequests();
    m_done.clear();
    m_numberValid = true;
    m_detailsFail = false;
    m_partnersFail = false;
    m_customersFail = false;
    m_partnersReply.reset();
}

// QtTest calls this after a failed test too, so editors left open by an early return go with their
// window.
void TestOrderMatrixPOEditor::cleanup()
{
    m_scope.close();
}

// The callback is the one source of m_done: false stands for an editor closed without saving, true
// for a saved order.
OrderMatrixAddEditPOWidget *TestOrderMatrixPOEditor::openEditor(std::optional<QString> orderId)
{
    return OrderMatrixAddEditPOWidget::open(m_scope.window(), std::nullopt, std::move(orderId),
                                            [this](bool saved) { m_done.append(saved); });
}

// Fills in a PO that passes the checks before saving, so a test can break one entry and know what
// stopped it. Blanks around the number and the e-mail, an empty copy line and an empty product
// line are there to be cleaned away before sending.
void TestOrderMatrixPOEditor::fillNewPO(OrderMatrixOrderAddEditPODataWidget *form)
{
    form->poNumber()->setText(QStringLiteral(" PO-77 "));
    form->setOrderDate(QDate(2025, 5, 4));
    form->setAm(QStringLiteral("7"));
    // The partner's own type is "Distributor", while the saved partner_type of a new PO is
    // expected to be "Partner".
    form->company = ChangeGroupPartnerRemoteModel{"P-9", "Vantorix Dubai", "ae", "Distributor", "UAE"};
    CustomerRemoteModel customer;
    customer.id = QStringLiteral("C-1");
    customer.type = QStringLiteral("Customer");
    customer.companyName = QStringLiteral("Acme Trading");
    // The recipient is not typed in: setting the customer below is what fills the To field,
    // without the blanks.
    customer.email = QStringLiteral(" buyer@acme.io ");
    form->customer = customer;
    form->emailCc()->setText(QStringLiteral("a@b.co\n\n c@d.io"));
    // Two lines with figures, 2 x 10.5 = 21 and 3 x 4 = 12, and a blank one that must not be sent.
    form->state()->products = OrderMatrixPOLines{poEditorLine("VX-1", "2", "10.5"), poEditorLine("VX-2", "3", "4"),
                                                 std::make_shared<OrderMatrixPOProductDataEntity>()};
    // The discount is an amount here, not a percentage: 33 - 5 + 10 = 38, and 5% VAT on that is
    // 1.9, so the total is 39.9.
    form->discount()->setText(QStringLiteral("5"));
    form->shipping()->setText(QStringLiteral("10"));
    form->vat()->setText(QStringLiteral("5"));
}

// Waits for the question, then accepts it. It returns right after the click, so a caller has to
// wait for the outcome itself.
void TestOrderMatrixPOEditor::confirm()
{
    QTRY_VERIFY(visibleConfirmation());
    visibleConfirmation()->confirmButton()->click();
}

// Follows a new PO from the form to the request and compares what the number check and the save
// were given. Afterwards the cached order list must be empty and the customer's analysis asked for
// again.
void TestOrderMatrixPOEditor::newPOSendsWhatItChecked()
{
    OrderMatrixAddEditPOWidget *editor = openEditor();
    OrderMatrixOrderAddEditPODataWidget *form = editor->form();
    QVERIFY(form);
    QCOMPARE(form->title()->text(), QStringLiteral("Add PO"));
    QCOMPARE(form->saveButton()->text(), QStringLiteral("Place Order"));
    fillNewPO(form);
    QCOMPARE(form->emailTo()->text(), QStringLiteral("buyer@acme.io")); // from the picked customer
    // Made before the save starts, so that the notification is recorded whenever it comes.
    NotificationRecorder notes;
    // Saving halts at the question, which confirm() answers further down. Waiting for the task at
    // this point would therefore never end; the editor must already count as busy.
    launchDetached(form->onPlaceOrderPressed(), QStringLiteral("test"), QStringLiteral("save"));
    QVERIFY(editor->isBusy());
    confirm();
    QTRY_COMPARE(m_done, QList<bool>{true});
    // Notifications are delivered from the event loop.
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Order Placed Successfully"));

    const LoopbackRequest check = lastRequestTo(m_server, QStringLiteral("validate-order-and-shipment-no"));
    const LoopbackRequest save = lastRequestTo(m_server, QStringLiteral("save-order"));
    QCOMPARE(formField(check, "order_no"), QStringLiteral("PO-77"));
    QCOMPARE(formField(check, "partner_id"), QStringLiteral("P-9"));
    // "<absent>" is what formField() is expected to give for a field the request lacks. A new PO
    // has no id to send and no saved lines to delete.
    QCOMPARE(formField(check, "order_id"), QStringLiteral("<absent>"));
    QCOMPARE(formField(save, "order_id"), QStringLiteral("<absent>"));
    QCOMPARE(formField(save, "delete_product"), QStringLiteral("<absent>"));
    // The order travels as JSON text inside one form field, so it is parsed for the comparison and
    // also kept as text for the key order.
    const QString postData = formField(save, "post_data");
    const QJsonObject sent = QJsonDocument::fromJson(postData.toUtf8()).object();
    // The date 4 May 2025 goes out day first as "04-05-2025". The amounts follow from the lines:
    // 21 + 12 - 5 + 10 = 38, VAT 1.9, total 39.9. The blank third product line has no counterpart
    // here.
    const QJsonObject expected =
        QJsonDocument::fromJson(R"({"order_no":"PO-77","order_date":"04-05-2025","order_remark":"",
        "partner_id":"P-9","partner_type":"Partner","customer_id":"C-1","custom_type":"Customer","payment_status":"Pending",
        "email_to":["buyer@acme.io"],"email_cc":["a@b.co","c@d.io"],"ex_work":"Dubai","currency":"$","discount":"5",
        "order_by":"7","shipping_price":"10","vat":"5","vat_amount":"1.9","grand_total":"39.9","order_status":"Open",
        "group":"","order_product_list":[{"part_code":"VX-1","order_qty":"2","unit_price":"10.5","total_price":"21"},
        {"part_code":"VX-2","order_qty":"3","unit_price":"4","total_price":"12"}]})")
            .object();
    // Comparing QJsonObject values ignores the order of keys, which is why the raw text is
    // searched afterwards.
    QCOMPARE(sent, expected);
    // The keys go in their fixed order.
    qsizetype last = -1;
    for (const QString &key :
         QStringList{"order_no",     "order_date",     "order_remark",      "partner_id", "partner_type", "customer_id",
                     "custom_type",  "payment_status", "email_to",          "email_cc",   "ex_work",      "currency",
                     "discount",     "order_by",       "shipping_price",    "vat",        "vat_amount",   "grand_total",
                     "order_status", "group",          "order_product_list"}) {
        // The quotes and the colon keep "vat" from matching "vat_amount". A missing key gives -1,
        // which is never above the last position, so it fails as well, even as the first key.
        const qsizetype at = postData.indexOf(QLatin1Char('"') + key + QStringLiteral("\":"));
        QVERIFY2(at > last, qPrintable(key));
        last = at;
    }
    // The save must have dropped the cached orders, so that the old list is not shown as current.
    QCOMPARE(OrderMatrixController::instance().allOrdersData().has_value(), false);
    // The customer's orders analysis is asked for again, by the saved customer.
    QVERIFY(OrdersAnalysisController::instance().customerOrdersAnalysis().has_value());
    const auto analysisAsked = [this] {
        // Looks through the whole log, because the analysis request need not be the last one.
        const QList<LoopbackRequest> requests = m_server.requests();
        return std::any_of(requests.cbegin(), requests.cend(), [](const LoopbackRequest &request) {
            return request.path.endsWith(QLatin1String("customer-orders-analysis"))
                   && request.fields.value("customer_id") == QLatin1String("C-1")
                   && request.fields.value("customer_type") == QLatin1String("Customer");
        });
    };
    QTRY_VERIFY(analysisAsked());
}

// Loads a saved order, removes one of its lines and saves. Entries the test does not touch must go
// back as they came, apart from the spelling of "CHINA", and the removed line must be named by its
// saved id.
void TestOrderMatrixPOEditor::editedOrderKeepsItsEntries()
{
    OrderMatrixAddEditPOWidget *editor = openEditor(QStringLiteral("11"));
    // The loader stands in while the details are on their way; the form exists only after the
    // reply.
    QVERIFY(editor->loader());
    QTRY_VERIFY(editor->form());
    OrderMatrixOrderAddEditPODataWidget *form = editor->form();
    QCOMPARE(form->title()->text(), QStringLiteral("Edit PO"));
    QCOMPARE(form->saveButton()->text(), QStringLiteral("Update Order"));
    // The tabs are chosen from the saved texts: AED, CHINA and Received give the indexes 1, 1 and
    // 2.
    QCOMPARE(form->currencyTabs()->index(), 1);
    QCOMPARE(form->exworksTabs()->index(), 1);
    QCOMPARE(form->paymentTabs()->index(), 2);
    QCOMPARE(form->emailCc()->text(), QStringLiteral("a@b.co\nc@d.io"));
    // Two saved lines with figures and the table's blank line; the line without figures is gone.
    QCOMPARE(form->state()->products.value().size(), 3);
    // Customer and partner are filled in by loads of their own, after the form is already there,
    // so both are waited for before the form is judged or saved.
    QTRY_VERIFY(form->customer.value().has_value());
    QTRY_VERIFY(form->company.value().has_value());
    // For a saved order the partner is shown but cannot be changed.
    QVERIFY(!form->partnerSelector()->field()->isFieldEnabled());
    // A restore keeps the order's recipients, one a line like the copies.
    QCOMPARE(form->emailTo()->text(), QStringLiteral("orig@acme.io\nsecond@acme.io"));

    // A line is chosen by its key within the editor; the back-end's id op-1 appears only in
    // deletedProducts(), from where it reaches the save request.
    const quint64 first = form->state()->products.value().first()->key;
    form->state()->selectedRemoveProducts = QList<quint64>{first};
    form->removeChosenLines();
    QCOMPARE(form->deletedProducts(), QStringList{"op-1"});
    launchDetached(form->onPlaceOrderPressed(), QStringLiteral("test"), QStringLiteral("save"));
    confirm();
    QTRY_COMPARE(m_done, QList<bool>{true});
    const LoopbackRequest check = lastRequestTo(m_server, QStringLiteral("validate-order-and-shipment-no"));
    const LoopbackRequest save = lastRequestTo(m_server, QStringLiteral("save-order"));
    // Unlike for a new PO, both the number check and the save carry the order's id.
    QCOMPARE(formField(check, "order_id"), QStringLiteral("11"));
    QCOMPARE(formField(save, "order_id"), QStringLiteral("11"));
    QCOMPARE(formField(save, "delete_product"), QStringLiteral("op-1"));
    const QJsonObject sent = QJsonDocument::fromJson(formField(save, "post_data").toUtf8()).object();
    // "CHINA" was loaded and "China" is sent, the spelling of the editor's own choice. The
    // comma-separated recipients go out as an array of two.
    QCOMPARE(sent.value("currency").toString(), QStringLiteral("AED"));
    QCOMPARE(sent.value("ex_work").toString(), QStringLiteral("China"));
    QCOMPARE(sent.value("email_to").toArray(), (QJsonArray{"orig@acme.io", "second@acme.io"}));
    QCOMPARE(sent.value("payment_status").toString(), QStringLiteral("Received"));
    const QJsonArray lines = sent.value("order_product_list").toArray();
    // Of the form's three lines, op-1 was removed and the blank one is not sent, which leaves
    // op-2.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].toObject().value("order_product_id").toString(), QStringLiteral("op-2"));
    // The loaded line had no status, so the save is expected to supply "Open".
    QCOMPARE(lines[0].toObject().value("product_status").toString(), QStringLiteral("Open"));
}

// Each row names a change that the test makes to a valid form, the message it must bring up and
// the field that must glow. The field is an enum value carried as int.
void TestOrderMatrixPOEditor::stopsShowTheirMessage_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");
    QTest::newRow("number of blanks") << "number"
                                      << "Please enter a valid Order Number" << int(OrderMatrixPOSaveField::orderNo);
    QTest::newRow("no date") << "date"
                             << "Please choose the Order Date" << int(OrderMatrixPOSaveField::orderDate);
    // Customer and partner are both missing, yet one message is expected: the partner is asked for
    // first.
    QTest::newRow("no partner, no customer") << "parties"
                                             << "Please Select Partner Company" << int(OrderMatrixPOSaveField::partner);
    QTest::newRow("bad cc line") << "cc"
                                 << "Please provide the valid Email Address: nobody"
                                 << int(OrderMatrixPOSaveField::emailCc);
    QTest::newRow("percent above 100") << "percent"
                                       << "The discount cannot be more than 100%"
                                       << int(OrderMatrixPOSaveField::discount);
    QTest::newRow("negative total") << "negative"
                                    << "The Grand Total cannot be below 0" << int(OrderMatrixPOSaveField::grandTotal);
}

// Starts from a form that would be saved and spoils it in one way, so the message can come only
// from that change. The stop must come before the question and leave the editor usable.
void TestOrderMatrixPOEditor::stopsShowTheirMessage()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(int, field);
    OrderMatrixAddEditPOWidget *editor = openEditor();
    OrderMatrixOrderAddEditPODataWidget *form = editor->form();
    fillNewPO(form);
    if (change == QLatin1String("number"))
        form->poNumber()->setText(QStringLiteral("   "));
    if (change == QLatin1String("date"))
        form->setOrderDate(std::nullopt);
    if (change == QLatin1String("parties")) {
        form->company = std::nullopt;
        form->customer = std::nullopt;
        // Set again after both parties were cleared, so that a missing value here cannot be what
        // stops the save.
        form->setAm(QStringLiteral("7"));
    }
    // The first address is valid and the second is not; the message has to name the bad one.
    if (change == QLatin1String("cc"))
        form->emailCc()->setText(QStringLiteral("a@b.co\nnobody"));
    if (change == QLatin1String("percent")) {
        form->discount()->setText(QStringLiteral("100")); // an amount first
        // Tab 0 turns the discount into a percentage. The field must hold a text again before 120
        // is put in, so that 120 is read as a percentage and breaks the limit of 100.
        form->findChild<OrderMatrixPOExtraTotalWidget *>()->tapDiscountTab(0);
        QTRY_VERIFY(!form->discount()->text().isEmpty());
        form->discount()->setText(QStringLiteral("120"));
    }
    // As an amount this gives 33 - 1000 + 10, far below 0. The row also needs the comma read as a
    // thousands separator: a discount of 1 would leave the total positive.
    if (change == QLatin1String("negative"))
        form->discount()->setText(QStringLiteral("1,000"));
    NotificationRecorder notes;
    launchDetached(form->onPlaceOrderPressed(), QStringLiteral("test"), QStringLiteral("save"));
    QTRY_COMPARE(notes.lastBody(NotificationType::error), message);
    QVERIFY(form->isFieldGlowing(static_cast<OrderMatrixPOSaveField>(field)));
    // A stop releases the editor again, otherwise the user could not correct the entry and retry.
    QVERIFY(!editor->isBusy());
    QVERIFY(!visibleConfirmation());
    // Holds for the row of blanks too: the number field keeps its three spaces and is not emptied.
    QCOMPARE(form->poNumber()->text().isEmpty(), false); // entries stay
}

// The number is checked with the back-end after the user has confirmed, so the refusal arrives
// with the question already answered. The editor must then stay open with the number marked, and
// nothing may be saved.
void TestOrderMatrixPOEditor::takenNumberKeepsTheEditorOpen()
{
    m_numberValid = false;
    OrderMatrixAddEditPOWidget *editor = openEditor();
    // A QPointer turns null if the form is deleted, so the check below can tell a closed editor
    // from an open one without touching freed memory.
    QPointer<OrderMatrixOrderAddEditPODataWidget> form = editor->form();
    fillNewPO(form);
    NotificationRecorder notes;
    launchDetached(form->onPlaceOrderPressed(), QStringLiteral("test"), QStringLiteral("save"));
    confirm();
    QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Order Number already exists"));
    QVERIFY(form);
    QVERIFY(!editor->isBusy());
    QVERIFY(form->isFieldGlowing(OrderMatrixPOSaveField::orderNo));
    QVERIFY(m_done.isEmpty());
    // Searches the whole log: the number check has been sent, but no save may follow it.
    for (const LoopbackRequest &request : m_server.requests())
        QVERIFY(!request.path.endsWith(QLatin1String("save-order")));
}

// A failed load shows the failure view, and a retry goes back through the loader to the form. The
// second half opens another editor to see that a failure view closes without a question.
void TestOrderMatrixPOEditor::loadFailureAndRetry()
{
    m_detailsFail = true;
    QPointer<OrderMatrixAddEditPOWidget> editor = openEditor(QStringLiteral("11"));
    QTRY_VERIFY(editor->failureView());
    // Switched back before the retry, since the handler reads the flag when the new request
    // arrives.
    m_detailsFail = false;
    editor->retry();
    QVERIFY(editor->loader());
    QTRY_VERIFY(editor->form());
    // The failed request and the retried one; a higher count would mean that the editor also asked
    // by itself.
    QCOMPARE(editor->orderRequests(), 2);
    // In the failure view a tap outside closes at once.
    m_detailsFail = true;
    // The first editor is still open here and reports nothing, so the single entry in m_done below
    // comes from this one.
    QPointer<OrderMatrixAddEditPOWidget> failing = openEditor(QStringLiteral("12"));
    QTRY_VERIFY(failing->failureView());
    failing->tapOutside();
    QCOMPARE(m_done, QList<bool>{false});
}

// Compares closing an untouched form with closing a changed one, by the title-bar button and by a
// tap outside. "Go back" has to keep both the editor and its entries.
void TestOrderMatrixPOEditor::closePaths()
{
    QPointer<OrderMatrixAddEditPOWidget> editor = openEditor();
    // Unchanged: the title-bar close closes at once.
    editor->form()->closeButton()->click();
    QCOMPARE(m_done, QList<bool>{false});
    // The outcome is reported during the click, but the widget is deleted later from the event
    // loop, so its end is waited for.
    QTRY_VERIFY(!editor);

    editor = openEditor();
    editor->form()->poNumber()->setText(QStringLiteral("PO-1"));
    editor->form()->closeButton()->click();
    QTRY_VERIFY(visibleConfirmation());
    QCOMPARE(visibleConfirmation()->cancelButton()->text(), QStringLiteral("Go back"));
    visibleConfirmation()->cancelButton()->click();
    QTRY_VERIFY(!visibleConfirmation());
    QVERIFY(editor);
    QCOMPARE(editor->form()->poNumber()->text(), QStringLiteral("PO-1"));
    // The tap outside asks the same question as the button. This time it is accepted, which adds
    // the second false to m_done.
    editor->tapOutside();
    confirm();
    QTRY_COMPARE(m_done, (QList<bool>{false, false}));
}

// Escape is the close button of what the editor shows: the form's asks first once something was
// changed, the failure view's closes at once. The key is pressed where the focus is.
void TestOrderMatrixPOEditor::escapeClosesAsTheCloseButtons()
{
    const auto escape = [] {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
    };
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // window is activated before a key can be sent.
    m_scope.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_scope.window()));
    QPointer<OrderMatrixAddEditPOWidget> editor = openEditor();
    // The editor must take the focus on opening by itself; otherwise Escape would reach the window
    // behind it.
    QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
    escape();
    QCOMPARE(m_done, QList<bool>{false});
    QTRY_VERIFY(!editor);

    editor = openEditor();
    // poNumber() gives the text and not the widget, so the field is found from the date button
    // that sits inside it, by climbing the parents up to the first text field.
    auto *number = qobject_cast<textfields::VDTextField *>(editor->form()->dateButton()->parentWidget());
    for (QWidget *w = editor->form()->dateButton(); w && !number; w = w->parentWidget())
        number = qobject_cast<textfields::VDTextField *>(w);
    QVERIFY(number);
    number->focusInput();
    QTRY_VERIFY(number->inputHasFocus());
    // Typed as keys with the cursor in the field, so Escape is also tried from inside a text input
    // and not just from the editor itself.
    QTest::keyClicks(number->lineEdit(), QStringLiteral("PO-1"));
    escape();
    QTRY_VERIFY(visibleConfirmation());
    visibleConfirmation()->cancelButton()->click();
    QTRY_VERIFY(!visibleConfirmation());
    QVERIFY(editor);
    QCOMPARE(editor->form()->poNumber()->text(), QStringLiteral("PO-1"));
    QCOMPARE(m_done, QList<bool>{false});
    editor->form()->closeButton()->click();
    QTRY_VERIFY(visibleConfirmation());
    confirm();
    QTRY_VERIFY(!editor);

    // The confirmation was a window of its own: the focus comes back with the window.
    m_scope.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_scope.window()));
    m_detailsFail = true;
    editor = openEditor(QStringLiteral("12"));
    QTRY_VERIFY(editor->failureView());
    // isAncestorOf() is false for the widget itself, so the editor holding the focus directly is a
    // case of its own.
    QTRY_VERIFY(QApplication::focusWidget()
                && (QApplication::focusWidget() == editor || editor->isAncestorOf(QApplication::focusWidget())));
    escape();
    // One false for each editor of this test: untouched, changed and then discarded, and failed to
    // load.
    QCOMPARE(m_done, (QList<bool>{false, false, false}));
    QTRY_VERIFY(!editor);
}

// Each row is a function that changes the loaded form, with whether closing must then ask. Most
// rows touch one entry, to show that no entry is left out of the comparison.
void TestOrderMatrixPOEditor::editedOrderAsksOnAnyChange_data()
{
    using Change = std::function<void(OrderMatrixOrderAddEditPODataWidget *)>;
    // The test fetches this column by the same std::function type; QFETCH needs the two types to
    // match exactly.
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing") << Change([](auto *) {}) << false;
    // The VAT goes from 5 to 7 and back to 5, so the form has to compare values with the loaded
    // ones and not remember that something was typed.
    QTest::newRow("typed back as it was") << Change([](auto *f) {
        f->vat()->setText(QStringLiteral("7"));
        f->vat()->setText(QStringLiteral("5"));
    }) << false;
    // The quantity is written straight into the shared line object, without telling the form. It
    // is noticed only if the starting values were kept apart from these objects.
    QTest::newRow("saved line quantity") << Change([](auto *f) {
        f->state()->products.value().first()->quantity = QStringLiteral("9");
    }) << true;
    QTest::newRow("saved line price") << Change([](auto *f) {
        f->state()->products.value().at(1)->price = QStringLiteral("4.5");
    }) << true;
    QTest::newRow("currency") << Change([](auto *f) { f->state()->selectedCurrency = OrderMatrixPOCurrencyEnum::usd; })
                              << true;
    // The order was loaded with two recipients, so this removes the second one.
    QTest::newRow("to") << Change([](auto *f) { f->emailTo()->setText(QStringLiteral("orig@acme.io")); }) << true;
    QTest::newRow("vat") << Change([](auto *f) { f->vat()->setText(QStringLiteral("7")); }) << true;
    QTest::newRow("discount") << Change([](auto *f) { f->discount()->setText(QStringLiteral("3")); }) << true;
    QTest::newRow("date") << Change([](auto *f) { f->setOrderDate(QDate(2025, 6, 1)); }) << true;
    QTest::newRow("payment") << Change([](auto *f) {
        // Finds the payment tabs by their "Pending" label and clicks the first tab; the order was
        // loaded as "Received", on the tab with index 2. The word template is needed because f has
        // a deduced type.
        for (VDTabBarBase *bar : f->template findChildren<VDTabBarBase *>())
            if (bar->labels().contains(QStringLiteral("Pending")))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center().toPoint());
    }) << true;
}

void TestOrderMatrixPOEditor::editedOrderAsksOnAnyChange()
{
    using Change = std::function<void(OrderMatrixOrderAddEditPODataWidget *)>;
    QFETCH(Change, change);
    QFETCH(bool, asks);
    QPointer<OrderMatrixAddEditPOWidget> editor = openEditor(QStringLiteral("11"));
    QTRY_VERIFY(editor->form());
    OrderMatrixOrderAddEditPODataWidget *form = editor->form();
    // Both late loads must be in before the change, so that what they fill in cannot be mixed up
    // with it.
    QTRY_VERIFY(form->customer.value().has_value());
    QTRY_VERIFY(form->company.value().has_value());
    change(form);
    QCOMPARE(form->hasChanges(), asks);
    form->closeButton()->click();
    if (asks) {
        QTRY_VERIFY(visibleConfirmation());
        // While the question is open the editor has not closed yet, so nothing may have been
        // reported.
        QVERIFY(m_done.isEmpty());
        visibleConfirmation()->confirmButton()->click();
    }
    // Both ways end alike: asked or not, the editor closes once and as not saved.
    QTRY_COMPARE(m_done, QList<bool>{false});
    QTRY_VERIFY(!editor);
}

// Opens the editor through the order's own menu instead of calling it directly, then saves and
// follows what this does to the cached orders.
void TestOrderMatrixPOEditor::orderMenuEditOpensTheEditor()
{
    OrderMatrixAddEditPOWidget::provideOpeners();
    // Only the id and the number are given; the rest of the form has to come from the details the
    // editor loads itself, which the request count of 1 confirms.
    auto order = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
    order->orderId = QStringLiteral("11");
    order->orderNo = QStringLiteral("PO-11");
    const VDDropDownEntries entries = OrderMatrixOrderActions::menu(m_scope.window(), order, {});
    const VDDropDownTileDataEntity *edit = nullptr;
    // Entries without tile data are passed over. Edit is recognised by its shortcut E, which does
    // not depend on the caption's language.
    for (const VDDropDownTileEntity &entry : entries)
        if (entry.data() && entry.data()->shortcut == QKeyCombination(Qt::Key_E))
            edit = entry.data();
    QVERIFY(edit && edit->onTap);
    // Puts a finished, empty order list into the cache, so that its absence after the save proves
    // that it was cleared. With no list set, that check would pass by itself.
    OrderMatrixController::instance().setAllOrdersData(OrderMatrixController::OrderListResult::ready({}));
    edit->onTap({});
    // The tap gives no pointer back, so the editor is looked up among the window's children; it
    // must be there as soon as the tap returns.
    auto *editor = m_scope.window()->findChild<OrderMatrixAddEditPOWidget *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->form());
    QCOMPARE(editor->orderRequests(), 1);
    QCOMPARE(editor->form()->poNumber()->text(), QStringLiteral("PO-11"));
    // The customer and the partner arrive from two loads, in either order.
    QTRY_VERIFY(editor->form()->customer.value().has_value() && editor->form()->company.value().has_value());
    launchDetached(editor->form()->onPlaceOrderPressed(), QStringLiteral("test"), QStringLiteral("save"));
    confirm();
    // After the save the matrix's cached orders are gone and the editor has closed.
    QTRY_VERIFY(!OrderMatrixController::instance().allOrdersData().has_value());
    // The widget is deleted from the event loop, so its absence is waited for.
    QTRY_VERIFY(!m_scope.window()->findChild<OrderMatrixAddEditPOWidget *>());
}

// A failed load empties the controller's slot, and opening the list has to start a new load
// instead of showing the missing one.
void TestOrderMatrixPOEditor::partnerPanelReloadsAnEmptiedSlot()
{
    m_partnersFail = true;
    OrderMatrixAddEditPOWidget *editor = openEditor();
    // The failure must be over before the flag is switched back, or the first request might still
    // succeed and the reload would not be tried.
    QTRY_VERIFY(!SettingsController::instance().changeGroupPartnersLoad()); // emptied on failure
    m_partnersFail = false;
    OrderMatrixPOFromCompanySelectorWidget *partner = editor->form()->partnerSelector();
    partner->field()->focusInput();
    QTRY_VERIFY(partner->list()->isOpen());
    QTRY_COMPARE(partner->shownEntries(), 1);
}

// The partner list after a failed load says why in the right words, also once the failed load
// has left its slot: a refusal in the back-end's words, the connection tip only for a lost
// connection.
void TestOrderMatrixPOEditor::partnerPanelTellsWhyItFailed_data()
{
    QTest::addColumn<bool>("connection");
    QTest::addColumn<QString>("expected");
    // The fixed opening words are followed by the message of the reply set in the test.
    QTest::newRow("refusal") << false << QStringLiteral("Error Fetching Partners Data. Partners are being moved");
    QTest::newRow("connection") << true
                                << QStringLiteral("Error Fetching Partners Data. Please check your Internet "
                                                  "Connection and Retry");
}

void TestOrderMatrixPOEditor::partnerPanelTellsWhyItFailed()
{
    QFETCH(bool, connection);
    QFETCH(QString, expected);
    const QString key = QStringLiteral("GET_CHANGE_GROUP_PARTNER_API_URL");
    const QString address = Env::value(key);
    // The address belongs to the whole process, so it is put back on leaving, even when a check
    // returns early; later tests need the working one.
    auto restore = qScopeGuard([&key, &address] { TestSupport::setEnvValue(key, address); });
    if (connection) {
        // A port that was free a moment ago and that nobody listens on.
        QTcpServer closed;
        // listen() without a port lets the system choose a free one. Closing the server afterwards
        // makes a connection to that port fail.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        TestSupport::setEnvValue(key, QStringLiteral("http://127.0.0.1:%1/partners").arg(port));
    } else {
        // The HTTP status is fine and only the body says no, so this must be told as a refusal and
        // not as a lost connection.
        m_partnersReply = R"({"status":"0","message":"Partners are being moved"})";
    }
    OrderMatrixAddEditPOWidget *editor = openEditor();
    // The load made on opening has to fail and leave its slot first; the list opened below then
    // starts from nothing kept.
    QTRY_VERIFY_WITH_TIMEOUT(!SettingsController::instance().changeGroupPartnersLoad(), 10000);
    OrderMatrixPOFromCompanySelectorWidget *partner = editor->form()->partnerSelector();
    partner->field()->focusInput();
    QTRY_VERIFY(partner->list()->isOpen());
    // The list asks again, fails again and shows why.
    const auto shown = [partner] {
        QStringList texts;
        const QWidget *box = partner->list()->box();
        // Before the box exists there are no texts, and the wait below simply tries again.
        if (!box)
            return texts;
        // Labels hidden inside the box are left out, as the user would not see them. simplified()
        // turns line breaks and repeated blanks into single spaces, so wrapping does not matter.
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (label->isVisibleTo(box))
                texts << label->text().simplified();
        return texts;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown().contains(expected), 10000);
    // The reason stays readable although the failed load is no longer kept.
    QVERIFY(!SettingsController::instance().changeGroupPartnersLoad());
}

// Four keys and two cursor moves in a row must lead to a single search. The moves are there
// because a changed cursor without a changed text must not count as a new entry.
void TestOrderMatrixPOEditor::customerSearchWaitsForTheLastKey()
{
    OrderMatrixAddEditPOWidget *editor = openEditor();
    OrderMatrixPOToCustomerSelectorWidget *selector = editor->form()->customerSelector();
    selector->field()->focusInput();
    QTRY_VERIFY(selector->list()->isOpen());
    QTest::keyClicks(selector->field()->lineEdit(), QStringLiteral("Acme"));
    selector->field()->lineEdit()->setCursorPosition(1);
    selector->field()->lineEdit()->setCursorPosition(3);
    // Read straight after the typing, before the delay has run out; the count then has to settle
    // at 1.
    QCOMPARE(selector->searchesSent(), 0);
    QTRY_COMPARE(selector->searchesSent(), 1);
    QTRY_COMPARE(selector->shownEntries().size(), 1);
    QCOMPARE(selector->shownEntries().first().id, std::optional<QString>("C-1"));
}

// The three ways in which the load that the list waits for can stop being the kept one; the form
// itself causes the first, the test the other two.
void TestOrderMatrixPOEditor::customerListFollowsTheKeptLoad_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the form falls back to the full list") << QStringLiteral("preselection");
    QTest::newRow("the sign-out lets it go") << QStringLiteral("sign-out");
    QTest::newRow("a newer load replaces it") << QStringLiteral("reload");
}

// The customers-and-partners load the open customer list waits for is replaced or let go
// before it ends: the list shows the load kept at its end (started afresh when none is), not
// its placeholders for good.
void TestOrderMatrixPOEditor::customerListFollowsTheKeptLoad()
{
    QFETCH(QString, change);
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // A customer that the reply does not hold: the form then asks for the full list instead.
    if (change == QLatin1String("preselection"))
        matrix.setNewPOCustomer(OrderMatrixNewPOCustomer{"C-404", "Nobody Ltd", "Customer"});
    OrderMatrixAddEditPOWidget *editor = openEditor();
    OrderMatrixPOToCustomerSelectorWidget *selector = editor->form()->customerSelector();
    selector->field()->focusInput();
    QTRY_VERIFY(selector->list()->isOpen());
    // Keeps hold of the load the list is waiting for. It has to be unfinished, or nothing would be
    // replaced in time and the test would show nothing.
    const std::optional<OrderMatrixController::CompaniesResult> met = matrix.customersAndPartners();
    QVERIFY(met && !met->isFinished());
    // The preselection row needs no step here, since the unknown customer already makes the form
    // start another load.
    if (change == QLatin1String("sign-out"))
        matrix.logout();
    else if (change == QLatin1String("reload"))
        OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, false);
    // Waiting for the old load first makes sure that its end has passed, so the one entry below is
    // not just a moment before a late result.
    QTRY_VERIFY(met->isFinished());
    QTRY_COMPARE(selector->shownEntries().size(), 1);
    // What the controller keeps now must be a different load, which confirms that the replacement
    // really took place.
    QVERIFY(matrix.customersAndPartners() != met);
}

void TestOrderMatrixPOEditor::failureViewsFitTheirLists_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("partners");
    // Two languages by two selectors give four rows; Arabic adds longer or shorter texts and the
    // right-to-left layout.
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        QTest::newRow(qPrintable(language + QStringLiteral(" partners"))) << language << true;
        QTest::newRow(qPrintable(language + QStringLiteral(" customers"))) << language << false;
    }
}

// In the smallest window, a selector's failed load shows its whole failure view: Retry inside
// the list, nothing to scroll.
void TestOrderMatrixPOEditor::failureViewsFitTheirLists()
{
    QFETCH(QString, language);
    QFETCH(bool, partners);
    // The language is set in the localizations and in the settings, and the direction in the
    // application and in the test window, so that texts and layout change together.
    AppLocalizations::setCurrentLanguage(language);
    SettingsController::instance().bindableLocale().setValue(language);
    qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    m_scope.window()->setLayoutDirection(qApp->layoutDirection());
    // Puts English back on leaving, early returns included, because later tests compare English
    // captions.
    auto restore = qScopeGuard([] {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
    });
    m_scope.window()->resize(1280, 720);
    // Exactly one of the two loads fails, so the failure view belongs to the selector being
    // opened.
    m_partnersFail = partners;
    m_customersFail = !partners;
    OrderMatrixAddEditPOWidget *editor = openEditor();
    QTRY_VERIFY(editor->form());
    m_scope.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_scope.window()));
    textfields::VDTextField *field =
        partners ? editor->form()->partnerSelector()->field() : editor->form()->customerSelector()->field();
    QuoteToolSuggestionList *list =
        partners ? editor->form()->partnerSelector()->list() : editor->form()->customerSelector()->list();
    const QString retryName = partners ? QStringLiteral("poPartnerRetry") : QStringLiteral("poCustomerRetry");
    field->focusInput();
    QTRY_VERIFY(list->isOpen());
    // The button is found by its object name, which stays the same in both languages. The box may
    // not exist yet, hence the check before the search.
    QTRY_VERIFY_WITH_TIMEOUT(list->box() && list->box()->findChild<QAbstractButton *>(retryName), 10000);
    // Positions read during an animation would be wrong, so the picture and the measurements wait
    // until nothing moves.
    QVERIFY(TestSupport::waitUntilStill());
    VDPopupBox *box = list->box();
    // Pictures go below VTX_BUILD_DIR, or below the temporary directory when that variable is not
    // set.
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    QVERIFY(m_scope.window()->grab().save(
        dir + QStringLiteral("/po_editor_%1_failed_%2.png").arg(partners ? "partners" : "customers", language)));
    QVERIFY(m_scope.window()->rect().contains(box->geometry()));
    // A scroll bar whose maximum is 0 has nothing to scroll, so the failure view fits as a whole.
    QCOMPARE(box->scrollArea()->verticalScrollBar()->maximum(), 0);
    QWidget *viewport = box->scrollArea()->viewport();
    auto *retry = box->findChild<QAbstractButton *>(retryName);
    // The button's rectangle is brought into viewport coordinates first; contains() then requires
    // it to be visible in full and not just in part.
    QVERIFY(viewport->rect().contains(QRect(retry->mapTo(viewport, QPoint(0, 0)), retry->size())));
    list->close();
}

void TestOrderMatrixPOEditor::numberFieldSitsInTheTitleBar_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // Two languages by four window sizes give eight rows, named after both, such as "en 1280x720".
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

// Measures the number field within the title bar and the date button within the field, in both
// layout directions. The failure messages carry the measured numbers, so a failed run can be
// judged without a picture.
void TestOrderMatrixPOEditor::numberFieldSitsInTheTitleBar()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    AppLocalizations::setCurrentLanguage(language);
    qApp->setLayoutDirection(AppLocalizations::textDirectionFor(language));
    m_scope.window()->setLayoutDirection(qApp->layoutDirection());
    m_scope.window()->resize(size);
    QPointer<OrderMatrixAddEditPOWidget> editor = openEditor();
    OrderMatrixOrderAddEditPODataWidget *form = editor->form();
    QVERIFY(form);
    QVERIFY(TestSupport::waitUntilStill());
    QToolButton *date = form->dateButton();
    textfields::VDTextField *number = nullptr;
    QWidget *bar = date;
    // Climbs from the date button to the form's direct child, which is the title bar, and keeps
    // the first text field met on the way. If the button were not inside the form, bar would end
    // as null and the check below would fail.
    for (; bar && bar->parentWidget() != form; bar = bar->parentWidget())
        if (!number)
            number = qobject_cast<textfields::VDTextField *>(bar);
    QVERIFY(number && bar);
    const QRect box(number->mapTo(bar, QPoint()), number->size());
    const QString seen = QStringLiteral("field %1,%2 %3x%4 in a bar %5 high")
                             .arg(box.x())
                             .arg(box.y())
                             .arg(box.width())
                             .arg(box.height())
                             .arg(bar->height());
    // The kit's height of a labelled one-line field: the bar does not stretch it.
    textfields::VDTextField kitField(1);
    // The same label as a reference, since the label adds to the height that the field asks for.
    kitField.setLabelText(QStringLiteral("PO #"));
    QVERIFY2(number->height() == kitField.sizeHint().height(),
             qPrintable(seen + QStringLiteral(", the kit's field is %1 high").arg(kitField.sizeHint().height())));
    // Inside the bar with room around it: its outline stays off the divider under the bar.
    QVERIFY2(box.top() >= 0 && bar->height() - box.bottom() - 1 >= 4, qPrintable(seen));
    // QRect::bottom() is the last row inside, hence the extra 1: a field 40 high at 6 in a bar of
    // 52 has bottom 45 and 52 - 45 - 1 = 6 free below. The gaps above and below may differ by a
    // quarter of the field's height, 10 in this case.
    QVERIFY2(qAbs(box.top() - (bar->height() - box.bottom() - 1)) <= number->height() / 4, qPrintable(seen));
    // The date button sits whole inside the field, at its end, clear of the outline.
    const QRect button(date->mapTo(number, QPoint()), date->size());
    // The field's rectangle is drawn in by 2 pixels on each side, which keeps the button off the
    // outline.
    QVERIFY2(number->rect().adjusted(2, 2, -2, -2).contains(button),
             qPrintable(seen
                        + QStringLiteral(", date button %1,%2 %3x%4")
                              .arg(button.x())
                              .arg(button.y())
                              .arg(button.width())
                              .arg(button.height())));
    // The field's end is its left half in a right-to-left layout and its right half otherwise.
    const bool rtl = qApp->layoutDirection() == Qt::RightToLeft;
    QVERIFY(rtl ? button.center().x() < number->width() / 2 : button.center().x() > number->width() / 2);
    // The text input must stop before the button, or a long number would run underneath it.
    const QRect input(number->lineEdit()->mapTo(number, QPoint()), number->lineEdit()->size());
    QVERIFY(!input.intersects(button));
    QVERIFY(m_scope.window()->grab().save(
        QDir::tempPath()
        + QStringLiteral("/po_editor_title_%1_%2x%3.png").arg(language).arg(size.width()).arg(size.height())));
    // Nothing was entered, so the editor closes without a question and the pointer turns null.
    form->closeButton()->click();
    QTRY_VERIFY(!editor);
}

// Takes pictures of the editor's states in both languages: new, asking, loading, editing, failed,
// and with its lists open. The waits between them double as checks that each state is reached.
void TestOrderMatrixPOEditor::screenshots()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        SettingsController::instance().bindableLocale().setValue(language);
        qApp->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        m_scope.window()->setLayoutDirection(qApp->layoutDirection());
        // One filled form serves three pictures. Its save is cancelled at the question, so the
        // same editor can then be closed to show the question about discarding.
        QPointer<OrderMatrixAddEditPOWidget> fresh = openEditor();
        fillNewPO(fresh->form());
        QVERIFY(TestSupport::waitUntilStill());
        QVERIFY(m_scope.window()->grab().save(dir + QStringLiteral("/po_editor_new_%1.png").arg(language)));
        launchDetached(fresh->form()->onPlaceOrderPressed(), QStringLiteral("test"), QStringLiteral("save"));
        QTRY_VERIFY(visibleConfirmation());
        QVERIFY(visibleConfirmation()->grab().save(dir + QStringLiteral("/po_editor_confirm_%1.png").arg(language)));
        visibleConfirmation()->cancelButton()->click();
        // The cancelled save has to finish first; the tap outside is meant for an editor that is
        // no longer busy.
        QTRY_VERIFY(!fresh->isBusy());
        fresh->tapOutside();
        QTRY_VERIFY(visibleConfirmation());
        QVERIFY(visibleConfirmation()->grab().save(dir + QStringLiteral("/po_editor_discard_%1.png").arg(language)));
        confirm();
        QTRY_VERIFY(!fresh);

        QPointer<OrderMatrixAddEditPOWidget> edited = openEditor(QStringLiteral("11"));
        // Taken right after opening, before the event loop can deliver the order, so the loader is
        // still on show.
        QVERIFY(m_scope.window()->grab().save(dir + QStringLiteral("/po_editor_loading_%1.png").arg(language)));
        QTRY_VERIFY(edited->form());
        // The customer arrives after the form, and a picture without it would show a half-filled
        // editor.
        QTRY_VERIFY(edited->form()->customer.value().has_value());
        QVERIFY(TestSupport::waitUntilStill());
        QVERIFY(m_scope.window()->grab().save(dir + QStringLiteral("/po_editor_edit_%1.png").arg(language)));
        // The confirmations were windows of their own: the focus comes back with the window.
        m_scope.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_scope.window()));
        edited->form()->customerSelector()->field()->focusInput();
        QTRY_VERIFY(edited->form()->customerSelector()->list()->isOpen());
        QVERIFY(TestSupport::waitUntilStill());
        QVERIFY(m_scope.window()->grab().save(dir + QStringLiteral("/po_editor_customers_%1.png").arg(language)));
        edited->form()->customerSelector()->list()->close();
        edited->form()->closeButton()->click();
        // An unchanged order closes without a question, so it is answered only if it is there.
        if (visibleConfirmation())
            confirm();
        QTRY_VERIFY(!edited);

        m_detailsFail = true;
        QPointer<OrderMatrixAddEditPOWidget> failed = openEditor(QStringLiteral("11"));
        QTRY_VERIFY(failed->failureView());
        QVERIFY(m_scope.window()->grab().save(dir + QStringLiteral("/po_editor_failed_%1.png").arg(language)));
        failed->tapOutside();
        // Switched back before the next language, whose edited order needs its details to load.
        m_detailsFail = false;

        QPointer<OrderMatrixAddEditPOWidget> partners = openEditor();
        m_scope.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_scope.window()));
        partners->form()->partnerSelector()->field()->focusInput();
        QTRY_VERIFY(partners->form()->partnerSelector()->list()->isOpen());
        // Waits for the one partner of the reply, so that the picture shows the entry and not the
        // list still loading.
        QTRY_COMPARE(partners->form()->partnerSelector()->shownEntries(), 1);
        QVERIFY(m_scope.window()->grab().save(dir + QStringLiteral("/po_editor_partners_%1.png").arg(language)));
        partners->form()->partnerSelector()->list()->close();
        partners->form()->closeButton()->click();
        QTRY_VERIFY(!partners);
    }
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
}

QTEST_MAIN(TestOrderMatrixPOEditor)
#include "test_order_matrix_po_editor.moc"
