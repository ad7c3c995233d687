/*
 * Runs the orders and quotes analysis controllers against a sample back-end process and checks the
 * models that come back. The cases share one process, one database and one sign-in, and they run
 * in the order of their declaration. The analysis cases set a subject and filters on a controller
 * and then wait for its current analysis, so filters left by one case are still there in the next.
 * Signing out then drops the controllers, and the price history case signs in again before it
 * sends requests of its own.
 */
#include "controllers/analysis/analysis_request_rule.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "functions/quote_tool/customer_products_history_builder.h"
#include "loopback_http_server.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// A customer's price history as the quote tool groups it, one text per product and entry.
QStringList priceHistoryOf(const QString &customerId, const QString &type)
{
    // The id fills the first two fields, the second of which holds the company's name in the cases
    // below. Quotes and orders are fetched with this one request, so both cover the same customer
    // and period.
    const CustomerAnalysisParamsModel request = AnalysisRequestRule::customerRequest(
        CustomerAnalysisParamsEntity{customerId, customerId, type, QStringLiteral("India")},
        GraphAnalysisFiltersParamsEntity{});
    const CustomerQuotesDetailAnalysisModel quotes =
        await(QuotesAnalysisController::instance().getCustomerQuotesDetailAnalysis(request));
    const CustomerOrdersDetailAnalysisModel orders =
        await(OrdersAnalysisController::instance().getCustomerOrdersDetailAnalysis(request));
    CustomerProductsHistoryBuilder history;
    for (const CustomerAnalysisQuoteSource &quote : quotes.quotes)
        history.addQuote(quote);
    for (const QJsonObject &order : orders.orders)
        history.addOrder(order);
    QStringList texts;
    // The loop goes over pointers to the builder's own lists, so the address tells further down
    // whether a product was quoted or ordered.
    for (const auto *list : {&history.quotedProducts(), &history.poProducts()}) {
        for (const CustomerProductHistoryEntity &product : *list) {
            QStringList entries;
            for (const CustomerProductHistoryDataEntity &entry : product.entries) {
                // One incomplete entry replaces the whole result with this text, which
                // customersPriceHistory() looks for. The check also has to come before the
                // optionals are dereferenced.
                if (!entry.currency || !entry.qty || !entry.unitPrice || !entry.date)
                    return {QStringLiteral("an entry lacks a field")};
                entries << *entry.qty + QLatin1Char('@') + *entry.currency + *entry.unitPrice
                               + entry.date->toString(Qt::ISODate);
            }
            // The parts are separated by spaces: kind, part code, number of entries, then the
            // entries joined by commas. A product AB-1 quoted twice starts with "quoted AB-1 2 ".
            // customersPriceHistory() picks the parts out by their position, so a change of the
            // format must be made there too.
            texts << (list == &history.quotedProducts() ? QStringLiteral("quoted ") : QStringLiteral("ordered "))
                         + product.partcode + QLatin1Char(' ') + QString::number(product.entries.size())
                         + QLatin1Char(' ') + entries.join(QLatin1Char(','));
        }
    }
    return texts;
}

// The titles keep the order of the analysis, so an index found in this list is also the index of
// the dimension.
QStringList dimensionTitles(const QList<GraphAnalysisDataModel> &analysis)
{
    QStringList titles;
    for (const auto &dimension : analysis)
        titles.append(dimension.title);
    return titles;
}

} // namespace

// Signed in as the administrator against the sample back-end: a customer's orders and quotes
// analyses and an aggregate entry's, by timeline and range, and a reply of a wrong shape.
class TestAnalysisSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void customerAnalysesOverThePeriod();
    void aggregateEntryAndAMalformedReply();
    void signOutDropsTheControllers();
    void customersPriceHistory();

private:
    void sampleControl(const QString &action);
    // Declared before the database and the back-end, and so destroyed after them: the folder is
    // removed last.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestAnalysisSampleBackend::initTestCase()
{
    // Set before the back-end starts and the database opens, so that configuration goes to the
    // temporary folder from the first step on. When a check fails in this function, Qt Test runs
    // none of the cases.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
}

void TestAnalysisSampleBackend::cleanupTestCase()
{
    // Done once at the end and not after each case, because the cases build on the controllers
    // that earlier ones left registered.
    ControllerRegistry::clear();
}

