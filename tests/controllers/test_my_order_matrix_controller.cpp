/*
 * Drives the shared MyOrderMatrixController against a loopback HTTP server that answers each
 * request with the current m_reply and m_status, so a test sets the reply first and then calls the
 * controller. The grouping table goes round the server and hands prepared orders straight to
 * group. initTestCase fixes the time zone, server, failure handler, session and clock for the
 * whole run. Before each test, init clears the reported failures, restores status 200 and signs
 * the controller out, but it leaves m_reply alone, so each test that reads from the server has to
 * set its own.
 */
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <ctime>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

using MyOrder = MyOrderMatrixOrderDetailsRemoteModel;

// An order created at `at` (ISO text as the back-end sends it) with a wire status.
MyOrderMatrixOrderDetailsRef myOrderAt(const QString &id, const QString &at, OrderStatus status = OrderStatus::open)
{
    MyOrder order;
    order.orderId = id;
    // The text must be one that parseDate accepts, as its result is dereferenced directly.
    order.createdAt = *ReplyReader::parseDate(at);
    order.orderStatus = status;
    return std::make_shared<const MyOrder>(order);
}

// "start..end:id,id | ..." with dates as yyyy-MM-dd.
QString myOrderGroups(const MyOrderMatrixController::Grouped &grouped)
{
    // Groups and ids are written in the order they come, so one string comparison checks the
    // ranges, the sorting and the membership together. No groups at all gives an empty string, and
    // a missing date is written as "-".
    QStringList out;
    for (const auto &bucket : grouped) {
        QStringList ids;
        for (const auto &order : bucket.records)
            ids.append(order->orderId);
        const auto day = [](const std::optional<QDateTime> &at) {
            return at ? at->toString("yyyy-MM-dd") : QString("-");
        };
        out.append(day(bucket.range.startDate) + ".." + day(bucket.range.endDate) + ":" + ids.join(','));
    }
    return out.join(" | ");
}

QJsonObject myWireOrder(const QString &id, const QString &createdAt, const QString &status = "open")
{
    // All values are text, the number-like ones included, and updated_at repeats created_at.
    return {{"order_id", id},          {"stock_from", "Dubai"}, {"order_no", "PO-" + id}, {"partner_id", "P-1"},
            {"partner_type", "P"},     {"customer_id", "C-1"},  {"custom_type", "C"},     {"ex_work", "Dubai"},
            {"currency", "$"},         {"order_by", "7"},       {"grand_total", "10"},    {"created_at", createdAt},
            {"updated_at", createdAt}, {"order_status", status}};
}

} // namespace

// The partner's order list holder: its grouping by view and tab at a fixed clock in a zone with
// daylight-saving time, the sorted list from a loopback server, the cached results and sign-out.
class TestMyOrderMatrixController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void groupsByViewAndTab_data();
    void groupsByViewAndTab();
    void listNewestFirstAndGroupedFromTheCache();
    void failuresStayCachedAndReachTheHandlerOnce();
    void signOutForgetsEverything();
    void largeListReadHasNoOtherHolder();

private:
    LoopbackHttpServer m_server;
    // The server's fallback reads this when a request arrives, so it must not change while a read
    // that needs the old reply is still running.
    QByteArray m_reply;
    int m_status = 200;
    // Collects what reaches the failure handler, so a test can tell a reported failure from one
    // that just went to the caller.
    QList<std::exception_ptr> m_reported;
    // Optional because the session is created in initTestCase, after the server is set up. Being
    // the last member it is destroyed first, while the server still exists.
    std::optional<SessionTestScope> m_session;
};

