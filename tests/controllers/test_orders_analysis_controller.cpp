/*
 * Checks when the orders and quotes analysis controllers fetch, by counting the requests that
 * reach a loopback server and reading the fields they carry. A test sets a customer, an entry or
 * filters on a controller, the controller starts its fetches by itself, and the test waits for the
 * expected number of requests before it looks at them. The server and the failure counter serve
 * the whole run, while the controllers, the signed-in session and the recorded requests are
 * renewed around each test. Counts in a test therefore start at zero and build on its earlier
 * steps.
 */
#include "controllers/analysis/analysis_request_rule.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

const QString kOrdersPath = QStringLiteral("/api/customer-orders-analysis");
const QString kQuotesPath = QStringLiteral("/api/customer-quotes-analysis");
const QString kOtherTabPath = QStringLiteral("/api/order-other-tab-analysis-list");

// Tests vary the id to name another customer and the name to show that a renamed customer is still
// the same one.
CustomerAnalysisParamsEntity analysisCustomer(const QString &id, const QString &name = QStringLiteral("Acme"))
{
    return {id, name, QStringLiteral("Customer"), QStringLiteral("Germany")};
}

// The id doubles as the second field, and the type is fixed to product, the value later expected
// in the request.
OrderOtherAnalysisTabParamsEntity analysisEntry(const QString &id)
{
    return {id, id, std::nullopt, std::nullopt, QStringLiteral("product")};
}

// A null range means that no dates were picked, so the timeline alone decides the period.
GraphAnalysisFiltersParamsEntity timelineFilters(GraphAnalysisTimelineFilterEnum timeline)
{
    return {timeline, nullptr};
}

} // namespace

// The orders and quotes analysis controllers over a loopback server: which writes fetch, with
// which fields, the drill-down history, failures and sign-out.
class TestOrdersAnalysisController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs before each test function and, for a test with data, before each of its rows. The
    // cleanup below runs as often, so no row sees the controllers of the one before.
    void init();
    void cleanup();
    // Qt Test pairs this with the test by the suffix of its name and runs the test once for each
    // row.
    void subjectFetchCounts_data();
    void subjectFetchCounts();
    void analysisStoredAfterASaveIsItsCustomers();
    void filterChangesFetchOnlyWhatChanged();
    void bothPartsFollowAFilterChange();
    void historyWorksLikeABrowser();
    void requestRuleReadsTheSignInRecord();
    void aRefusedFetchIsNotRaisedAgainAndKeepsTheSubject();
    void noReactionFetchesSignedOutOrAfterLogout();

private:
    // Counts the requests recorded since the last clear whose path matches exactly, whether or not
    // their reply has arrived.
    [[nodiscard]] qsizetype requestsTo(const QString &path) const
    {
        qsizetype count = 0;
        for (const LoopbackRequest &request : m_server.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
    LoopbackHttpServer m_server;
    // Optional so that init can build a new session for each test and cleanup can end it, while
    // the test object itself lives on.
    std::optional<SessionTestScope> m_session;
    int m_reports = 0;
};

void TestOrdersAnalysisController::initTestCase()
{
    // A port of 0 means that the server could not listen, and without it the test functions are
    // not run.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // Counts the failures that reach the general report. A test can then show that a failure
    // already handled in place was not reported a second time.
    FailureReport::setHandler(
        [this](std::exception_ptr, const QString &, const QString &, const QString &) { ++m_reports; });
}

void TestOrdersAnalysisController::init()
{
    m_server.clearRequests();
    m_reports = 0;
    // One reply carries empty lists for both orders and quotes, so it suits the three paths alike.
    // Setting it here also replaces the refusing reply that an earlier test may have left.
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","orders":[],"quotes":[],"analysis":[],"contact":null})");
    });
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("admin")));
}

void TestOrdersAnalysisController::cleanup()
{
    // The controllers go while their session is still in place. The next test then gets new ones,
    // without a stored analysis, history or filters.
    ControllerRegistry::clear();
    m_session.reset();
}

void TestOrdersAnalysisController::subjectFetchCounts_data()
{
    QTest::addColumn<bool>("quotes");
    QTest::addColumn<int>("requests");
    // The orders controller keeps the analysis of the customer it fetched last; the quotes
    // controller fetches on every new customer.
    QTest::newRow("orders") << false << 1;
    QTest::newRow("quotes") << true << 2;
}