void TestAnalysisSampleBackend::sampleControl(const QString &action)
{
    // QVERIFY returns from this helper alone: a refused action marks the case as failed, but the
    // calling case goes on.
    QVERIFY(SampleBackendControl::action(QStringLiteral("analysis"), action));
}

void TestAnalysisSampleBackend::customerAnalysesOverThePeriod()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.setCustomerAnalysisParams(CustomerAnalysisParamsEntity{"C-100", "Nordlicht Systems", "Customer", "Germany"});
    const CustomerOrdersDetailAnalysisModel year = await(orders.customerOrdersAnalysis()->wait());
    // The empty dimension is gone; the continents lost their unnamed row.
    QCOMPARE(dimensionTitles(year.analysis),
             QStringList({"Sales by product", "Sales by country", "Sales by account manager", "Sales by continent"}));
    QCOMPARE(year.analysis.at(3).data.size(), 1);
    QVERIFY(!year.analysis.at(3).type.has_value());
    QCOMPARE(year.contact.companyName, std::optional<QString>("Nordlicht Systems"));
    QCOMPARE(year.contact.amsList.size(), 1);
    QVERIFY(year.dateRangeText.has_value());
    QVERIFY(!year.orders.isEmpty());
    // The product rows must add up to the period's total. A row without a value counts as 0, and a
    // difference below 1.0, such as rounding leaves, is accepted.
    double sum = 0;
    for (const auto &row : year.analysis.at(0).data)
        sum += row.valueNum.value_or(0);
    QVERIFY(qAbs(sum - *year.ordersTotal) < 1.0);

    // Five years hold more than one; a range of one day names that day.
    orders.setFilters({GraphAnalysisTimelineFilterEnum::y5, nullptr});
    const CustomerOrdersDetailAnalysisModel five = await(orders.customerOrdersAnalysis()->wait());
    QVERIFY(*five.ordersTotal > *year.ordersTotal);
    // A null QTime gives the start of the day. With no end to the range, the text must show this
    // day on both sides of the dash.
    const QDateTime day(QDate::currentDate().addDays(-3), QTime());
    orders.setFilters({std::nullopt, makeGraphAnalysisDateRange(day, std::nullopt)});
    const CustomerOrdersDetailAnalysisModel one = await(orders.customerOrdersAnalysis()->wait());
    const QString dayText = day.date().toString(QStringLiteral("dd-MM-yyyy"));
    QCOMPARE(one.dateRangeText, std::optional<QString>(dayText + QStringLiteral(" - ") + dayText));

    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    quotes.setCustomerAnalysisParams(CustomerAnalysisParamsEntity{"C-101", "Gulf Bridge Trading", "Partner", "Oman"});
    const CustomerQuotesDetailAnalysisModel quoted = await(quotes.customerQuotesAnalysis()->wait());
    QVERIFY(!quoted.quotes.isEmpty());
    // value(0) gives an empty entry when the list is empty, so a missing manager fails the
    // comparison instead of reading past the end.
    QCOMPARE(quoted.contact.amsList.value(0).whatsapp, std::optional<QString>("+971 50 555 0101"));

    // One partner's products are skewed: a few large slices and several of under 2 %.
    orders.setCustomerAnalysisParams(CustomerAnalysisParamsEntity{"C-104", "Maple Grid", "Partner", "Canada"});
    // The wait comes after both the subject and the filters have changed, so the result is this
    // partner's over five years and not over the single day set above.
    orders.setFilters({GraphAnalysisTimelineFilterEnum::y5, nullptr});
    const CustomerOrdersDetailAnalysisModel skewed = await(orders.customerOrdersAnalysis()->wait());
    int small = 0;
    double largest = 0;
    for (const auto &row : skewed.analysis.at(0).data) {
        // The defaults keep a row without a percentage out of both results: 100 is not small and 0
        // is never the largest. Rows of 35, 1.9 and 1.4 would give two small ones and a largest of
        // 35.
        small += row.valuePercent.value_or(100) < 2 ? 1 : 0;
        largest = std::max(largest, row.valuePercent.value_or(0));
    }
    QVERIFY2(small >= 3, qPrintable(QString::number(small)));
    QVERIFY(largest > 20);
}

