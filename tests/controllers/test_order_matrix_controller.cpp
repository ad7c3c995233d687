/*
 * Drives the OrderMatrixController singleton with canned JSON replies looked up by request path.
 * The load calls return their result, and the tests pass it to the matching setter themselves
 * before asking for an internal regrouping, which works on the stored data. Controller and
 * settings are shared by all tests, so init() signs the controller out and empties the manager map
 * before each one. Failures given to the report handler are collected, so a test can tell the
 * reported from the unreported.
 */
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/remote/reply_reader.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// One order-list entry; an empty order date leaves the key out.
QJsonObject listedOrder(const QString &id, const QString &orderDate, const QString &createdAt,
                        const QString &orderStatus = QStringLiteral("Open"), const QJsonValue &general = QJsonValue(),
                        const QString &by = QStringLiteral("7"))
{
    // "order_status" and "status" are separate: the first is the order's own state, the second the
    // general status that chips such as Shipped test. Without an argument the general status is
    // sent as JSON null.
    QJsonObject order{{"order_id", id},          {"order_no", "PO-" + id},  {"partner_id", "1"},
                      {"partner_type", "Admin"}, {"customer_id", "C-1"},    {"custom_type", "Customer"},
                      {"ex_work", "Dubai"},      {"currency", "$"},         {"order_by", by},
                      {"grand_total", "10"},     {"created_at", createdAt}, {"order_status", orderStatus},
                      {"status", general}};
    if (!orderDate.isEmpty())
        order.insert("order_date", orderDate);
    return order;
}

// Without users the "user_list" key is left out entirely instead of being sent as null.
QByteArray orderListReply(const QJsonArray &orders, const QJsonValue &users = QJsonValue())
{
    QJsonObject reply{{"status", "1"}, {"order_list", orders}};
    if (!users.isNull())
        reply.insert("user_list", users);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QStringList orderIds(const OrderMatrixOrderList &orders)
{
    QStringList ids;
    for (const auto &o : orders)
        ids.append(o->orderId);
    return ids;
}

LoginProfileLocalModel orderAdminProfile()
{
    LoginProfileLocalModel profile;
    // The general part is optional and has to be created before its role is set; dereferencing it
    // while empty is undefined.
    profile.general.emplace();
    profile.general->role = QStringLiteral("admin");
    return profile;
}

// Values has four optional parts, of which each test fills one: the first with a single day, the
// second with a list of days, or the fourth with a list of ranges.
std::shared_ptr<QuoteOrderMatrixDateSelection> orderSelection(const QuoteOrderMatrixDateSelection::Values &values)
{
    auto selection = std::make_shared<QuoteOrderMatrixDateSelection>();
    selection->setValues(values);
    return selection;
}

} // namespace

// The order matrix's controller over a loopback server: the sorted order list and the account
// managers it brings, the status chips and their test, the grouping and the date-selected
// loads by one date, the aggregate loads, failure reporting and the sign-out.
class TestOrderMatrixController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void allOrdersNewestCreatedFirstWithTheirManagers();
    void chips();
    void statusTest_data();
    void statusTest();
    void groupingByOrderDateElseCreation();
    void rangesPlaceAnOrderByTheSameDateWhenLoadedAndGrouped();
    void aggregatesPerSelectedDay();
    void failuresReachTheHandlerUnlessTheyAreAppExceptions();
    void resetFlipsRefreshOnlyWithoutNarrowing();
    void signOutClearsEverythingAtOnce();

private:
    // Replaces the reply for this path. The replies are not cleared between tests, so a test sets
    // the ones it depends on.
    void replyOn(const QString &path, QByteArray body, int status = 200)
    {
        m_replies[path] = LoopbackResponse::json(std::move(body), status);
    }

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // Replies by exact request path; a path without an entry gets a default-constructed response.
    QHash<QString, LoopbackResponse> m_replies;
    QList<std::exception_ptr> m_reported;
    // Filled in initTestCase() and kept for the whole run, so all tests work under the same admin
    // session.
    std::optional<SessionTestScope> m_session;
    const QString kList = QStringLiteral("/api/order-matrix-order-list");
    const QString kAggregates = QStringLiteral("/api/orders-analysis-list");
};