void TestMyOrderMatrixController::initTestCase()
{
    // 31 March 2024 has 23 hours here, 27 October 2024 has 25.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the changed TZ; it has to come before the first date is
    // converted.
    tzset();
    // Listening must succeed before the endpoints are pointed at the server; 0 means that it did
    // not.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.setFallback([this](const LoopbackRequest &) { return LoopbackResponse::json(m_reply, m_status); });
    FailureReport::setHandler(
        [this](std::exception_ptr e, const QString &, const QString &, const QString &) { m_reported.append(e); });
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("partner")));
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    controller.sortGap = controller.groupGap = std::chrono::milliseconds(0);
    // The fixed day is what the default view's row expects as its range, 2024-07-01. It is set
    // once for the run, so the logout in init has to leave it in place.
    controller.clock = [] { return QDateTime(QDate(2024, 7, 1), QTime(12, 0)); };
}

void TestMyOrderMatrixController::init()
{
    m_reported.clear();
    m_status = 200;
    // Drops the cached lists and puts the tab and filters back, so no test groups the list of the
    // one before.
    MyOrderMatrixController::instance().logout();
}

void TestMyOrderMatrixController::groupsByViewAndTab_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("expected");
    using V = MyOrderMatrixOrderTimeViewEnum;
    // Weeks run from Monday to Sunday. Order 1, on Sunday 9 June, closes the week of 3 June, while
    // order 2, at 00:30 on Monday 10 June, opens the next. The week of 25 March contains the
    // 23-hour day and must still end on the 31st.
    QTest::newRow("weeks: Sunday, then Monday 00:30")
        << int(V::weeks) << "all"
        << "2024-06-10..2024-06-16:2 | 2024-06-03..2024-06-09:1 | 2024-03-25..2024-03-31:6,5,4 | "
           "2024-02-12..2024-02-18:3 | 2023-12-25..2023-12-31:7";
    // February 2024 has to end on the 29th, and the December range has to stay within 2023.
    QTest::newRow("months: leap February and December")
        << int(V::months) << "all"
        << "2024-06-01..2024-06-30:2,1 | 2024-03-01..2024-03-31:6,5,4 | 2024-02-01..2024-02-29:3 | "
           "2023-12-01..2023-12-31:7";
    // 23:30 UTC on the 30th is the 31st in Berlin, but a zoned timestamp keeps its UTC day.
    QTest::newRow("dates: the DST night and a zoned time")
        << int(V::dates) << "all"
        << "2024-06-10..2024-06-10:2 | 2024-06-09..2024-06-09:1 | 2024-03-31..2024-03-31:6,5 | "
           "2024-03-30..2024-03-30:4 | 2024-02-15..2024-02-15:3 | 2023-12-31..2023-12-31:7";
    // The default view does not split by date: it makes one group whose two ends are the clock's
    // day, whatever the orders' own dates are. The partial, cancelled and completed orders drop
    // out, and the rest keep their order.
    QTest::newRow("default view, open tab: one group at the clock") << int(V::default_) << "open"
                                                                    << "2024-07-01..2024-07-01:2,6,4";
    // Order 1 is the one cancelled order. Months without a matching order give no empty group.
    QTest::newRow("cancelled from any wire case") << int(V::months) << "cancelled"
                                                  << "2024-06-01..2024-06-30:1";
    QTest::newRow("completed leaves other months out") << int(V::months) << "completed"
                                                       << "2023-12-01..2023-12-31:7";
    // A tab that matches no status gives no groups; it does not fall back to showing all orders.
    QTest::newRow("unknown tab takes none") << int(V::weeks) << "shipped"
                                            << "";
}

void TestMyOrderMatrixController::groupsByViewAndTab()
{
    QFETCH(int, view);
    QFETCH(QString, tab);
    QFETCH(QString, expected);
    // Newest created first, as the cached list holds them.
    const MyOrderMatrixController::OrderList orders{myOrderAt("2", "2024-06-10 00:30:00"),
                                                    myOrderAt("1", "2024-06-09 10:00:00", OrderStatus::cancelled),
                                                    myOrderAt("6", "2024-03-31 03:30:00"),
                                                    myOrderAt("5", "2024-03-31 01:30:00", OrderStatus::partial),
                                                    myOrderAt("4", "2024-03-30T23:30:00Z"),
                                                    myOrderAt("3", "2024-02-15 09:00:00", OrderStatus::partial),
                                                    myOrderAt("7", "2023-12-31 18:00:00", OrderStatus::completed)};
    // The time is handed to group as an argument, so the result depends on its inputs alone.
    const QDateTime now = MyOrderMatrixController::instance().clock();
    const auto grouped = await(MyOrderMatrixController::group(orders, MyOrderMatrixOrderTimeViewEnum(view), tab, now));
    QCOMPARE(myOrderGroups(grouped), expected);
}

