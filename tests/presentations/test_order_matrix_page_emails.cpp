/*
 * Checks the e-mail entries of an order's row menu by running the orders page in a window and
 * reading what reaches a local HTTP server. Replies, endpoints, session and access rights are set
 * up once; the e-mail reply, the request log and the recorded notes are reset before each test
 * row. A test opens the menu of a prepared order, presses a key and answers the question, then
 * compares request fields and the notification told. The order data decides which menu appears, so
 * ids, statuses and expected captions have to change together.
 */
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/failure_report.h"
#include "loopback_http_server.h"
#include "matrix_page_fixture.h"
#include "notification_recorder.h"
#include "presentations/menu/order_matrix/order_matrix_orders_list_model.h"
#include "presentations/menu/order_matrix/order_matrix_orders_page.h"
#include "presentations/menu/order_matrix/order_matrix_page.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QListView>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kEmailPath = QStringLiteral("/api/order-matrix-email-trigger");

// The id is worked into the other fields: "31" gives order number "PO-31", customer "C-31" and
// company "Acme 31", the texts the question is later searched for. Amounts and ids are JSON
// strings, not numbers.
QJsonObject emailsOrder(const QString &id, const QString &createdAt, const QString &payment, const QString &status)
{
    return QJsonObject{{"order_id", id},
                       {"order_no", "PO-" + id},
                       {"partner_id", "1"},
                       {"partner_type", "Admin"},
                       {"customer_id", "C-" + id},
                       {"custom_type", "Customer"},
                       {"company_name", "Acme " + id},
                       {"ex_work", "Dubai"},
                       {"currency", "$"},
                       {"order_by", "7"},
                       {"grand_total", "1250.5"},
                       {"created_at", createdAt},
                       {"order_status", status},
                       {"payment_status", payment},
                       {"status", "Payment Pending"}};
}

// The three pairs of payment and order status stand for the three menus under test. openMenuOf()
// waits for exactly three records, so an order added here needs that number changed too.
QByteArray emailsOrderList()
{
    const QJsonArray orders{emailsOrder("31", "2025-05-03 10:00:00", "Pending", "Open"),
                            emailsOrder("32", "2025-05-02 10:00:00", "Received", "Open"),
                            emailsOrder("33", "2025-05-01 10:00:00", "Partial", "Completed")};
    return QJsonDocument(QJsonObject{{"status", "1"}, {"order_list", orders}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The order e-mails walked on the real Orders tab against a loopback back-end: the row's menu,
// its single-key shortcuts, the question naming the e-mail and the order, what is sent and what
// the user is told.
class TestOrderMatrixPageEmails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    // QtTest runs the slot ending in _data first, then the slot of the same name once per row, so
    // the two names have to stay paired.
    void keySendsTheEmailAfterTheQuestion_data();
    void keySendsTheEmailAfterTheQuestion();
    void reminderOnlyWhilePaymentIsDue_data();
    void reminderOnlyWhilePaymentIsDue();
    void discardedOrRefusedReminder();

private:
    // Opens the menu of the order's row on a shown page.
    void openMenuOf(OrderMatrixPage &page, const QString &orderId);
    // Answers the shown question.
    void answer(bool confirm);

    // Members are destroyed in reverse order, so the session ends while the server and the
    // directory still exist.
    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // Optional because the session is made only in initTestCase(), after the endpoints point at
    // the server.
    std::optional<SessionTestScope> m_session;
    NotificationRecorder m_notes;
    // The handler reads this at the moment of a request, so a test can change the back-end's
    // answer while its page is open.
    LoopbackResponse m_emailReply = LoopbackResponse::json(R"({"status":"1"})");
};

void TestOrderMatrixPageEmails::initTestCase()
{
    m_dir.open();
    const QByteArray orders = emailsOrderList();
    // The list is captured by value: the local bytes are gone once this method returns, while the
    // handler serves later requests.
    m_server.handle(QStringLiteral("/api/order-matrix-order-list"),
                    [orders](const LoopbackRequest &) { return LoopbackResponse::json(orders); });
    m_server.handle(kEmailPath, [this](const LoopbackRequest &) { return m_emailReply; });
    // Other requests of the page get an accepted reply with an empty user list.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","user_list":[]})"); });
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    FailureReport::setHandler([](std::exception_ptr, const QString &, const QString &, const QString &) {});
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("admin")));
    AppAccessLevelEntity access;
    // The expected menus, with their edit, cancel and delete entries, are compared for a user
    // holding both rights.
    access.isAdmin = access.orderMatrixEdit = true;
    MatrixPageFixture::signIn(QStringLiteral("admin"), access);
    OrderMatrixController::instance().resultGap = std::chrono::milliseconds(0);
}

