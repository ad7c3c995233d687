#include "controllers/products_controller.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

CustomerRemoteModel customer(const char *id, const char *country, const char *currency, const char *iso2,
                             const char *type = "partner")
{
    CustomerRemoteModel c;
    c.id = QString::fromLatin1(id);
    c.type = QString::fromLatin1(type);
    c.companyName = QStringLiteral("Company ") + QString::fromLatin1(id);
    if (country)
        c.country = QString::fromUtf8(country);
    if (currency)
        c.currency = QString::fromUtf8(currency);
    if (iso2)
        c.countryIso2 = QString::fromLatin1(iso2);
    return c;
}

ProductLocalModelV2 product()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("vs100");
    p.partcode = QStringLiteral("VS100");
    ProductPriceV2LocalModel price;
    for (const auto &[country, currency, l3, gpl] :
         QList<std::tuple<QString, QString, QString, QString>>{{"uae", "aed", "367", "440"},
                                                               {"china", "usd", "100", "120"},
                                                               {"india", "inr", "8300", "9960"}}) {
        ProductLevelPriceSinglePriceLocalModel entry;
        entry.currency = currency;
        entry.l3 = l3;
        entry.gpl = gpl;
        ProductLevelPriceLocalModel region;
        region.country = country;
        region.prices = {entry};
        price.levelPrice.append(region);
    }
    p.priceV2 = price;
    return p;
}

QuoteSingleProductModel lineOf(double unit, bool handPriced = false)
{
    return QuoteSingleProductModel{"vs100", "VS100", std::nullopt, 2, 440.0, unit, std::nullopt, handPriced, std::nullopt};
}

} // namespace

// The working quote: its start values and tag, the reactions to ex-works, currency and customer
// (with the customer's defaults from the countries list and the sender branches), the notify
// gate and the snapshot round trip.
class TestQuoteToolController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void startsEmptyUnderANewTagAfterDelete();
    void exworksBringsCurrencyTaxAndPrices_data();
    void exworksBringsCurrencyTaxAndPrices();
    void notifyOffChangesOnlyTheExworks();
    void customerDefaults_data();
    void customerDefaults();
    void snapshotRoundTrip();
    void signOutResetsTheManagerAtOnceAndTheCachesLater();
    void deletingTheActiveContactPerson();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    std::unique_ptr<SessionTestScope> m_session;
    bool m_refuseDeletion = false;
};

void TestQuoteToolController::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    QFile countries(qEnvironmentVariable("VTX_SOURCE_DIR") + QStringLiteral("/tools/sample_backend/fixtures/COUNTRIES_API_URL.json"));
    QVERIFY(countries.open(QIODevice::ReadOnly));
    const QByteArray list = countries.readAll();
    m_server.handle(QStringLiteral("/countries"), [list](const LoopbackRequest &) { return LoopbackResponse::json(list); });
    const auto branch = [](const char *id, const char *code) {
        return QJsonObject{{"branch_company_id", id}, {"company_name", id}, {"branch", code}, {"parent_company_id", "1"}};
    };
    const QJsonObject branches{{"status", "1"},
                               {"branch_list", QJsonArray{branch("B-1", "uae"), branch("B-3", "india")}},
                               {"parent_company_list", QJsonArray{}}};
    const QByteArray branchReply = QJsonDocument(branches).toJson();
    m_server.handle(QStringLiteral("/branches"), [branchReply](const LoopbackRequest &) { return LoopbackResponse::json(branchReply); });
    m_server.handle(QStringLiteral("/delete-user"), [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_refuseDeletion ? R"({"status":"0","message":"Not yours"})"
                                                       : R"({"status":"1","message":"Deleted"})");
    });
    m_server.handle(QStringLiteral("/save-user"), [](const LoopbackRequest &request) {
        const QByteArray user = request.fields.value(QStringLiteral("users")).toUtf8();
        return LoopbackResponse::json(R"({"status":"1","customer_user_data":[)" + user + "]}");
    });
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","current_currency":{}})"); });
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    ProductsLocalRepository store;
    TestSupport::await(store.saveProductLocalModelV2(product()));
    QTRY_VERIFY(ProductsController::instance().products.value().contains(QStringLiteral("vs100")));
    TestSupport::setEnvValue(QStringLiteral("COUNTRIES_API_URL"), m_server.url(QStringLiteral("/countries")));
    TestSupport::setEnvValue(QStringLiteral("QUOTE_TOOL_FROM_COMPANY_API_URL"), m_server.url(QStringLiteral("/branches")));
    TestSupport::setEnvValue(QStringLiteral("DELETE_CUSTOMER_USER_API_URL"), m_server.url(QStringLiteral("/delete-user")));
    TestSupport::setEnvValue(QStringLiteral("SAVE_CUSTOMER_USERS_API_URL"), m_server.url(QStringLiteral("/save-user")));
}

