/*
 * Runs the order actions (cancel, reopen, delete, payment status, e-mail) against a loopback HTTP
 * server that this test controls. Each test stores a JSON reply per path, awaits an action with a
 * canned answer to its question, then checks the order object, the controller's cached list, the
 * requests received and the notifications recorded. A reply with status "1" accepts and one with
 * "0" refuses. Server, reply table and session last for the whole class, while requests and notes
 * are cleared before each test; a stored reply stays until it is replaced, so a test sets the ones
 * it relies on.
 */
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/failure_report.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::await;
using Entry = OrderMatrixOrderActions::Entry;

namespace {

// The id also makes the order number, so "11" gives "PO-11", the text the success note is searched
// for.
OrderMatrixOrderDetailsRef actionOrder(const QString &id, OrderStatus status = OrderStatus::open,
                                       OrderPaymentStatus payment = OrderPaymentStatus::pending)
{
    auto order = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
    order->orderId = id;
    order->orderNo = "PO-" + id;
    order->orderStatus = status;
    order->paymentStatus = payment;
    order->grandTotal = QStringLiteral("1250.5");
    order->currency = QStringLiteral("$");
    order->createdAt = QDateTime(QDate(2025, 5, 3), QTime(10, 0));
    return order;
}

// Rights other than these two keep the model's defaults.
AppAccessLevelEntity actionAccess(bool admin, bool edit)
{
    AppAccessLevelEntity access;
    access.isAdmin = admin;
    access.orderMatrixEdit = edit;
    return access;
}

// Answers every question with `answer` and keeps the titles asked.
OrderMatrixOrderActions::Confirm answering(bool answer, QStringList *asked)
{
    // The captures live in the closure, not in the coroutine's frame, so the closure and the list
    // behind `asked` must both outlive the task. The parameters are taken by value because a
    // coroutine copies those into its frame.
    return [answer, asked](QString title, QString, ConfirmationDialogTypeEnum, std::optional<QString>,
                           std::optional<QString>) -> QCoro::Task<bool> {
        asked->append(title);
        co_return answer;
    };
}

} // namespace

// The order actions: the menu's entries by status and right, and each action's change and undo
// against a back-end that accepts or refuses.
class TestOrderMatrixOrderActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void entriesByStatusAndRight_data();
    void entriesByStatusAndRight();
    void cancelShownAtOnceAndUndoneWhenRefused();
    void deleteTakesTheOrderOutAndPutsItBack();
    void deleteIsSentWithoutAReadableCachedList();
    void paymentStatusAppliesOnlyOnceAccepted();
    void emailsAskFirstAndTellTheBackEndsMessage();

private:
    // Holds for every later request to `path`. The table is read when a request arrives, so a test
    // can change the answer between two actions without a new fallback.
    void answer(const QString &path, QByteArray body) { m_replies[path] = LoopbackResponse::json(std::move(body)); }

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    QHash<QString, LoopbackResponse> m_replies;
    // Optional so that signing in can wait until initTestCase has the database open and the server
    // listening. Being declared after both, it is also destroyed before them.
    std::optional<SessionTestScope> m_session;
    NotificationRecorder m_notes;
    // Replies are looked up by exact path, so these must be spelled as the actions send them;
    // another spelling would find no entry.
    const QString kCancel = QStringLiteral("/api/order-matix-cancel-order");
    const QString kDelete = QStringLiteral("/api/order-matix-delete-order");
    const QString kPayment = QStringLiteral("/api/order-matrix-toggle-payment-status");
    const QString kEmail = QStringLiteral("/api/order-matrix-email-trigger");
};

void TestOrderMatrixOrderActions::initTestCase()
{
    m_dir.open();
    // The server has to listen before the endpoints are pointed at it, and both come before the
    // session signs in.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // A path without an entry gets a default-constructed response.
    m_server.setFallback([this](const LoopbackRequest &r) { return m_replies.value(r.path); });
    // Several tests provoke failures on purpose, so the handler does nothing with them.
    FailureReport::setHandler([](std::exception_ptr, const QString &, const QString &, const QString &) {});
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("admin")));
}

void TestOrderMatrixOrderActions::init()
{
    m_server.clearRequests();
    m_notes.clear();
    // The controller is one shared instance: a list set by an earlier test could otherwise still
    // be there for the next.
    OrderMatrixController::instance().logout();
}