// Runs before each data row. The accepted reply is restored because the refusal test replaces it,
// and the emptied log lets the tests compare request counts with plain 0 and 1.
void TestOrderMatrixPageEmails::init()
{
    m_emailReply = LoopbackResponse::json(R"({"status":"1"})");
    m_server.clearRequests();
    m_notes.clear();
}

void TestOrderMatrixPageEmails::openMenuOf(OrderMatrixPage &page, const QString &orderId)
{
    page.resize(1300, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // Both conditions are needed: a page that has not begun to load is not loading either, so the
    // record count shows that the reply has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading() && page.ordersPage()->model()->recordCount() == 3, 10000);
    const OrderMatrixOrdersListModel *model = page.ordersPage()->model();
    int row = -1;
    // The model also has rows that are no orders, hence isRecord() before the record is read.
    // Below, -1 means that no order has the id, and row 0 is refused as well.
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->isRecord(i) && model->row(i).record->orderId == orderId)
            row = i;
    QVERIFY(row > 0);
    // The row's own button opens its menu.
    page.ordersPage()->showActionsFor(row);
    QWidget *button = page.ordersPage()->actionsButton();
    // Checked before the click, so that a hidden or disabled button is told as such and not as a
    // menu that failed to open.
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(page.ordersPage()->actionsMenu()->isOpen());
}

// Waits for the question to appear and, after the click, to vanish, so that a later look for a
// question cannot find this one. The dialog pointer is not used after the click.
void TestOrderMatrixPageEmails::answer(bool confirm)
{
    QTRY_VERIFY(MatrixPageFixture::shownConfirmation());
    ConfirmationDialogWidget *dialog = MatrixPageFixture::shownConfirmation();
    (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
    QTRY_VERIFY(!MatrixPageFixture::shownConfirmation());
}

// The key travels as int and is cast back in the test; "sent" is the value expected in the
// request's type field.
void TestOrderMatrixPageEmails::keySendsTheEmailAfterTheQuestion_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("sent");
    QTest::newRow("J: payment reminder") << int(Qt::Key_J) << "Payment Reminder?"
                                         << "payment_reminder";
    QTest::newRow("K: payment received") << int(Qt::Key_K) << "Payment Received?"
                                         << "payment_received";
    QTest::newRow("L: order received") << int(Qt::Key_L) << "Order Received?"
                                       << "order_received";
}

void TestOrderMatrixPageEmails::keySendsTheEmailAfterTheQuestion()
{
    QFETCH(int, key);
    QFETCH(QString, question);
    QFETCH(QString, sent);
    OrderMatrixPage page;
    openMenuOf(page, QStringLiteral("31"));
    MatrixPageFixture::pressInMenu(page.ordersPage()->actionsMenu(), Qt::Key(key));
    QTRY_VERIFY(!page.ordersPage()->actionsMenu()->isOpen());
    // Asked first, naming the e-mail and the order; nothing is sent before the answer.
    QTRY_VERIFY(MatrixPageFixture::shownConfirmation());
    const QString shown = MatrixPageFixture::confirmationText(MatrixPageFixture::shownConfirmation());
    QVERIFY2(shown.contains(question) && shown.contains(QStringLiteral("PO-31"))
                 && shown.contains(QStringLiteral("Acme 31")),
             qPrintable(shown));
    // With the question still open the log must be empty, which shows that the key alone sends
    // nothing.
    QCOMPARE(m_server.requestsTo(kEmailPath), 0);

    answer(true);
    QTRY_COMPARE(m_server.requestsTo(kEmailPath), 1);
    const LoopbackRequest request = m_server.lastRequest();
    QCOMPARE(request.fields.value("order_id"), QStringLiteral("31"));
    QCOMPARE(request.fields.value("type"), sent);
    // The count rises when the server gets the request; the success note follows after the reply,
    // so it is waited for.
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Email Sent Successfully"));
}