void TestAnalysisSampleBackend::aggregateEntryAndAMalformedReply()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.resetHistory();
    // Over five years, not the one day the test before left in the filters: a German order on
    // that day was chance.
    orders.setFilters({GraphAnalysisTimelineFilterEnum::y5, nullptr});
    orders.openOtherTabEntry({QStringLiteral("Germany"), QStringLiteral("Germany"), QStringLiteral("Germany"),
                              std::nullopt, QStringLiteral("country")});
    const OrderOtherTabDetailAnalysisModel country = await(orders.otherTabAnalysis()->wait());
    // Checked before the lookup, because indexOf() returns -1 for a missing title and at() must
    // not be given that.
    QVERIFY(dimensionTitles(country.analysis).contains(QStringLiteral("Sales by company")));
    const GraphAnalysisDataModel &companies =
        country.analysis.at(dimensionTitles(country.analysis).indexOf("Sales by company"));
    QCOMPARE(companies.data.size(), 1); // one company sells from Germany
    QCOMPARE(companies.data.at(0).customerType, std::optional<QString>("Customer"));
    // From here until "heal" the back-end's analysis replies have a wrong shape, so the refresh
    // must fail on reading the reply.
    sampleControl(QStringLiteral("malformed"));
    orders.refreshOtherTabAnalysis();
    const std::exception_ptr error = failureOf(orders.otherTabAnalysis()->wait());
    // Healed before the error is checked: a failing QVERIFY leaves the case at once, and the cases
    // after it would still get malformed replies.
    sampleControl(QStringLiteral("heal"));
    QVERIFY(as<ReplyFormatError>(error).has_value());
    // The subject stays for a retry.
    QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional<QString>("Germany"));
    // The same controller must recover by a plain refresh, without the entry being opened again.
    orders.refreshOtherTabAnalysis();
    QVERIFY(!await(orders.otherTabAnalysis()->wait()).analysis.isEmpty());
}

void TestAnalysisSampleBackend::signOutDropsTheControllers()
{
    // The earlier cases registered this controller. Checking it first shows that the sign-out
    // removed it, and that it was not simply absent.
    QVERIFY(ControllerRegistry::isRegistered<OrdersAnalysisController>());
    await(AuthController::instance().signOut());
    QVERIFY(!ControllerRegistry::isRegistered<OrdersAnalysisController>());
    QVERIFY(!ControllerRegistry::isRegistered<QuotesAnalysisController>());
}

QTEST_GUILESS_MAIN(TestAnalysisSampleBackend)
#include "test_analysis_sample_backend.moc"

// The customers' quotes and orders carry lines of catalog products that the quote tool groups
// into its price history: the first catalog product quoted three times and ordered once, every
// call the same for one customer, another customer's history its own; a customer outside the
// generated companies has one too.
void TestAnalysisSampleBackend::customersPriceHistory()
{
    // After signOutDropsTheControllers() nobody is signed in. When this case is run by itself, the
    // session from initTestCase() still stands and is kept.
    if (!AuthController::instance().isLoggedIn()) {
        QVERIFY(
            SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
    }
    const QStringList first = priceHistoryOf(QStringLiteral("C-101"), QStringLiteral("Customer"));
    QVERIFY2(!first.contains(QStringLiteral("an entry lacks a field")), qPrintable(first.join('\n')));
    // Also guards first.first() below, which needs a list that is not empty.
    QVERIFY(first.size() > 4);
    // In "quoted AB-1 3 ..." section 1 is the part code and section 2 the number of entries.
    const QString code = first.first().section(QLatin1Char(' '), 1, 1);
    QCOMPARE(first.first().section(QLatin1Char(' '), 2, 2), QStringLiteral("3"));
    // filter() matches anywhere in a text, so the space after the code keeps AB-1 from also
    // finding AB-10.
    const QStringList ordered = first.filter(QStringLiteral("ordered ") + code + QLatin1Char(' '));
    QCOMPARE(ordered.size(), qsizetype(1));
    QCOMPARE(ordered.first().section(QLatin1Char(' '), 2, 2), QStringLiteral("1"));

    // Compares whole texts, so quantities, prices, dates and order must all repeat, not just the
    // products.
    QCOMPARE(priceHistoryOf(QStringLiteral("C-101"), QStringLiteral("Customer")), first);
    const QStringList other = priceHistoryOf(QStringLiteral("C-102"), QStringLiteral("Customer"));
    QVERIFY(!other.isEmpty() && other != first);
    QVERIFY(!priceHistoryOf(QStringLiteral("P-201"), QStringLiteral("Partner")).isEmpty());
}