void TestMyOrderMatrixController::listNewestFirstAndGroupedFromTheCache()
{
    // The server sends a, b, c, which is not the expected order. Newest first is c (1 March
    // 09:00), b (1 March 08:00), a (5 January).
    m_reply = QJsonDocument(QJsonObject{{"status", "1"},
                                        {"order_list", QJsonArray{myWireOrder("a", "2024-01-05 10:00:00"),
                                                                  myWireOrder("b", "2024-03-01 08:00:00", "Cancel"),
                                                                  myWireOrder("c", "2024-03-01 09:00:00")}}})
                  .toJson();
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    const MyOrderMatrixController::OrderList orders = await(controller.getAllOrders(QStringLiteral("P-1")));
    QCOMPARE(m_server.lastRequest().fields.value("partner_id"), QStringLiteral("P-1"));
    QStringList ids;
    for (const auto &order : orders)
        ids.append(order->orderId);
    QCOMPARE(ids, QStringList({"c", "b", "a"}));

    // Without a cached list the grouping is empty; with one it groups that list.
    QVERIFY(await(controller.getFilteredOrders({MyOrderMatrixOrderTimeViewEnum::months}, "all")).isEmpty());
    // getAllOrders returns its list without storing it, as the empty grouping above shows. The
    // caller has to hand the result over before getFilteredOrders can find it.
    controller.setOrdersFuture(MyOrderMatrixController::OrdersResult::ready(orders));
    const auto grouped = await(controller.getFilteredOrders({MyOrderMatrixOrderTimeViewEnum::months}, "open"));
    // The wire status "Cancel" is read as cancelled, so b is missing from the open tab and March
    // holds c alone.
    QCOMPARE(myOrderGroups(grouped), QString("2024-03-01..2024-03-31:c | 2024-01-01..2024-01-31:a"));
    QVERIFY(controller.ordersFuture() && controller.ordersFuture()->isFinished());
    // Filtering works on the cached list without shrinking it: b is still among the three.
    QCOMPARE(controller.ordersFuture()->valueIfReady()->size(), 3);
    QVERIFY(m_reported.isEmpty());
}

void TestMyOrderMatrixController::failuresStayCachedAndReachTheHandlerOnce()
{
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    // The HTTP status stays 200; it is the "0" in the body that makes this a refusal, which
    // reaches the caller as AppUnknownException.
    m_reply = R"({"status":"0","message":"No partner"})";
    const QString partner = QStringLiteral("P-1");
    controller.setOrdersFuture(MyOrderMatrixController::OrdersResult::start(
        [&controller, partner]() { return controller.getAllOrders(partner); }));
    // Waiting for this failure also ends the read that was started above, so the reply can be
    // replaced afterwards.
    QVERIFY(as<AppUnknownException>(failureOf(controller.getFilteredOrders({}, "all"))));
    // The failed list stays the answer of every later grouping until it is dropped.
    m_reply = R"({"status":"1","order_list":[]})";
    // The server would now answer with a valid empty list, so a failure here shows that no new
    // read was made, even for another view and tab.
    QVERIFY(as<AppUnknownException>(
        failureOf(controller.getFilteredOrders({MyOrderMatrixOrderTimeViewEnum::weeks}, "open"))));
    QVERIFY(m_reported.isEmpty());

    // An entry with nothing but an order_id cannot be read as an order. Unlike a refusal, this
    // failure goes to the handler as well as to the caller.
    m_reply = R"({"status":"1","order_list":[{"order_id":11}]})";
    QVERIFY(as<ReplyFormatError>(failureOf(controller.getAllOrders(partner))));
    QCOMPARE(m_reported.size(), 1);
    // A refusal of the details is shown in place by the caller, never raised again.
    m_reply = R"({"status":"0","message":"Gone"})";
    QVERIFY(as<AppUnknownException>(failureOf(controller.getOrderDetails("11"))));
    QCOMPARE(m_reported.size(), 1);
}