void TestOrderMatrixController::initTestCase()
{
    m_dir.open();
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // One fallback serves all paths and reads m_replies per request, so replyOn() takes effect at
    // once.
    m_server.setFallback([this](const LoopbackRequest &r) { return m_replies.value(r.path); });
    // Only the exception is kept; the tests count the reports and do not look at the accompanying
    // texts.
    FailureReport::setHandler(
        [this](std::exception_ptr e, const QString &, const QString &, const QString &) { m_reported.append(e); });
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("admin")));
    OrderMatrixController::instance().resultGap = std::chrono::milliseconds(0);
}

void TestOrderMatrixController::init()
{
    m_server.clearRequests();
    m_reported.clear();
    // The controller outlives each test, so its loaded data, filters and chip are dropped here.
    OrderMatrixController::instance().logout();
    // Loads add managers to this map and a known id keeps its name, so entries left from one test
    // would change the outcome of the next.
    SettingsController::instance().setVtxAndChangeAms({});
}

void TestOrderMatrixController::allOrdersNewestCreatedFirstWithTheirManagers()
{
    SettingsController &settings = SettingsController::instance();
    settings.setVtxAndChangeAms({{"9", "Carl"}});
    // Order 1 has the latest order date but the oldest creation, so sorting by order date would
    // put it first. Orders 2 and 3 share a day and differ by an hour, so the time counts. Of the
    // managers, 9 is already known as Carl and keeps that name over the server's "X"; "bob" comes
    // last because capitals sort before small letters.
    replyOn(kList, orderListReply(
                       {listedOrder("1", "2025-06-01", "2025-01-05 10:00:00"),
                        listedOrder("2", "", "2025-03-01 08:00:00"), listedOrder("3", "", "2025-03-01 09:00:00")},
                       QJsonArray{QJsonObject{{"id", "2"}, {"name", "bob"}}, QJsonObject{{"id", "9"}, {"name", "X"}},
                                  QJsonObject{{"id", "3"}, {"name", "Amy"}}}));
    OrderMatrixController &matrix = OrderMatrixController::instance();
    const OrderMatrixOrderList orders = await(matrix.getAllOrdersData(orderAdminProfile()));
    // By creation alone, whatever the order date.
    QCOMPARE(orderIds(orders), QStringList({"3", "2", "1"}));
    // Ids the map lacks join it; a known id keeps its name; plain name order.
    QCOMPARE(settings.vtxAndChangeAms(), (IdNameList{{"3", "Amy"}, {"9", "Carl"}, {"2", "bob"}}));
    // The unfiltered load sends no date bounds.
    QVERIFY(!m_server.requests().last().fields.contains("startDate"));
}

void TestOrderMatrixController::chips()
{
    QStringList titles, values;
    for (const auto &chip : OrderMatrixController::getSubTabList()) {
        titles.append(chip.title);
        // The All chip has no value, and the placeholder makes that visible in the comparison.
        values.append(chip.value.value_or("<none>"));
    }
    QCOMPARE(titles, QStringList({"All", "Open", "Partial", "Completed", "Cancelled", "Payment Pending",
                                  "Payment Partial", "Processing", "Shipped"}));
    QCOMPARE(values.mid(0, 6), QStringList({"<none>", "open", "partial", "completed", "cancelled", "Payment Pending"}));
    // In Arabic every chip reads in Arabic, while the general statuses keep their stored texts.
    AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
    // The language is put back before any check, because a failed check returns at once and would
    // leave the later tests in Arabic.
    const auto arabic = OrderMatrixController::getSubTabList();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    // Equal sizes are needed before the loop indexes both lists.
    QCOMPARE(arabic.size(), titles.size());
    for (int i = 0; i < arabic.size(); ++i) {
        QVERIFY2(arabic.at(i).title != titles.at(i), qPrintable(titles.at(i)));
        QCOMPARE(arabic.at(i).value.value_or("<none>"), values.at(i));
    }
    QCOMPARE(arabic.at(8).title, QStringLiteral("\u062A\u0645 \u0627\u0644\u0634\u062D\u0646"));
}

