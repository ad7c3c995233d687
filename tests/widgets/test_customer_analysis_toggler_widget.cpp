/*
 * Checks that switching a customer between order and quote analysis moves the customer from one
 * controller to the other and sends one request for the receiving side. The controllers are shared
 * singletons, so the test gives them different timelines and reads the last request to see whose
 * filters were used. Each step waits for the request count to reach its next value before looking
 * at the path and fields.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/root_controller.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "widgets/shared/widgets/customer_analysis_toggler_widget.h"

#include <QtTest>

// The orders and quotes switch of a customer panel against a loopback server.
class TestCustomerAnalysisTogglerWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void movesTheCustomerAndFetchesWithTheReceiversFilters();
};

void TestCustomerAnalysisTogglerWidget::movesTheCustomerAndFetchesWithTheReceiversFilters()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen() != 0);
    TestSupport::useServerForAllEndpoints(server);
    // One reply serves both endpoints, because it carries empty lists for orders and quotes alike.
    server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","orders":[],"quotes":[],"analysis":[]})");
    });
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin")));
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    // The timelines differ on purpose: 1Y in a request can only come from the orders' filters and
    // Q3 from the quotes'.
    orders.setFilters({GraphAnalysisTimelineFilterEnum::y1, nullptr});
    quotes.setFilters({GraphAnalysisTimelineFilterEnum::q3, nullptr});
    RootController::instance().setCustomerAnalysisType(CustomerAnalysisTypeEnum::order);
    orders.setCustomerAnalysisParams(CustomerAnalysisParamsEntity{"C-9", "Acme", "Customer", "Oman"});
    // Waiting for this first fetch keeps it from being counted as the toggler's.
    QTRY_COMPARE(server.requests().size(), 1);

    CustomerAnalysisTogglerWidget toggler;
    // The label names the analysis a toggle would lead to, not the one on show.
    QCOMPARE(toggler.label(), QStringLiteral("Quote Analysis"));
    toggler.toggle();
    QCOMPARE(toggler.label(), QStringLiteral("Order Analysis"));
    QVERIFY(!orders.customerAnalysisParams().has_value());
    QCOMPARE(quotes.customerAnalysisParams()->customerId, std::optional<QString>("C-9"));
    QTRY_COMPARE(server.requests().size(), 2);
    QCOMPARE(server.lastRequest().path, QStringLiteral("/api/customer-quotes-analysis"));
    QCOMPARE(server.lastRequest().fields.value("timeline"), QStringLiteral("Q3"));

    // Back to the orders: the orders controller held this customer's analysis, so only the
    // toggler fetches, with the orders' own filters.
    toggler.toggle();
    QCOMPARE(toggler.label(), QStringLiteral("Quote Analysis"));
    QCOMPARE(orders.customerAnalysisParams()->customerId, std::optional<QString>("C-9"));
    QVERIFY(!quotes.customerAnalysisParams().has_value());
    QTRY_COMPARE(server.requests().size(), 3);
    QCOMPARE(server.lastRequest().path, QStringLiteral("/api/customer-orders-analysis"));
    QCOMPARE(server.lastRequest().fields.value("timeline"), QStringLiteral("1Y"));
    ControllerRegistry::clear();
}

QTEST_MAIN(TestCustomerAnalysisTogglerWidget)
#include "test_customer_analysis_toggler_widget.moc"