void TestOrdersAnalysisController::subjectFetchCounts()
{
    QFETCH(bool, quotes);
    QFETCH(int, requests);
    // Sends the same steps to whichever controller the row names, so that the two differ in
    // nothing but the expected count.
    const auto assign = [quotes](std::optional<CustomerAnalysisParamsEntity> value) {
        if (quotes)
            QuotesAnalysisController::instance().setCustomerAnalysisParams(std::move(value));
        else
            OrdersAnalysisController::instance().setCustomerAnalysisParams(std::move(value));
    };
    assign(analysisCustomer("A"));
    assign(analysisCustomer("A", "Acme renamed")); // the same customer: nothing
    assign(std::nullopt);
    // The customer was cleared in between. The orders controller still holds the analysis of A and
    // stays at 1 request, while the quotes controller fetches again and reaches 2.
    assign(analysisCustomer("A"));
    const QString path = quotes ? kQuotesPath : kOrdersPath;
    QTRY_COMPARE(requestsTo(path), qsizetype(requests));
    // The total equals the count for the one path, so nothing was sent to another path.
    QCOMPARE(m_server.requests().size(), qsizetype(requests));
    QCOMPARE(m_server.lastRequest().fields.value("customer_id"), QStringLiteral("A"));
}

void TestOrdersAnalysisController::analysisStoredAfterASaveIsItsCustomers()
{
    // A panel showed A and closed; an editor then saved an order of B and stored B's analysis.
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    // A's fetch starts here and is still the stored one after the panel closes, which is the state
    // that the save for B has to replace.
    orders.setCustomerAnalysisParams(analysisCustomer("A"));
    orders.setCustomerAnalysisParams(std::nullopt);
    orders.storeCustomerOrdersAnalysis(analysisCustomer("B"));
    QTRY_COMPARE(requestsTo(kOrdersPath), 2);
    // A's fetch and B's run side by side, so either may reach the server first.
    QStringList customers;
    for (const LoopbackRequest &request : m_server.requests())
        if (request.path == kOrdersPath)
            customers.append(request.fields.value("customer_id"));
    // Sorting makes the comparison independent of which request arrived first.
    customers.sort();
    QCOMPARE(customers, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Opening B shows the analysis just stored; opening A again fetches A's, never shows B's.
    const auto stored = orders.customerOrdersAnalysis();
    orders.setCustomerAnalysisParams(analysisCustomer("B"));
    // Still equal to the stored analysis, so choosing B started no new fetch.
    QVERIFY(orders.customerOrdersAnalysis() == stored);
    orders.setCustomerAnalysisParams(analysisCustomer("A"));
    // Checked at once, before a reply can arrive: the analysis of B has to be gone as soon as A is
    // chosen.
    QVERIFY(orders.customerOrdersAnalysis() != stored);
    // Two requests from before and one for A make 3, which also confirms that opening B sent none.
    QTRY_COMPARE(requestsTo(kOrdersPath), 3);
    QCOMPARE(m_server.lastRequest().fields.value("customer_id"), QStringLiteral("A"));
}

void TestOrdersAnalysisController::filterChangesFetchOnlyWhatChanged()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setFilters(timelineFilters(GraphAnalysisTimelineFilterEnum::q2)); // no subject: nothing
    QVERIFY(!orders.customerOrdersAnalysis().has_value());

    orders.setCustomerAnalysisParams(analysisCustomer("A"));
    QTRY_COMPARE(requestsTo(kOrdersPath), 1);
    // The filter set before there was a customer was kept and goes out with the first fetch.
    QCOMPARE(m_server.lastRequest().fields.value("timeline"), QStringLiteral("Q2"));
    QVERIFY(orders.customerOrdersAnalysis().has_value());
    // Lets the first fetch finish, so that the steps below start from a completed analysis.
    await(orders.customerOrdersAnalysis()->wait());

    orders.setFilters(timelineFilters(GraphAnalysisTimelineFilterEnum::q2)); // equal: nothing
    const QDateTime start(QDate(2025, 3, 1), QTime());
    const QDateTime end(QDate(2025, 3, 15), QTime());
    // A range without a timeline: the request must drop the timeline field and write the end date
    // as day, month and year, so 15 March 2025 becomes 15-03-2025.
    orders.setFilters({std::nullopt, makeGraphAnalysisDateRange(start, end)});
    QTRY_COMPARE(requestsTo(kOrdersPath), 2);
    QVERIFY(!m_server.lastRequest().fields.contains("timeline"));
    QCOMPARE(m_server.lastRequest().fields.value("endDate"), QStringLiteral("15-03-2025"));
    // The same days picked again are a new choice.
    orders.setFilters({std::nullopt, makeGraphAnalysisDateRange(start, end)});
    QTRY_COMPARE(requestsTo(kOrdersPath), 3);

    // Back to the default: the stored analysis was taken over a range, so it is fetched again.
    orders.setFilters(OrdersAnalysisController::defaultFilters);
    QTRY_COMPARE(requestsTo(kOrdersPath), 4);
    // The dates of the earlier range must not be carried over into the request for the default
    // filters.
    QVERIFY(!m_server.lastRequest().fields.contains("startDate"));
}