// A chip is matched against either the order's own status or its general status. One order can
// therefore pass two chips: "Open" with general "Shipped" passes both open and Shipped. A
// cancelled order is the exception and passes no chip of the general kind.
void TestOrderMatrixController::statusTest_data()
{
    QTest::addColumn<QString>("orderStatus");
    QTest::addColumn<QJsonValue>("general");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("passes");
    QTest::newRow("pending in any case") << "Open" << QJsonValue("PAYMENT pending") << "Payment Pending" << true;
    QTest::newRow("cancelled never by general")
        << "Cancel" << QJsonValue("Payment Pending") << "Payment Pending" << false;
    QTest::newRow("open though shipped") << "Open" << QJsonValue("Shipped") << "open" << true;
    QTest::newRow("shipped though open") << "Open" << QJsonValue("Shipped") << "Shipped" << true;
    QTest::newRow("cancelled whatever the general") << "cancelled" << QJsonValue("Shipped") << "cancelled" << true;
    QTest::newRow("open is not cancelled") << "Open" << QJsonValue("Shipped") << "cancelled" << false;
    // An order without a general status fails a general chip; the null is not taken as a match.
    QTest::newRow("no general status") << "Partial" << QJsonValue() << "Processing" << false;
}

void TestOrderMatrixController::statusTest()
{
    QFETCH(QString, orderStatus);
    QFETCH(QJsonValue, general);
    QFETCH(QString, chip);
    QFETCH(bool, passes);
    const auto order =
        OrderMatrixOrderDetailsRemoteModel::fromMap(listedOrder("1", "", "2025-01-01", orderStatus, general));
    // The chip is passed in lower case, so "Payment Pending" arrives as "payment pending" and
    // still has to match the general status "PAYMENT pending"; the order's side is compared
    // without regard to case.
    QCOMPARE(OrderMatrixController::orderPassesStatus(order, chip.toLower()), passes);
}

void TestOrderMatrixController::groupingByOrderDateElseCreation()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // Order 1 has no order date and counts by its creation on 3 May. Order 2 was also created on 3
    // May but its order date puts it on 2 May, together with order 3.
    replyOn(kList, orderListReply({listedOrder("1", "", "2025-05-03 22:00:00", "Open", "Shipped", "7"),
                                   listedOrder("2", "2025-05-02", "2025-05-03 08:00:00", "Cancel", "Shipped", "7"),
                                   listedOrder("3", "2025-05-02", "2025-05-02 08:00:00", "Open", "Shipped", "8")}));
    const OrderMatrixOrderList all = await(matrix.getAllOrdersData(orderAdminProfile()));
    // The regrouping below works on this stored result, so it has to be set first.
    matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready(all));

    // Grouping by dates gives one group per day, newest day first.
    const auto dates = await(matrix.getInternallyFilteredOrders(
        QuoteOrderMatrixFiltersParamsEntity().copyWith(QuoteOrderViewPickerEnum::dates), std::nullopt));
    QCOMPARE(dates.size(), 2);
    QCOMPARE(dates[0].range.startDate->date(), QDate(2025, 5, 3));
    QCOMPARE(orderIds(dates[0].records), QStringList({"1"}));
    QCOMPARE(dates[1].range.endDate->date(), QDate(2025, 5, 2));
    QCOMPARE(orderIds(dates[1].records), QStringList({"2", "3"}));

    // Manager 7 and the chip Shipped: the cancelled order drops out.
    const auto narrowed = await(matrix.getInternallyFilteredOrders(
        QuoteOrderMatrixFiltersParamsEntity().copyWith(std::nullopt, std::nullopt, QStringList{"7"}),
        OrderMatrixSubTabEntity{"Shipped", QStringLiteral("Shipped")}));
    // Without a date grouping the records come as a single group. Order 2 has the right manager
    // but is cancelled, and order 3 belongs to manager 8, so only order 1 is left.
    QCOMPARE(narrowed.size(), 1);
    QCOMPARE(orderIds(narrowed[0].records), QStringList({"1"}));
    QCOMPARE(narrowed[0].records[0].get(), all[0].get()); // the very records of allOrdersData
}