void TestMyOrderMatrixController::signOutForgetsEverything()
{
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    // Ready results stand in for finished reads, so this test needs no server reply.
    controller.setOrdersFuture(MyOrderMatrixController::OrdersResult::ready({}));
    controller.setGroupedOrdersFuture(MyOrderMatrixController::GroupedResult::ready({}));
    controller.setStatusTab(QStringLiteral("partial"));
    // A grouping belongs to the tab it was made for, so choosing another tab drops it.
    QVERIFY(!controller.groupedOrdersFuture());
    // Put back so that the drop caused by the filter change below can be seen separately.
    controller.setGroupedOrdersFuture(MyOrderMatrixController::GroupedResult::ready({}));
    // The flag is flipped by a change, so its old value is compared and not a fixed one; either
    // value may stand here after the tab change.
    const bool before = controller.refresh();
    controller.setFilters({MyOrderMatrixOrderTimeViewEnum::weeks});
    QCOMPARE(controller.refresh(), !before);
    QVERIFY(!controller.groupedOrdersFuture());

    controller.logout();
    // Sign-out sets the flag to false instead of flipping it, whichever value it had.
    QVERIFY(!controller.refresh());
    QCOMPARE(controller.statusTab(), QStringLiteral("all"));
    QCOMPARE(controller.filters(), MyOrderMatrixFiltersParamsEntity{});
    QVERIFY(!controller.ordersFuture());
    QVERIFY(!controller.groupedOrdersFuture());
}

// A large list read is the caller's alone, however soon after the read it lets it go and whatever
// the event loop has not done yet: the worker steps of the read keep no share of the list or its
// orders, so a sign-out right after the read frees all of it on a worker.
void TestMyOrderMatrixController::largeListReadHasNoOtherHolder()
{
    QJsonArray entries;
    for (int i = 0; i < 5000; ++i)
        entries.append(myWireOrder(QString::number(i), QStringLiteral("2024-01-05 10:00:00")));
    m_reply = QJsonDocument(QJsonObject{{"status", "1"}, {"order_list", entries}}).toJson(QJsonDocument::Compact);
    // Confirms that the reply is larger than the decodeAsideBytes limit; below it the test would
    // not reach the case it is meant for.
    QVERIFY(m_reply.size() > SignedInRequest::decodeAsideBytes);
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    // Whether another holder is still alive can depend on thread timing, so a single good read
    // would prove little.
    for (int read = 0; read < 3; ++read) {
        // Run as the app's first event loop runs it: no nested loop that would end first.
        std::optional<MyOrderMatrixController::OrderList> orders;
        // The coroutine uses the captures stored in this lambda object, so the object must outlive
        // the coroutine; a temporary lambda would be gone at the first suspension.
        auto reading = [&controller, &orders]() -> QCoro::Task<void> {
            orders = co_await controller.getAllOrders(QStringLiteral("P-1"));
        };
        auto running = reading();
        // Sleeps until events arrive and stops as soon as the list is there, so later clean-up in
        // the event loop gets no extra turn before the checks.
        while (!orders)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCOMPARE(orders->size(), qsizetype(5000));
        // Checks that no other QList shares the storage. The loop below then checks the same for
        // each order.
        QVERIFY(orders->isDetached());
        // as_const keeps the loop from detaching the list, and the reference avoids a copy of the
        // pointer, which would raise the count to 2.
        for (const MyOrderMatrixController::OrderRef &order : std::as_const(*orders))
            QCOMPARE(order.use_count(), long(1));
    }
}

// Creates an application object without a GUI, which is enough for the event loop and the network
// access used here.
QTEST_GUILESS_MAIN(TestMyOrderMatrixController)
#include "test_my_order_matrix_controller.moc"