void TestOrderMatrixOrderActions::entriesByStatusAndRight_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("payment");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QList<Entry>>("expected");
    const int open = int(OrderStatus::open), partial = int(OrderStatus::partial),
              completed = int(OrderStatus::completed), cancelled = int(OrderStatus::cancelled);
    const int pending = int(OrderPaymentStatus::pending), received = int(OrderPaymentStatus::received);
    // A cancelled order can only be reopened, even by an administrator.
    QTest::newRow("cancelled") << cancelled << pending << true << QList<Entry>{Entry::openOrder};
    QTest::newRow("completed, admin") << completed << pending << true
                                      << QList<Entry>{Entry::editOrder, Entry::editShipment, Entry::paymentStatus,
                                                      Entry::orderStatus};
    // Differs from the row above only in the right, which shows that orderStatus is the entry the
    // right adds.
    QTest::newRow("completed, no rights")
        << completed << pending << false << QList<Entry>{Entry::editOrder, Entry::editShipment, Entry::paymentStatus};
    // Pending payment brings the reminder, which the received row below lacks. Cancel and delete
    // are expected for the open order but not for this partly handled one.
    QTest::newRow("partial") << partial << pending << true
                             << QList<Entry>{Entry::editOrder,       Entry::createShipment, Entry::editShipment,
                                             Entry::paymentStatus,   Entry::orderStatus,    Entry::paymentReminder,
                                             Entry::paymentReceived, Entry::orderReceived};
    QTest::newRow("open, received") << open << received << true
                                    << QList<Entry>{Entry::editOrder,   Entry::createShipment,  Entry::paymentStatus,
                                                    Entry::orderStatus, Entry::paymentReceived, Entry::orderReceived,
                                                    Entry::cancel,      Entry::deleteOrder};
}

void TestOrderMatrixOrderActions::entriesByStatusAndRight()
{
    QFETCH(int, status);
    QFETCH(int, payment);
    QFETCH(bool, admin);
    QFETCH(QList<Entry>, expected);
    const auto order = actionOrder("1", OrderStatus(status), OrderPaymentStatus(payment));
    // The edit right stays false, so only the administrator flag varies. Comparing lists checks
    // the order of the entries as well as their presence.
    QCOMPARE(OrderMatrixOrderActions::entriesFor(actionAccess(admin, false), *order), expected);
}

void TestOrderMatrixOrderActions::cancelShownAtOnceAndUndoneWhenRefused()
{
    const auto order = actionOrder("11");
    QStringList asked;
    QList<OrderStatus> drawn;
    // Notes the status at each redraw, so `drawn` tells what the user would have seen, step by
    // step.
    const std::function<void()> redraw = [&drawn, order] { drawn.append(order->orderStatus); };

    answer(kCancel, R"({"status":"1"})");
    await(OrderMatrixOrderActions::cancel(order, answering(true, &asked), redraw));
    QCOMPARE(asked, QStringList{"Cancel order?"});
    QCOMPARE(order->orderStatus, OrderStatus::cancelled);
    // One redraw is enough when the change is accepted, and it already shows the new status.
    QCOMPARE(drawn, QList<OrderStatus>{OrderStatus::cancelled});
    QTRY_VERIFY(m_notes.lastBody(NotificationType::success).contains("\"PO-11\""));

    answer(QStringLiteral("/api/order-matix-open-order"), R"({"status":"0","message":"Locked"})");
    drawn.clear();
    await(OrderMatrixOrderActions::reopen(order, answering(true, &asked), redraw));
    // The order starts out cancelled here: reopening draws it open at once, and the refusal draws
    // it cancelled again.
    QCOMPARE(drawn, (QList<OrderStatus>{OrderStatus::open, OrderStatus::cancelled}));
    QCOMPARE(order->orderStatus, OrderStatus::cancelled);
    // The refusal's own reason is told.
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("Locked"));

    // Not confirmed: nothing is sent.
    m_server.clearRequests();
    await(OrderMatrixOrderActions::reopen(order, answering(false, &asked), redraw));
    QCOMPARE(m_server.requests().size(), 0);
}

void TestOrderMatrixOrderActions::deleteTakesTheOrderOutAndPutsItBack()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    const OrderMatrixOrderList list{actionOrder("1"), actionOrder("2"), actionOrder("3")};
    matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready(list));
    QStringList asked;

    // While the back-end is asked, the order is already gone from the cached list.
    std::optional<int> cachedWhileAsked;
    // Runs while the action waits for its reply, so it sees the list as the user would meanwhile.
    // An empty optional means no delete was requested, -1 that the list was not ready.
    m_server.setFallback([this, &matrix, &cachedWhileAsked](const LoopbackRequest &r) {
        if (r.path == kDelete) {
            const auto cached = matrix.allOrdersData()->valueIfReady();
            cachedWhileAsked = cached ? int(cached->size()) : -1;
        }
        return m_replies.value(r.path);
    });
    answer(kDelete, R"({"status":"0","message":"Shipped already"})");
    await(OrderMatrixOrderActions::remove(list[1], answering(true, &asked)));
    // Put back before the first check: a failing QCOMPARE returns at once and would leave the
    // server with a reference to a dead local.
    m_server.setFallback([this](const LoopbackRequest &r) { return m_replies.value(r.path); });
    // Three orders with one taken out leave 2.
    QCOMPARE(cachedWhileAsked, std::optional<int>(2));
    const OrderMatrixOrderList back = await(matrix.allOrdersData()->wait());
    QCOMPARE(back.size(), 3);
    // Compares pointers, so the same object must return, not an equal copy.
    QCOMPARE(back[1].get(), list[1].get()); // at its former place
    // The title alone is told here; unlike with reopening, the back-end's "Shipped already" is not
    // passed on.
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("Failed to delete the order"));
    QVERIFY(!matrix.filteredOrdersData());

    answer(kDelete, R"({"status":"1"})");
    await(OrderMatrixOrderActions::remove(list[1], answering(true, &asked)));
    QCOMPARE(await(matrix.allOrdersData()->wait()).size(), 2);
    QCOMPARE(asked.last(), QStringLiteral("Delete order?"));
}