void TestOrderMatrixController::rangesPlaceAnOrderByTheSameDateWhenLoadedAndGrouped()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // Order 1 falls in the first range by its order date, although it was created in the second.
    // Order 2 falls in the second by its creation on 9 May. Order 3, created on 6 May, lies
    // between the two ranges and must be dropped.
    replyOn(kList,
            orderListReply({listedOrder("1", "2025-05-02", "2025-05-09 10:00:00"),
                            listedOrder("2", "", "2025-05-09 10:00:00"), listedOrder("3", "", "2025-05-06 10:00:00")}));
    QuoteOrderMatrixFiltersParamsEntity filters;
    filters.datePickerController =
        orderSelection({std::nullopt, std::nullopt, std::nullopt,
                        QList<QuoteOrderMatrixDateRange>{{QDate(2025, 5, 1), QDate(2025, 5, 5)},
                                                         {QDate(2025, 5, 8), QDate(2025, 5, 10)}}});
    const auto loaded = await(matrix.getFilteredOrdersData(filters, orderAdminProfile()));
    const LoopbackRequest sent = m_server.requests().last();
    // The request carries only the outer bounds, 1 to 10 May, so orders from the gap can come back
    // and have to be sorted out after the reply.
    QCOMPARE(sent.fields.value("startDate"), QStringLiteral("2025-05-01"));
    QCOMPARE(sent.fields.value("endDate"), QStringLiteral("2025-05-10"));
    // The load returns the groups in the order in which the ranges were selected; the regrouping
    // further down puts the newest first, so order 1 moves from index 0 to index 1.
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(orderIds(loaded[0].records), QStringList({"1"}));
    QCOMPARE(orderIds(loaded[1].records), QStringList({"2"}));

    matrix.setFilteredOrdersData(OrderMatrixController::OrderGroupedResult::ready(loaded));
    const auto regrouped =
        await(matrix.getInternallyFilteredOrders(filters, OrderMatrixSubTabEntity{"All", std::nullopt}));
    QCOMPARE(regrouped.size(), 2);
    QCOMPARE(orderIds(regrouped[1].records), QStringList({"1"})); // oldest last: the first range
}

void TestOrderMatrixController::aggregatesPerSelectedDay()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    replyOn(kAggregates, R"({"status":"1","data":[{"name":"Europe","price":"12"}]})");
    QuoteOrderMatrixFiltersParamsEntity filters;
    // A single selected day becomes a request whose start and end are the same date.
    filters.datePickerController = orderSelection({QDate(2025, 5, 3), std::nullopt, std::nullopt, std::nullopt});
    const auto grouped =
        await(matrix.getFilteredOtherTabData(QStringLiteral("continent"), filters, orderAdminProfile()));
    QCOMPARE(grouped.size(), 1);
    QCOMPARE(grouped[0].records.at(0).name, std::optional<QString>("Europe"));
    const LoopbackRequest sent = m_server.requests().last();
    QCOMPARE(sent.fields.value("type"), QStringLiteral("continent"));
    QCOMPARE(sent.fields.value("startDate"), QStringLiteral("2025-05-03"));
    QCOMPARE(sent.fields.value("endDate"), QStringLiteral("2025-05-03"));

    // Two days, the second refused: the tab fails as a whole.
    filters.datePickerController =
        orderSelection({std::nullopt, QList<QDate>{QDate(2025, 5, 3), QDate(2025, 5, 4)}, std::nullopt, std::nullopt});
    // Each selected day has its own request, told apart here by its start date: 3 May gets the
    // normal reply and 4 May is refused. The good first day must not come back as a partial
    // result.
    m_server.setFallback([this](const LoopbackRequest &r) {
        if (r.fields.value("startDate") == QLatin1String("2025-05-04"))
            return LoopbackResponse::json(R"({"status":"0","message":"Busy"})");
        return m_replies.value(r.path);
    });
    const auto refused = as<AppUnknownException>(
        failureOf(matrix.getFilteredOtherTabData(QStringLiteral("continent"), filters, orderAdminProfile())));
    // Restored before the checks, because a failed check returns early and would leave the
    // refusing fallback in place for the following tests.
    m_server.setFallback([this](const LoopbackRequest &r) { return m_replies.value(r.path); });
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("Busy"));
    // A refusal by the server is an app exception, which goes to the caller without being
    // reported.
    QVERIFY(m_reported.isEmpty());
}