void TestQuoteToolController::cleanupTestCase()
{
    ControllerRegistry::clear();
}

void TestQuoteToolController::init()
{
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("admin")));
}

void TestQuoteToolController::cleanup()
{
    QuoteToolController::deleteCurrent();
    // The catalog stays: it loads the stored product once, for every test.
    ControllerRegistry::remove<QuoteToolManagerController>();
    m_session.reset();
}

void TestQuoteToolController::startsEmptyUnderANewTagAfterDelete()
{
    QuoteToolController &first = QuoteToolController::instance();
    QCOMPARE(&QuoteToolController::instance(), &first);
    const QString tag = QuoteToolController::currentTag();
    QVERIFY(tag.startsWith(QStringLiteral("quote_")));
    first.setProducts({lineOf(367)});

    QuoteToolController::deleteCurrent();
    QVERIFY(!QuoteToolController::current());
    QVERIFY(QuoteToolController::currentTag() != tag);
    const QuoteToolController &fresh = QuoteToolController::instance();
    QVERIFY(fresh.products().isEmpty());
    QCOMPARE(fresh.exwork().code, QStringLiteral("uae"));
    QCOMPARE(fresh.currency().code, QStringLiteral("aed"));
    QCOMPARE(fresh.quoteType().code, QStringLiteral("standard"));
    QVERIFY(!fresh.taxEnabled());
    QVERIFY(fresh.showLocalCurrency());
    // Without level rights the quote starts by volume.
    QCOMPARE(fresh.globalPriceFormat(), QTGlobalPriceFormatEnum::volume);
}

void TestQuoteToolController::exworksBringsCurrencyTaxAndPrices_data()
{
    QTest::addColumn<QString>("exwork");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<double>("unitPrice");
    QTest::newRow("China: USD, VAT") << "china" << "usd" << "VAT" << 100.0;
    QTest::newRow("India: INR, GST") << "india" << "inr" << "GST" << 8300.0;
}

void TestQuoteToolController::exworksBringsCurrencyTaxAndPrices()
{
    QFETCH(QString, exwork);
    QFETCH(QString, currency);
    QFETCH(QString, tax);
    QFETCH(double, unitPrice);
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setProducts({lineOf(367), lineOf(300, true)});
    quote.setExwork(*QuoteToolFixedTables::findExwork(exwork));
    QCOMPARE(quote.currency().code, currency);
    QCOMPARE(quote.tax().shortName, tax);
    QCOMPARE(quote.products().at(0).unitPrice, std::optional<double>(unitPrice));
    // The hand-priced line keeps its number; its list price follows the new currency.
    QCOMPARE(quote.products().at(1).unitPrice, std::optional<double>(300));
    QVERIFY(quote.products().at(1).listPrice != std::optional<double>(440));
}

void TestQuoteToolController::notifyOffChangesOnlyTheExworks()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setProducts({lineOf(367)});
    quote.notify = false;
    quote.setExwork(*QuoteToolFixedTables::findExwork(QStringLiteral("india")));
    QCOMPARE(quote.currency().code, QStringLiteral("aed"));
    QCOMPARE(quote.tax().shortName, QStringLiteral("VAT"));
    QCOMPARE(quote.products().at(0).unitPrice, std::optional<double>(367));
}

void TestQuoteToolController::customerDefaults_data()
{
    QTest::addColumn<CustomerRemoteModel>("customer");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("exwork");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<bool>("localColumn");
    QTest::addColumn<QString>("branch");

    QTest::newRow("India in INR") << customer("P-1", "India", "INR", "IN") << "inr" << "india" << "GST" << true << false << "B-3";
    QTest::newRow("India in ₹") << customer("P-2", "India", "₹", "in") << "inr" << "india" << "GST" << true << false << "B-3";
    QTest::newRow("India in USD") << customer("P-3", "India", "USD", "IN") << "usd" << "india" << "GST" << true << true << "B-3";
    QTest::newRow("China without a currency") << customer("P-4", "China", nullptr, "CN") << "aed" << "uae" << "VAT"
                                              << false << true << "B-1";
    // The country is trimmed for both lookups.
    QTest::newRow("India with a trailing blank") << customer("P-5", "India ", "INR", "IN") << "inr" << "india" << "GST"
                                                 << true << false << "B-3";
    QTest::newRow("Germany") << customer("P-6", "Germany", "USD", "de") << "usd" << "uae" << "VAT" << false << true << "B-1";
}