void TestOrdersAnalysisController::bothPartsFollowAFilterChange()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setCustomerAnalysisParams(analysisCustomer("A"));
    orders.openOtherTabEntry(analysisEntry("X-1"));
    // Waiting for both first requests fixes their place in the record, so those from index 2 on
    // belong to the filter change below.
    QTRY_COMPARE(m_server.requests().size(), 2);

    orders.setFilters(timelineFilters(GraphAnalysisTimelineFilterEnum::y1));
    // One change of filters sends two more requests, one for the customer and one for the open
    // entry: 2 + 2 = 4.
    QTRY_COMPARE(m_server.requests().size(), 4);
    for (const LoopbackRequest &request : m_server.requests().mid(2))
        QCOMPARE(request.fields.value("timeline"), QStringLiteral("1Y"));
    QCOMPARE(requestsTo(kOtherTabPath), 2);
    // The two fetches run side by side, so either may arrive last.
    LoopbackRequest entry;
    // The loop keeps the last match, which is the entry's request after the filter change and not
    // the one from when it was opened.
    for (const LoopbackRequest &request : m_server.requests())
        if (request.path == kOtherTabPath)
            entry = request;
    QCOMPARE(entry.fields.value("id"), QStringLiteral("X-1"));
    QCOMPARE(entry.fields.value("type"), QStringLiteral("product"));
}

void TestOrdersAnalysisController::historyWorksLikeABrowser()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.updateHistory(analysisEntry("A"), true);
    QCOMPARE(orders.historyIndex(), 0);
    // Makes A the current entry without adding it to the history again. After B and C are opened
    // the list is A, B, C and the index is 2.
    orders.setOtherTabAnalysisParams(analysisEntry("A"));
    orders.openOtherTabEntry(analysisEntry("B"));
    orders.openOtherTabEntry(analysisEntry("C"));
    QCOMPARE(orders.historyIndex(), 2);

    orders.goBackInOtherHistory();
    orders.goBackInOtherHistory();
    QCOMPARE(orders.historyIndex(), 0);
    QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional<QString>("A"));
    orders.goBackInOtherHistory(); // at the start: nothing
    QCOMPARE(orders.historyIndex(), 0);

    // Opening an entry from the middle drops what lay ahead of it: at index 0 of A, B, C, opening
    // D leaves A, D with the index at 1.
    orders.openOtherTabEntry(analysisEntry("D"));
    QCOMPARE(orders.history().size(), 2);
    QCOMPARE(orders.history().at(1).id, std::optional<QString>("D"));
    QCOMPARE(orders.historyIndex(), 1);
    // D is the last entry, so there is nothing to go forward to and the index stays.
    orders.goForwardInOtherHistory();
    QCOMPARE(orders.historyIndex(), 1);
    // The list holds two entries, so 2 is one past the end and -1 lies before the start. Both are
    // ignored.
    orders.goToHistory(2);
    orders.goToHistory(-1);
    QCOMPARE(orders.historyIndex(), 1);
    orders.goToHistory(0);
    QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional<QString>("A"));

    // A, B, C, back to B and A, D, A: every move names another entry than the last fetch.
    QTRY_COMPARE(requestsTo(kOtherTabPath), 7);
    orders.resetHistory();
    QVERIFY(orders.history().isEmpty());
    // The index is 0 for an empty history as well as at its first entry, so the list itself has to
    // be checked to tell them apart.
    QCOMPARE(orders.historyIndex(), 0);
}

void TestOrdersAnalysisController::requestRuleReadsTheSignInRecord()
{
    // This test calls the rule directly with a hand-built record and needs no server. The nested
    // parts are optional and must be created before their fields are set.
    LoginLocalModel record;
    record.profile.emplace();
    record.profile->general.emplace();
    record.profile->general->userId = QStringLiteral("U-7");
    record.profile->general->partnerId = QStringLiteral("P-7");
    record.profile->general->role = QStringLiteral("user");
    record.profile->user.emplace();
    record.profile->user->department = QStringLiteral("Sales");
    record.profile->user->designation = QStringLiteral("Manager");
    const QDateTime start(QDate(2025, 1, 2), QTime());
    // Sets a timeline together with a range that has a start and no end, to show that the rule
    // passes on both and leaves the missing end empty.
    const GraphAnalysisFiltersParamsEntity filters{GraphAnalysisTimelineFilterEnum::m3,
                                                   makeGraphAnalysisDateRange(start, std::nullopt)};

    const CustomerAnalysisParamsModel request =
        AnalysisRequestRule::customerRequest(analysisCustomer("C-1"), record, filters);
    // The values go by position: customer id and type, then user, partner, role, department and
    // designation from the record, then start, end and timeline. The customer's name and country
    // are not part of the request.
    const CustomerAnalysisParamsModel expected{
        "C-1",   "Customer", "U-7", "P-7",        "user",
        "Sales", "Manager",  start, std::nullopt, GraphAnalysisTimelineFilterEnum::m3};
    QCOMPARE(request, expected);

    // Without a record (or a value) every text is empty.
    const OrderOtherTabAnalysisParamsModel entry =
        AnalysisRequestRule::otherTabRequest(OrderOtherAnalysisTabParamsEntity{}, std::nullopt, {});
    QCOMPARE(entry, OrderOtherTabAnalysisParamsModel{});
}