void TestOrderMatrixOrderActions::deleteIsSentWithoutAReadableCachedList()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // The co_return is never reached, but it makes the lambda a coroutine, so that the exception
    // ends up in the task instead of leaving the call itself.
    const OrderMatrixController::OrderListResult::Body failing = []() -> QCoro::Task<OrderMatrixOrderList> {
        throw std::runtime_error("unreadable");
        co_return OrderMatrixOrderList{};
    };
    matrix.setAllOrdersData(OrderMatrixController::OrderListResult::start(failing));
    QStringList asked;
    answer(kDelete, R"({"status":"1"})");
    await(OrderMatrixOrderActions::remove(actionOrder("9"), answering(true, &asked)));
    QCOMPARE(m_server.requestsTo(kDelete), 1);
    QVERIFY(matrix.allOrdersData()->hasFailed()); // left as it was

    // Second case: no list is cached at all. The request count runs on, so one more delete makes
    // 2.
    matrix.setAllOrdersData(std::nullopt);
    await(OrderMatrixOrderActions::remove(actionOrder("9"), answering(true, &asked)));
    QCOMPARE(m_server.requestsTo(kDelete), 2);
    QVERIFY(!matrix.allOrdersData());
}

void TestOrderMatrixOrderActions::paymentStatusAppliesOnlyOnceAccepted()
{
    const auto order = actionOrder("5");
    order->status = QStringLiteral("Payment Pending");
    std::optional<OrderPaymentStatus> seenWhileAsked;
    // Records the payment status at the moment of the request; still pending there means nothing
    // was changed ahead of the reply.
    m_server.setFallback([this, order, &seenWhileAsked](const LoopbackRequest &r) {
        if (r.path == kPayment)
            seenWhileAsked = order->paymentStatus;
        return m_replies.value(r.path);
    });
    answer(kPayment, R"({"status":"1"})");
    await(OrderMatrixOrderActions::changePaymentStatus(order, OrderPaymentStatus::received, {}));
    QCOMPARE(seenWhileAsked, std::optional(OrderPaymentStatus::pending));
    QCOMPARE(order->paymentStatus, OrderPaymentStatus::received);
    // An accepted payment also moves the order's wording on, from "Payment Pending" to
    // "Processing".
    QCOMPARE(order->status, std::optional<QString>("Processing"));

    answer(kPayment, R"({"status":"0","message":"Closed books"})");
    // The empty function shows that a redraw is optional. The refused change to partial must leave
    // the earlier received in place.
    await(OrderMatrixOrderActions::changePaymentStatus(order, OrderPaymentStatus::partial, {}));
    m_server.setFallback([this](const LoopbackRequest &r) { return m_replies.value(r.path); });
    QCOMPARE(order->paymentStatus, OrderPaymentStatus::received);
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("Failed to update Payment Status"));
}

void TestOrderMatrixOrderActions::emailsAskFirstAndTellTheBackEndsMessage()
{
    const auto order = actionOrder("7");
    QStringList asked;
    await(OrderMatrixOrderActions::sendEmail(order, OrderMatrixEmailTriggerEnum::paymentReceived,
                                             answering(false, &asked)));
    QCOMPARE(asked, QStringList{"Payment Received?"});
    // The question was asked but declined, so nothing may reach the server.
    QCOMPARE(m_server.requestsTo(kEmail), 0);

    m_notes.clear();
    answer(kEmail, R"({"status":"0","message":"No e-mail on file"})");
    await(OrderMatrixOrderActions::sendEmail(order, OrderMatrixEmailTriggerEnum::paymentReceived,
                                             answering(true, &asked)));
    // The enum value travels as text in the form field "type".
    QCOMPARE(m_server.requests().last().fields.value("type"), QStringLiteral("payment_received"));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("No e-mail on file"));

    answer(kEmail, R"({"status":"1"})");
    await(
        OrderMatrixOrderActions::sendEmail(order, OrderMatrixEmailTriggerEnum::orderReceived, answering(true, &asked)));
    // This accepting reply has no message of its own, so the fixed text is told.
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Email Sent Successfully"));
}

// The Q_OBJECT class is declared in this .cpp, so its generated moc code has to be included below
// or the program would not link.
QTEST_MAIN(TestOrderMatrixOrderActions)
#include "test_order_matrix_order_actions.moc"