void TestOrderMatrixController::failuresReachTheHandlerUnlessTheyAreAppExceptions()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // The numeric order id does not fit the expected shape, so the load fails with a format error,
    // which reaches both the caller and the handler.
    replyOn(kList, R"({"status":"1","order_list":[{"order_id":5}]})");
    QVERIFY(as<ReplyFormatError>(failureOf(matrix.getAllOrdersData(orderAdminProfile()))));
    QCOMPARE(m_reported.size(), 1);

    // The path is looked up exactly, so it has to be spelled as the controller requests it.
    replyOn(QStringLiteral("/api/order-matix-cancel-order"), R"({"status":"0","message":"Shipped already"})");
    QVERIFY(as<AppUnknownException>(failureOf(matrix.cancelOrder({{QStringLiteral("5")}}))));
    replyOn(QStringLiteral("/api/order-matix-cancel-order"), R"({"status":"2"})");
    QVERIFY(as<ReplyFormatError>(failureOf(matrix.cancelOrder({{QStringLiteral("5")}}))));
    // Of the three failures two are counted: the malformed list and the cancel reply with status
    // 2. The refusal with status 0 in between added nothing.
    QCOMPARE(m_reported.size(), 2);
}

// With a manager filter set, resetting leaves the refresh flag alone; with only a chip selected it
// flips the flag. The chip does not count as narrowing, though both resets clear it.
void TestOrderMatrixController::resetFlipsRefreshOnlyWithoutNarrowing()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // Creates the date selection, so the test can show that a reset keeps the object; a sign-out
    // drops it.
    matrix.ensureDateSelection();
    matrix.setFilters(matrix.filters().copyWith(std::nullopt, std::nullopt, QStringList{"7"}));
    matrix.setSelectedSubTab(OrderMatrixSubTabEntity{"Open", QStringLiteral("open")});
    bool before = matrix.refresh();
    matrix.resetFilters();
    QCOMPARE(matrix.refresh(), before);
    QVERIFY(!matrix.selectedSubTab());
    QVERIFY(matrix.filters().datePickerController); // kept, emptied

    // The first reset has already removed the manager filter, so this round starts with the chip
    // alone.
    matrix.setSelectedSubTab(OrderMatrixSubTabEntity{"Open", QStringLiteral("open")});
    before = matrix.refresh();
    matrix.resetFilters();
    QCOMPARE(matrix.refresh(), !before);
}

void TestOrderMatrixController::signOutClearsEverythingAtOnce()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    matrix.ensureDateSelection();
    matrix.setSelectedSubTab(OrderMatrixSubTabEntity{"Open", QStringLiteral("open")});
    // Results that are ready but empty still count as present, so the checks after logout() show
    // that the slots themselves were cleared.
    matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready({}));
    matrix.setFilteredOrdersData(OrderMatrixController::OrderGroupedResult::ready({}));
    matrix.setOtherTabData(QStringLiteral("continent"), OrderMatrixController::OtherRowsResult::ready({}));
    matrix.setFilteredOtherTabData(QStringLiteral("am"), OrderMatrixController::OtherGroupedResult::ready({}));
    matrix.setCustomersAndPartners(OrderMatrixController::CompaniesResult::ready({}));
    matrix.setNewPOCustomer(OrderMatrixNewPOCustomer{"C-1", "Acme", "customer"});
    matrix.logout();
    QVERIFY(!matrix.allOrdersData() && !matrix.filteredOrdersData() && !matrix.customersAndPartners());
    QVERIFY(!matrix.otherTabData(QStringLiteral("continent")) && !matrix.filteredOtherTabData(QStringLiteral("am")));
    QVERIFY(!matrix.selectedSubTab());
    QVERIFY(!matrix.filters().datePickerController);
    // The customer chosen for a new order is the one value set here that outlasts the sign-out, so
    // init() does not clear it between tests either.
    QCOMPARE(matrix.newPOCustomer()->name, QStringLiteral("Acme"));
}

QTEST_GUILESS_MAIN(TestOrderMatrixController)
#include "test_order_matrix_controller.moc"