void TestOrdersAnalysisController::aRefusedFetchIsNotRaisedAgainAndKeepsTheSubject()
{
    // The refusal is a normal reply whose status field says 0. Its message has to come out as the
    // text of the exception.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"0","message":"Not yours"})"); });
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setCustomerAnalysisParams(analysisCustomer("A"));
    // The analysis is stored as soon as the fetch starts, so there is something to wait on even
    // though it will fail.
    QVERIFY(orders.customerOrdersAnalysis().has_value());
    const std::exception_ptr error = failureOf(orders.customerOrdersAnalysis()->wait());
    QCOMPARE(as<AppUnknownException>(error)->message(), QStringLiteral("Not yours"));
    // The panel shows the refusal in place; it is not raised again.
    QVERIFY(TestSupport::waitUntilQuiet(&m_server));
    QCOMPARE(m_reports, 0);
    QCOMPARE(orders.customerAnalysisParams()->customerId, std::optional<QString>("A"));

    // The failed analysis stays stored: reopening the customer does not fetch; Retry does.
    orders.setCustomerAnalysisParams(std::nullopt);
    orders.setCustomerAnalysisParams(analysisCustomer("A"));
    QCOMPARE(requestsTo(kOrdersPath), 1);
    // From here on the server would answer properly, so the success below comes from the explicit
    // refresh and not from reopening the customer.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","orders":[]})"); });
    orders.refreshCustomerOrdersAnalysis();
    // The analysis is read from the controller again after the refresh, because the one waited on
    // above belongs to the failed fetch.
    const CustomerOrdersDetailAnalysisModel reply = await(orders.customerOrdersAnalysis()->wait());
    QVERIFY(reply.orders.isEmpty());
    QCOMPARE(requestsTo(kOrdersPath), 2);
    QCOMPARE(m_reports, 0);
}

void TestOrdersAnalysisController::noReactionFetchesSignedOutOrAfterLogout()
{
    {
        // Signs out within this block only. At its closing brace the signed-in session from init
        // applies again, which the fetches further down depend on.
        const SessionTestScope signedOut{Session()};
        OrdersAnalysisController::instance().setCustomerAnalysisParams(analysisCustomer("A"));
        QuotesAnalysisController::instance().setCustomerAnalysisParams(analysisCustomer("A"));
        OrdersAnalysisController::instance().setOtherTabAnalysisParams(analysisEntry("X"));
    }
    // The customers and the entry were set while signed out, and having the session back does not
    // make up for the fetches that were skipped.
    QVERIFY(!OrdersAnalysisController::instance().customerOrdersAnalysis().has_value());
    QVERIFY(!OrdersAnalysisController::instance().otherTabAnalysis().has_value());
    QVERIFY(!QuotesAnalysisController::instance().customerQuotesAnalysis().has_value());

    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setCustomerAnalysisParams(analysisCustomer("B"));
    orders.setFilters(timelineFilters(GraphAnalysisTimelineFilterEnum::ytd));
    orders.openOtherTabEntry(analysisEntry("Y"));
    // B, B over the new filters, X (the entry set while signed out, never fetched), then Y.
    QTRY_COMPARE(m_server.requests().size(), 4);
    orders.logout();
    QVERIFY(!orders.customerAnalysisParams().has_value());
    QVERIFY(!orders.customerOrdersAnalysis().has_value());
    QVERIFY(orders.history().isEmpty());
    QCOMPARE(orders.filters(), OrdersAnalysisController::defaultFilters);
    // The session scope is still signed in, as the fetch by the new controller below shows. It is
    // the controller's own logout that holds this fetch back.
    orders.setCustomerAnalysisParams(analysisCustomer("C"));
    QVERIFY(!orders.customerOrdersAnalysis().has_value());

    // A fresh controller after unregistration fetches again.
    ControllerRegistry::remove<OrdersAnalysisController>();
    // The instance is asked for again because the reference above belongs to the controller just
    // removed.
    OrdersAnalysisController::instance().setCustomerAnalysisParams(analysisCustomer("C"));
    // One more than the 4 from before the logout, so setting C on the logged-out controller sent
    // nothing.
    QTRY_COMPARE(m_server.requests().size(), 5);
}

// The fetches and the waiting checks need an event loop, which this main provides without a GUI.
QTEST_GUILESS_MAIN(TestOrdersAnalysisController)
#include "test_orders_analysis_controller.moc"