// The whole menu is listed in order, with "-" for a separator, so a moved or additional entry
// fails as well as a missing one.
void TestOrderMatrixPageEmails::reminderOnlyWhilePaymentIsDue_data()
{
    QTest::addColumn<QString>("orderId");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("open, payment pending")
        << "31"
        << QStringList{
               "Edit Order",       "Create Shipment", "-", "Payment Status", "Order Status", "-", "Payment Reminder",
               "Payment Received", "Order Received",  "-", "Cancel",         "Delete"};
    // Differs from the pending order by one entry: without "Payment Reminder" the list has 11
    // items instead of 12.
    QTest::newRow("open, payment received")
        << "32" << QStringList{"Edit Order",       "Create Shipment", "-", "Payment Status", "Order Status", "-",
                               "Payment Received", "Order Received",  "-", "Cancel",         "Delete"};
    // The payment is "Partial", yet a completed order offers none of the three e-mails, and
    // neither Cancel nor Delete.
    QTest::newRow("completed") << "33"
                               << QStringList{"Edit Order", "Edit Shipment", "-", "Payment Status", "Order Status"};
}

// The menu as shown on the row; J asks nothing where no reminder is offered.
void TestOrderMatrixPageEmails::reminderOnlyWhilePaymentIsDue()
{
    QFETCH(QString, orderId);
    QFETCH(QStringList, captions);
    OrderMatrixPage page;
    openMenuOf(page, orderId);
    QCOMPARE(MatrixPageFixture::menuCaptions(page.ordersPage()->actionsMenu()), captions);
    // Reached for orders 32 and 33. The key must leave the menu open and bring up no question,
    // which shows that the shortcut goes away with its entry.
    if (!captions.contains(QStringLiteral("Payment Reminder"))) {
        MatrixPageFixture::pressInMenu(page.ordersPage()->actionsMenu(), Qt::Key_J);
        QVERIFY(page.ordersPage()->actionsMenu()->isOpen());
        QVERIFY(!MatrixPageFixture::shownConfirmation());
    }
    page.ordersPage()->actionsMenu()->close();
    QCOMPARE(m_server.requestsTo(kEmailPath), 0);
}

// Two rounds on one page: the first cancels and must send nothing, the second confirms and meets a
// refusal. The refusal is set between them, and the request log then holds just the second round's
// e-mail.
void TestOrderMatrixPageEmails::discardedOrRefusedReminder()
{
    OrderMatrixPage page;
    openMenuOf(page, QStringLiteral("31"));
    MatrixPageFixture::pressInMenu(page.ordersPage()->actionsMenu(), Qt::Key_J);
    answer(false);
    QCOMPARE(m_server.requestsTo(kEmailPath), 0);

    // Refused: the back-end's own message is told.
    m_emailReply = LoopbackResponse::json(R"({"status":"0","message":"No e-mail on file"})");
    // A right-click on the row opens its menu too.
    QListView *list = page.ordersPage()->listView();
    // Row 1 is the first order row. visualRect() is in viewport coordinates, so the click goes to
    // the viewport, 40 pixels in from the row's left edge and at half its height.
    const QRect row = list->visualRect(page.ordersPage()->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(row.left() + 40, row.center().y()));
    QTRY_VERIFY(page.ordersPage()->actionsMenu()->isOpen());
    MatrixPageFixture::pressInMenu(page.ordersPage()->actionsMenu(), Qt::Key_J);
    answer(true);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("No e-mail on file"));
    // The refused request was a real reminder, and its refusal must not also be told as a success.
    QCOMPARE(m_server.lastRequest().fields.value("type"), QStringLiteral("payment_reminder"));
    QVERIFY(m_notes.lastBody(NotificationType::success).isEmpty());
}

QTEST_MAIN(TestOrderMatrixPageEmails)
#include "test_order_matrix_page_emails.moc"
