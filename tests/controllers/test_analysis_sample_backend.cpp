#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "core/env.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "data/models/remote/reply_reader.h"
#include "loopback_http_server.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QNetworkReply>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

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

private:
    void sampleControl(const QString &action);
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestAnalysisSampleBackend::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    AuthLoginParamsModel params;
    params.email = QStringLiteral("admin@demo.vantorix.test");
    params.password = QStringLiteral("Admin#2025");
    await(AuthController::instance().login(params));
    QVERIFY(AuthController::instance().isLoggedIn());
}

void TestAnalysisSampleBackend::cleanupTestCase()
{
    ControllerRegistry::clear();
}

void TestAnalysisSampleBackend::sampleControl(const QString &action)
{
    QUrl control(Env::value(QStringLiteral("CUSTOMER_ORDERS_ANALYSIS_API_URL")));
    control.setPath(QStringLiteral("/sample-control/analysis"));
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"action\""));
    part.setBody(action.toUtf8());
    form->append(part);
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(QNetworkRequest(control), form);
    form->setParent(reply);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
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
    double sum = 0;
    for (const auto &row : year.analysis.at(0).data)
        sum += row.valueNum.value_or(0);
    QVERIFY(qAbs(sum - *year.ordersTotal) < 1.0);

    // Five years hold more than one; a range of one day names that day.
    orders.setFilters({GraphAnalysisTimelineFilterEnum::y5, nullptr});
    const CustomerOrdersDetailAnalysisModel five = await(orders.customerOrdersAnalysis()->wait());
    QVERIFY(*five.ordersTotal > *year.ordersTotal);
    const QDateTime day(QDate::currentDate().addDays(-3), QTime());
    orders.setFilters({std::nullopt, makeGraphAnalysisDateRange(day, std::nullopt)});
    const CustomerOrdersDetailAnalysisModel one = await(orders.customerOrdersAnalysis()->wait());
    const QString dayText = day.date().toString(QStringLiteral("dd-MM-yyyy"));
    QCOMPARE(one.dateRangeText, std::optional<QString>(dayText + QStringLiteral(" - ") + dayText));

    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    quotes.setCustomerAnalysisParams(CustomerAnalysisParamsEntity{"C-101", "Gulf Bridge Trading", "Partner", "Oman"});
    const CustomerQuotesDetailAnalysisModel quoted = await(quotes.customerQuotesAnalysis()->wait());
    QVERIFY(!quoted.quotes.isEmpty());
    QCOMPARE(quoted.contact.amsList.value(0).whatsapp, std::optional<QString>("+971 50 555 0101"));
}

void TestAnalysisSampleBackend::aggregateEntryAndAMalformedReply()
{
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    orders.resetHistory();
    orders.openOtherTabEntry({QStringLiteral("Germany"), QStringLiteral("Germany"), QStringLiteral("Germany"), std::nullopt,
                              QStringLiteral("country")});
    const OrderOtherTabDetailAnalysisModel country = await(orders.otherTabAnalysis()->wait());
    QVERIFY(dimensionTitles(country.analysis).contains(QStringLiteral("Sales by company")));
    const GraphAnalysisDataModel &companies = country.analysis.at(dimensionTitles(country.analysis).indexOf("Sales by company"));
    QCOMPARE(companies.data.size(), 1); // one company sells from Germany
    QCOMPARE(companies.data.at(0).customerType, std::optional<QString>("Customer"));
    sampleControl(QStringLiteral("malformed"));
    orders.refreshOtherTabAnalysis();
    const std::exception_ptr error = failureOf(orders.otherTabAnalysis()->wait());
    sampleControl(QStringLiteral("heal"));
    QVERIFY(as<ReplyFormatError>(error).has_value());
    // The subject stays for a retry.
    QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional<QString>("Germany"));
    orders.refreshOtherTabAnalysis();
    QVERIFY(!await(orders.otherTabAnalysis()->wait()).analysis.isEmpty());
}

void TestAnalysisSampleBackend::signOutDropsTheControllers()
{
    QVERIFY(ControllerRegistry::isRegistered<OrdersAnalysisController>());
    await(AuthController::instance().signOut());
    QVERIFY(!ControllerRegistry::isRegistered<OrdersAnalysisController>());
    QVERIFY(!ControllerRegistry::isRegistered<QuotesAnalysisController>());
}

QTEST_GUILESS_MAIN(TestAnalysisSampleBackend)
#include "test_analysis_sample_backend.moc"