void TestQuoteToolController::customerDefaults()
{
    QFETCH(CustomerRemoteModel, customer);
    QFETCH(QString, currency);
    QFETCH(QString, exwork);
    QFETCH(QString, tax);
    QFETCH(bool, taxOn);
    QFETCH(bool, localColumn);
    QFETCH(QString, branch);
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setShowLocalCurrency(!localColumn);
    quote.setCustomer(customer);
    QCOMPARE(quote.currency().code, currency);
    QTRY_COMPARE(quote.exwork().code, exwork);
    QTRY_COMPARE(quote.showLocalCurrency(), localColumn);
    QTRY_COMPARE(quote.fromCompany() ? quote.fromCompany()->branchCompanyId.value_or(QString()) : QString(), branch);
    QCOMPARE(quote.tax().shortName, tax);
    QCOMPARE(quote.taxEnabled(), taxOn);
    QCOMPARE(quote.currency().code, currency);
}

void TestQuoteToolController::snapshotRoundTrip()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setExwork(*QuoteToolFixedTables::findExwork(QStringLiteral("china")));
    quote.setPercentDiscount(5.0);
    quote.setShippingAmount(25.5);
    quote.setDiscountTitle(QStringLiteral("Launch"));
    quote.setProducts({lineOf(100), lineOf(90, true)});
    const QuoteEntity snapshot = quote.exportQuoteData();
    QCOMPARE(snapshot.products.size(), 2);

    QuoteToolController::deleteCurrent();
    QuoteToolController &again = QuoteToolController::instance();
    again.importQuoteData(snapshot, false);
    QCOMPARE(again.exportQuoteData(), snapshot);
    QVERIFY(!again.notify);
    QTRY_VERIFY_WITH_TIMEOUT(again.notify, 3000);
}

void TestQuoteToolController::signOutResetsTheManagerAtOnceAndTheCachesLater()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    manager.setQuoteNumber(QStringLiteral("Q-1"));
    manager.setProductsDataTable(QTProductDataTableEnum::carton);
    manager.setShowStockQuantity(true);
    manager.fromCompanies();
    QuoteToolController::instance();
    manager.logout();
    QVERIFY(!QuoteToolController::current());
    QVERIFY(!manager.quoteNumber());
    QCOMPARE(manager.productsDataTable(), QTProductDataTableEnum::price);
    QVERIFY(!manager.showStockQuantity());
    QVERIFY(manager.fromCompanyFuture.has_value());
    QTRY_VERIFY_WITH_TIMEOUT(!manager.fromCompanyFuture.has_value(), 4000);
}

void TestQuoteToolController::deletingTheActiveContactPerson()
{
    NotificationRecorder notifications;
    QuoteToolController &quote = QuoteToolController::instance();
    CustomerDetailsRemoteModel details;
    details.customerId = QStringLiteral("C-1");
    for (const char *id : {"U-1", "U-2", "U-3"}) {
        CustomerUserRemoteModel person;
        person.id = QString::fromLatin1(id);
        person.fname = QString::fromLatin1(id);
        person.isActive = details.cusUserList.isEmpty();
        details.cusUserList.append(person);
    }
    quote.setCustomerDetails(details);
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();

    // Refused at the server: the list stays as it was and the refusal is shown.
    m_refuseDeletion = true;
    TestSupport::await(manager.handleDeleteCustomerUser(nullptr));
    QCOMPARE(quote.customerDetails()->cusUserList.size(), 3);
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Not yours"));

    m_refuseDeletion = false;
    m_server.clearRequests();
    TestSupport::await(manager.handleDeleteCustomerUser(nullptr));
    const QList<CustomerUserRemoteModel> left = quote.customerDetails()->cusUserList;
    QCOMPARE(left.size(), 2);
    QCOMPARE(left[0].id, std::optional<QString>("U-2"));
    QVERIFY(left[0].isActive);
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(m_server.requests()[0].fields.value("cust_user_id"), QStringLiteral("U-1"));
    // The next person is saved active, in the signed-in user's name.
    QCOMPARE(m_server.requests()[1].fields.value("user_id"), QStringLiteral("U-1"));
    QVERIFY(m_server.requests()[1].fields.value("users").contains(QStringLiteral(R"("id":"U-2")")));
    QVERIFY(m_server.requests()[1].fields.value("users").contains(QStringLiteral(R"("default":"1")")));
}

QTEST_MAIN(TestQuoteToolController)
#include "test_quote_tool_controller.moc"
