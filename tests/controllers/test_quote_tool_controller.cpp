/*
 * Drives the working quote, its manager and the quote export against a loopback HTTP server that
 * plays the backend, with a temporary database holding a single product. The one-time setup
 * registers the replies, starts the server and then points the endpoint settings at it, so the
 * controllers run their real request and parsing paths. Setting a customer or ex-works on the
 * quote starts the chain under test: some values change at once, others after replies arrive,
 * which is why many checks poll. Flags on the test object switch a reply to a failure while the
 * server runs. The quote, the manager and the session are dropped after a test, while the product
 * catalog, database and server stay for the whole run.
 */
#include "controllers/products_controller.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool/quote_tool_export.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "core/failure_report.h"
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

// A null country, currency or ISO code leaves that field unset, which is not the same as an empty
// string; the "China without a currency" row depends on it. Country and currency are read as UTF-8
// because one row passes the rupee sign, which Latin-1 decoding would garble.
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

// The one catalog product, priced in three ex-works regions with one currency each. The l3 texts
// are what the ex-works test expects back as unit prices: "100" for china becomes 100.0 and "8300"
// for india becomes 8300.0. Changing a number here means changing the rows of that test too.
ProductLocalModelV2 product()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("vs100");
    p.partcode = QStringLiteral("VS100");
    ProductPriceV2LocalModel price;
    for (const auto &[country, currency, l3, gpl] : QList<std::tuple<QString, QString, QString, QString>>{
             {"uae", "aed", "367", "440"}, {"china", "usd", "100", "120"}, {"india", "inr", "8300", "9960"}}) {
        ProductLevelPriceSinglePriceLocalModel entry;
        entry.currency = currency;
        entry.l3 = l3;
        entry.gpl = gpl;
        ProductLevelPriceLocalModel region;
        region.country = country;
        // One price per region, so the region alone decides both currency and amount and no choice
        // between currencies arises within it.
        region.prices = {entry};
        price.levelPrice.append(region);
    }
    p.priceV2 = price;
    return p;
}

// Filled by position, so the values must follow the field order of the model; a field added in the
// middle would shift them. The list price is fixed at 440, the uae gpl of product(), and the model
// and part code match that product so that repricing can find it.
QuoteSingleProductModel lineOf(double unit, bool handPriced = false)
{
    return QuoteSingleProductModel{"vs100", "VS100",      std::nullopt, 2,           440.0,
                                   unit,    std::nullopt, handPriced,   std::nullopt};
}

} // namespace

// The working quote: its start values and tag, the reactions to ex-works, currency and customer
// (with the customer's defaults from the countries list and the sender branches), the notify
// gate and the snapshot round trip.
class TestQuoteToolController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order they are declared here. initTestCase and
    // cleanupTestCase run once around the whole set, init and cleanup around a test function and
    // again around each of its data rows. A slot ending in _data fills the table for the slot of
    // the same name.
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
    void anotherCustomerDropsTheContactPersons();
    void failedRatesAreRetriedAndNamedAtExport();
    void productsHistoryGroupsQuotesAndOrders();
    void productsHistoryFailures_data();
    void productsHistoryFailures();
    void productsHistoryOfAnotherCustomerOrAGoneQuoteIsDropped();
    void refusedLoadsGoToTheirScreensOnly_data();
    void refusedLoadsGoToTheirScreensOnly();

private:
    // The analysis replies for the price history: per customer id, or refused or malformed.
    QString m_historyFailure;
    // Declared before the database, the server and the session, so it is destroyed after them and
    // the directory outlives whatever they keep open in it.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    std::unique_ptr<SessionTestScope> m_session;
    // Read by the server's handler when a request arrives, so a test can change the answer between
    // two calls without registering the route again.
    bool m_refuseDeletion = false;
    // Switches the rates reply in the same way; init() turns it off again before the next test.
    bool m_ratesDown = false;
};

// The order of steps matters: the config directory is set before other code can look it up, routes
// are registered before the server listens, and server URLs are taken after it listens. A failed
// check in here ends the setup, and Qt Test then runs none of the test functions.
void TestQuoteToolController::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    // The countries list is the sample backend's fixture, found through VTX_SOURCE_DIR. Without
    // that variable the path starts at the file system root and the open check below stops the
    // run.
    QFile countries(qEnvironmentVariable("VTX_SOURCE_DIR")
                    + QStringLiteral("/tools/sample_backend/fixtures/COUNTRIES_API_URL.json"));
    QVERIFY(countries.open(QIODevice::ReadOnly));
    const QByteArray list = countries.readAll();
    // The bytes are captured by value because the handler runs long after this function's locals
    // are gone.
    m_server.handle(QStringLiteral("/countries"),
                    [list](const LoopbackRequest &) { return LoopbackResponse::json(list); });
    // The id also serves as company name. The branch code is an ex-works code, which ties a sender
    // to a region: B-3 stands for india and B-1 for uae, and customerDefaults expects just these
    // two.
    const auto branch = [](const char *id, const char *code) {
        return QJsonObject{
            {"branch_company_id", id}, {"company_name", id}, {"branch", code}, {"parent_company_id", "1"}};
    };
    const QJsonObject branches{{"status", "1"},
                               {"branch_list", QJsonArray{branch("B-1", "uae"), branch("B-3", "india")}},
                               {"parent_company_list", QJsonArray{}}};
    const QByteArray branchReply = QJsonDocument(branches).toJson();
    m_server.handle(QStringLiteral("/branches"),
                    [branchReply](const LoopbackRequest &) { return LoopbackResponse::json(branchReply); });
    // A refusal here is an ordinary reply with status "0" and a message, not an HTTP error, so the
    // client has to read the body to notice it.
    m_server.handle(QStringLiteral("/rates"), [this](const LoopbackRequest &) {
        return m_ratesDown
                   ? LoopbackResponse::json(R"({"status":"0","message":"Rates are down"})")
                   : LoopbackResponse::json(
                       R"({"status":"1","local_currency_column":"INR","current_currency":{"USD":"83","AED":"22.6"}})");
    });
    m_server.handle(QStringLiteral("/delete-user"), [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_refuseDeletion ? R"({"status":"0","message":"Not yours"})"
                                                       : R"({"status":"1","message":"Deleted"})");
    });
    m_server.handle(QStringLiteral("/refused"), [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"0","message":"Not for this account"})");
    });
    // Echoes the posted person back as the saved one. The field is pasted into the reply as raw
    // JSON, so it has to hold a valid object; with the field missing the reply simply carries an
    // empty list.
    m_server.handle(QStringLiteral("/save-user"), [](const LoopbackRequest &request) {
        const QByteArray user = request.fields.value(QStringLiteral("users")).toUtf8();
        return LoopbackResponse::json(R"({"status":"1","customer_user_data":[)" + user + "]}");
    });
    // The customer's quotes: VS100 in three of them (the second also holds OTHER), the last one
    // in another customer's currency; its orders: VS100 once. C-9's history is one other line.
    const auto quoteDoc = [](const char *number, const char *currency, const char *date, QJsonArray lines) {
        return QJsonObject{
            {"order_detail",
             QJsonObject{{"quote_id", number}, {"quote_no", number}, {"currency", currency}, {"quote_date", date}}},
            {"product_list", lines}};
    };
    // Quantities and prices are JSON strings, and the history test expects them back as the same
    // text, for example "99.99".
    const auto quoteLine = [](const char *id, const char *model, const char *code, const char *qty, const char *price) {
        return QJsonObject{
            {"quote_product_id", id}, {"model_id", model}, {"product_code", code}, {"qty", qty}, {"unit_price", price}};
    };
    // Orders name their fields differently from quotes: part_code and order_qty here against
    // product_code and qty there. The history has to bring both forms into the same kind of entry.
    const auto orderDoc = [](const char *number, const char *currency, QJsonArray lines) {
        return QJsonObject{{"order_detail", QJsonObject{{"order_id", number},
                                                        {"order_no", number},
                                                        {"order_date", "2026-11-02"},
                                                        {"partner_id", "1"},
                                                        {"partner_type", "Admin"},
                                                        {"customer_id", "C-1"},
                                                        {"custom_type", "Partner"},
                                                        {"ex_work", "Dubai"},
                                                        {"currency", currency},
                                                        {"order_by", "7"},
                                                        {"grand_total", "10"},
                                                        {"created_at", "2026-11-02 10:00:00"}}},
                           {"order_product_list", lines},
                           {"order_shipment_list", QJsonArray()}};
    };
    // Q-1 carries a time while Q-2 and Q-3 have a bare date, so both formats get parsed. Q-4 has
    // null where the product list belongs; it must add no line and must not fail the load, as the
    // history test still expects two products and no error.
    const QJsonArray quotesOfC1{
        quoteDoc("Q-1", "USD", "2026-12-01 09:30:00", {quoteLine("1", "vs100", "VS100", "2", "120.5")}),
        quoteDoc("Q-2", "AED", "2026-11-20",
                 {quoteLine("1", "other", "OTHER", "1", "9"), quoteLine("2", "vs100", "VS100", "5", "118")}),
        quoteDoc("Q-3", "EUR", "2026-10-01", {quoteLine("1", "vs100", "VS100", "1", "99.99")}),
        QJsonObject{{"order_detail", QJsonObject{{"quote_id", "Q-4"}, {"quote_no", "Q-4"}}},
                    {"product_list", QJsonValue()}}};
    // The currency is a sign rather than a code, and the history is expected to keep it as "$".
    const QJsonArray ordersOfC1{orderDoc("PO-1", "$",
                                         {QJsonObject{{"order_product_id", "1"},
                                                      {"model_id", "vs100"},
                                                      {"part_code", "VS100"},
                                                      {"order_qty", "4"},
                                                      {"unit_price", "110"}}})};
    const QJsonArray quotesOfC9{quoteDoc("Q-9", "INR", "2026-09-01", {quoteLine("1", "vs900", "VS900", "3", "10")})};
    // Builds the handler for one analysis route. The lists are copied into it, but the key is kept
    // as a bare pointer, so it must be a string literal or something else that outlives the
    // server. The failure mode is looked up per request, which lets a test fail the first load and
    // then heal the server for a retry.
    const auto analysis = [this](const QJsonArray &c1, const QJsonArray &c9, const char *key) {
        return [this, c1, c9, key](const LoopbackRequest &request) {
            if (m_historyFailure == QLatin1String("refused"))
                return LoopbackResponse::json(R"({"status":"0","message":"No history for you"})");
            // The malformed reply still says status "1", so it passes as a success and breaks only
            // when the list is read. That separates a parsing failure from a refusal by the
            // server. Customers other than C-9 receive the lists of C-1.
            const QJsonValue list = m_historyFailure == QLatin1String("malformed") ? QJsonValue("not a list")
                                    : request.fields.value(QStringLiteral("customer_id")) == QLatin1String("C-9")
                                        ? QJsonValue(c9)
                                        : QJsonValue(c1);
            return LoopbackResponse::json(
                QJsonDocument(QJsonObject{{"status", "1"}, {"analysis", QJsonArray()}, {QLatin1String(key), list}})
                    .toJson());
        };
    };
    m_server.handle(QStringLiteral("/quotes-analysis"), analysis(quotesOfC1, quotesOfC9, "quotes"));
    // C-9 gets an empty order list, so its history consists of the single quote line VS900.
    m_server.handle(QStringLiteral("/orders-analysis"), analysis(ordersOfC1, QJsonArray(), "orders"));
    // Requests to paths without a route of their own get a successful reply with no rates, so side
    // requests that a test does not care about do not end in a refusal.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","current_currency":{}})"); });
    QVERIFY(m_server.listen() != 0);
    // Comes before the single settings below, which then move some endpoints to their own routes.
    // In the reverse order this call would overwrite them.
    TestSupport::useServerForAllEndpoints(m_server);
    ProductsLocalRepository store;
    // The product is stored before the catalog is first asked for here, and the polling check then
    // waits until it has been loaded. Without that wait the ex-works test could run with no prices
    // to look up.
    TestSupport::await(store.saveProductLocalModelV2(product()));
    QTRY_VERIFY(ProductsController::instance().products().contains(QStringLiteral("vs100")));
    TestSupport::setEnvValue(QStringLiteral("COUNTRIES_API_URL"), m_server.url(QStringLiteral("/countries")));
    TestSupport::setEnvValue(QStringLiteral("QUOTE_TOOL_FROM_COMPANY_API_URL"),
                             m_server.url(QStringLiteral("/branches")));
    TestSupport::setEnvValue(QStringLiteral("DELETE_CUSTOMER_USER_API_URL"),
                             m_server.url(QStringLiteral("/delete-user")));
    TestSupport::setEnvValue(QStringLiteral("CURRENCY_EXCHANGE_RATE_API_URL"), m_server.url(QStringLiteral("/rates")));
    TestSupport::setEnvValue(QStringLiteral("SAVE_CUSTOMER_USERS_API_URL"), m_server.url(QStringLiteral("/save-user")));
    TestSupport::setEnvValue(QStringLiteral("CUSTOMER_QUOTES_ANALYSIS_API_URL"),
                             m_server.url(QStringLiteral("/quotes-analysis")));
    TestSupport::setEnvValue(QStringLiteral("CUSTOMER_ORDERS_ANALYSIS_API_URL"),
                             m_server.url(QStringLiteral("/orders-analysis")));
}

void TestQuoteToolController::cleanupTestCase()
{
    // Runs while the server and the database, members of the test object, still exist, so
    // controllers that are torn down here do not outlive them.
    ControllerRegistry::clear();
}

void TestQuoteToolController::init()
{
    // A check that fails in the rates test returns before that test turns the flag off, so it is
    // reset here to keep one failure from spreading to the tests that follow.
    m_ratesDown = false;
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("admin")));
}

// The quote and the manager go first and the session last, so neither of them is left behind
// without the session it was used under. A notify flag or customer set by one test goes away with
// its quote.
void TestQuoteToolController::cleanup()
{
    m_historyFailure.clear();
    QuoteToolController::deleteCurrent();
    // The catalog stays: it loads the stored product once, for every test.
    ControllerRegistry::remove<QuoteToolManagerController>();
    m_session.reset();
}

void TestQuoteToolController::startsEmptyUnderANewTagAfterDelete()
{
    QuoteToolController &first = QuoteToolController::instance();
    // Repeated calls have to return the same object until the quote is deleted; the rest of the
    // suite relies on that when it calls instance() again.
    QCOMPARE(&QuoteToolController::instance(), &first);
    const QString tag = QuoteToolController::currentTag();
    QVERIFY(tag.startsWith(QStringLiteral("quote_")));
    first.setProducts({lineOf(367)});

    QuoteToolController::deleteCurrent();
    // Checked before instance() is called again, since that call would create a new quote. The tag
    // has to differ already at this point, with no quote in place.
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
    // The prices are the l3 values that product() stores for the region, which proves that the
    // line was looked up anew and not converted from 367.
    QTest::newRow("China: USD, VAT") << "china"
                                     << "usd"
                                     << "VAT" << 100.0;
    QTest::newRow("India: INR, GST") << "india"
                                     << "inr"
                                     << "GST" << 8300.0;
}

void TestQuoteToolController::exworksBringsCurrencyTaxAndPrices()
{
    QFETCH(QString, exwork);
    QFETCH(QString, currency);
    QFETCH(QString, tax);
    QFETCH(double, unitPrice);
    QuoteToolController &quote = QuoteToolController::instance();
    // Two lines of the same product that differ in the hand-priced flag, so a single ex-works
    // change shows both outcomes.
    quote.setProducts({lineOf(367), lineOf(300, true)});
    // The lookup result is dereferenced unchecked, so the code must be one that the fixed tables
    // contain.
    quote.setExwork(*QuoteToolFixedTables::findExwork(exwork));
    QCOMPARE(quote.currency().code, currency);
    QCOMPARE(quote.tax().shortName, tax);
    QCOMPARE(quote.products().at(0).unitPrice, std::optional<double>(unitPrice));
    // The hand-priced line keeps its number; its list price follows the new currency.
    QCOMPARE(quote.products().at(1).unitPrice, std::optional<double>(300));
    // Compares against the old value alone: 440 is the uae figure, and it must not survive the
    // move to another currency.
    QVERIFY(quote.products().at(1).listPrice != std::optional<double>(440));
}

void TestQuoteToolController::notifyOffChangesOnlyTheExworks()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setProducts({lineOf(367)});
    // With the gate closed the setter stores the ex-works but starts none of its reactions.
    // Currency, tax and the 367 price therefore stay as they were under uae, although india has a
    // price of 8300 in the catalog.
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

    // The local currency column is expected to be off here because the quote is already in the
    // customer's own currency.
    QTest::newRow("India in INR") << customer("P-1", "India", "INR", "IN") << "inr"
                                  << "india"
                                  << "GST" << true << false << "B-3";
    // Same outcome as the row above from a currency sign and a lower-case country code, so neither
    // spelling may matter.
    QTest::newRow("India in ₹") << customer("P-2", "India", "₹", "in") << "inr"
                                << "india"
                                << "GST" << true << false << "B-3";
    // The customer's USD wins over the INR that the india ex-works would bring, and since the two
    // differ the local column is on. Tax still follows the country.
    QTest::newRow("India in USD") << customer("P-3", "India", "USD", "IN") << "usd"
                                  << "india"
                                  << "GST" << true << true << "B-3";
    // With no currency on the customer the quote keeps its starting aed. China also gets uae as
    // ex-works here, although china is an ex-works code of its own.
    QTest::newRow("China without a currency") << customer("P-4", "China", nullptr, "CN") << "aed"
                                              << "uae"
                                              << "VAT" << false << true << "B-1";
    // The country is trimmed for both lookups.
    QTest::newRow("India with a trailing blank") << customer("P-5", "India ", "INR", "IN") << "inr"
                                                 << "india"
                                                 << "GST" << true << false << "B-3";
    // A country with neither a sender branch nor an ex-works of its own falls back to uae and B-1,
    // yet keeps the customer's USD instead of aed.
    QTest::newRow("Germany") << customer("P-6", "Germany", "USD", "de") << "usd"
                             << "uae"
                             << "VAT" << false << true << "B-1";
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
    // Starts from the opposite of the expected value. If the controller did not set the column,
    // the check below would fail instead of passing on a default.
    quote.setShowLocalCurrency(!localColumn);
    quote.setCustomer(customer);
    // The currency comes from the customer record and is in place when the setter returns.
    // Ex-works, local column and sender depend on the countries and branches replies, so the
    // checks that follow poll for them.
    QCOMPARE(quote.currency().code, currency);
    QTRY_COMPARE(quote.exwork().code, exwork);
    QTRY_COMPARE(quote.showLocalCurrency(), localColumn);
    QTRY_COMPARE(quote.fromCompany() ? quote.fromCompany()->branchCompanyId.value_or(QString()) : QString(), branch);
    QCOMPARE(quote.tax().shortName, tax);
    QCOMPARE(quote.taxEnabled(), taxOn);
    // Checked a second time because the ex-works has arrived by now, and a change of ex-works
    // normally brings its own currency. For Germany the uae ex-works must not turn usd into aed.
    QCOMPARE(quote.currency().code, currency);
}

void TestQuoteToolController::snapshotRoundTrip()
{
    QuoteToolController &quote = QuoteToolController::instance();
    // Set before the lines, because a change of ex-works reprices those already in the quote.
    // Lines added afterwards keep the prices given here.
    quote.setExwork(*QuoteToolFixedTables::findExwork(QStringLiteral("china")));
    quote.setPercentDiscount(5.0);
    quote.setShippingAmount(25.5);
    quote.setDiscountTitle(QStringLiteral("Launch"));
    quote.setProducts({lineOf(100), lineOf(90, true)});
    const QuoteEntity snapshot = quote.exportQuoteData();
    QCOMPARE(snapshot.products.size(), 2);

    // The import goes into a new quote, so a value that the snapshot missed would show up as a
    // default in the comparison and not as a leftover.
    QuoteToolController::deleteCurrent();
    QuoteToolController &again = QuoteToolController::instance();
    again.importQuoteData(snapshot, false);
    QCOMPARE(again.exportQuoteData(), snapshot);
    // The import leaves the gate closed for a while, so that the restored ex-works and customer do
    // not replace the restored currency and prices through their reactions. It then opens by
    // itself, and the wait allows three seconds for that.
    QVERIFY(!again.notify);
    QTRY_VERIFY_WITH_TIMEOUT(again.notify, 3000);
}

void TestQuoteToolController::signOutResetsTheManagerAtOnceAndTheCachesLater()
{
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // Each value is moved off its default first, so the checks after the sign-out show a real
    // reset. The branches are requested and a quote is created for the same reason.
    manager.setQuoteNumber(QStringLiteral("Q-1"));
    manager.setProductsDataTable(QTProductDataTableEnum::carton);
    manager.setShowStockQuantity(true);
    (void)manager.fromCompanies();
    QuoteToolController::instance();
    manager.logout();
    QVERIFY(!QuoteToolController::current());
    QVERIFY(!manager.quoteNumber());
    QCOMPARE(manager.productsDataTable(), QTProductDataTableEnum::price);
    QVERIFY(!manager.showStockQuantity());
    // The cached branches are still there right after logout() and disappear later without another
    // call; the test allows four seconds. Code that runs just after a sign-out can therefore still
    // find the old future.
    QVERIFY(manager.fromCompanyFuture().has_value());
    QTRY_VERIFY_WITH_TIMEOUT(!manager.fromCompanyFuture().has_value(), 4000);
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
        // The list is empty only on the first pass, so U-1 becomes the active person and the other
        // two do not.
        person.isActive = details.cusUserList.isEmpty();
        details.cusUserList.append(person);
    }
    quote.setCustomerDetails(details);
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();

    // Refused at the server: the list stays as it was and the refusal is shown.
    m_refuseDeletion = true;
    // No id is passed: the manager takes the active contact person from the current quote. That is
    // why the request checked further down names U-1.
    TestSupport::await(manager.handleDeleteCustomerUser());
    QCOMPARE(quote.customerDetails()->cusUserList.size(), 3);
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Not yours"));

    m_refuseDeletion = false;
    // Forgets the refused attempt, so that the count and the positions below cover the second
    // deletion alone.
    m_server.clearRequests();
    TestSupport::await(manager.handleDeleteCustomerUser());
    const QList<CustomerUserRemoteModel> left = quote.customerDetails()->cusUserList;
    QCOMPARE(left.size(), 2);
    QCOMPARE(left[0].id, std::optional<QString>("U-2"));
    QVERIFY(left[0].isActive);
    // The deletion is sent first and the save of the new active person second; the checks below
    // read the requests by that position.
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(m_server.requests()[0].fields.value("cust_user_id"), QStringLiteral("U-1"));
    // The next person is saved active, in the signed-in user's name.
    QCOMPARE(m_server.requests()[1].fields.value("user_id"), QStringLiteral("U-1"));
    // These look for pieces of the posted JSON text, so they rely on compact output without blanks
    // after the colons.
    QVERIFY(m_server.requests()[1].fields.value("users").contains(QStringLiteral(R"("id":"U-2")")));
    QVERIFY(m_server.requests()[1].fields.value("users").contains(QStringLiteral(R"("default":"1")")));
}

// The contact persons of one customer never go out with another: a customer change drops the
// details, and an export refuses details that name another customer.
void TestQuoteToolController::anotherCustomerDropsTheContactPersons()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setCustomer(customer("C-1", "India", "INR", "IN", "customer"));
    CustomerDetailsRemoteModel details;
    details.customerId = QStringLiteral("C-1");
    CustomerUserRemoteModel person;
    person.id = QStringLiteral("U-1");
    person.isActive = true;
    details.cusUserList = {person};
    quote.setCustomerDetails(details);
    quote.setCustomer(customer("C-2", "India", "INR", "IN", "customer"));
    // Either state is fine, as the details of C-2 may or may not have arrived yet. Details of C-1
    // are not.
    QVERIFY(!quote.customerDetails() || quote.customerDetails()->customerId == std::optional<QString>("C-2"));
    // The load started for C-2 has to end first. A late reply could otherwise replace the C-1
    // details put back below, and the export would no longer meet a mismatch.
    QTRY_VERIFY(!quote.customerDetailsFuture() || quote.customerDetailsFuture()->isFinished());

    // Details of C-1 put back by hand while the quote is for C-2: nothing is exported.
    quote.setCustomerDetails(details);
    // With a sender and a product line in the quote, the lack of either cannot be what holds the
    // export back.
    FromCompanyBranchRemoteModel branch;
    branch.branchCompanyId = QStringLiteral("B-3");
    quote.setFromCompany(branch);
    quote.setProducts({lineOf(440.0)});
    m_server.clearRequests();
    TestSupport::await(QuoteToolExport::exportQuote({}, quote.exportQuoteData(), ExportQuoteType::pdf));
    // An export is recognised by its post_data field and not by its path, so other requests may be
    // made without failing the test.
    for (const LoopbackRequest &request : m_server.requests())
        QVERIFY2(!request.fields.contains(QStringLiteral("post_data")), qPrintable(request.path));
}

// A failed exchange-rates request: the export says that the rates are missing (not the request's
// own error), a page reload renews it once it failed, and the views are told to wait again.
void TestQuoteToolController::failedRatesAreRetriedAndNamedAtExport()
{
    NotificationRecorder notifications;
    // Set before the customer, because choosing a customer is what starts the rates request in
    // this test.
    m_ratesDown = true;
    QuoteToolController &quote = QuoteToolController::instance();
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    quote.setCustomer(customer("C-9", "India", "INR", "IN"));
    QTRY_VERIFY(manager.localCurrencyFuture() && manager.localCurrencyFuture()->hasFailed());
    FromCompanyBranchRemoteModel branch;
    branch.branchCompanyId = QStringLiteral("B-3");
    quote.setFromCompany(branch);
    quote.setProducts({lineOf(440.0)});
    // A customer who pays in INR switches the column off, as the customerDefaults rows show. It is
    // turned on again because the missing rates concern that column.
    quote.setShowLocalCurrency(true);
    TestSupport::await(QuoteToolExport::exportQuote({}, quote.exportQuoteData(), ExportQuoteType::pdf));
    QTRY_COMPARE(
        notifications.lastBody(NotificationType::error),
        QStringLiteral(
            "The exchange rates could not be loaded. Retry them in the Local Currency column before exporting"));

    // A request that has not failed is left alone; a failed one is made anew.
    m_ratesDown = false;
    // Read before the renewal, since the views are told to wait again by this counter going up by
    // one.
    const int retries = manager.localCurrencyRetry();
    // Returns true when a new request was started. The blanks around the country are deliberate:
    // the name has to be accepted with them.
    QVERIFY(manager.renewFailedLocalCurrency(QStringLiteral(" India ")));
    QTRY_VERIFY(manager.localCurrencyFuture()->isFinished());
    QVERIFY(!manager.localCurrencyFuture()->hasFailed());
    QTRY_COMPARE(manager.localCurrencyRetry(), retries + 1);
    // The renewed request succeeded, so there is nothing to renew and the call reports false.
    QVERIFY(!manager.renewFailedLocalCurrency(QStringLiteral("India")));
}

// A load that a screen shows in place (the customer dialog, the customer and sender lists) hands a
// server refusal to its caller with the server's words and raises nothing else.
void TestQuoteToolController::refusedLoadsGoToTheirScreensOnly_data()
{
    // The column holds the name of the endpoint setting. The test both overrides that setting and
    // uses the name to choose which load to run.
    QTest::addColumn<QString>("endpoint");
    QTest::addRow("customer details") << QStringLiteral("CUSTOMER_DETAILS_API_URL");
    QTest::addRow("customers") << QStringLiteral("QUOTE_TOOL_AM_PARTNERS_AND_CUSTOMERS_API_URL");
    QTest::addRow("sender branches") << QStringLiteral("QUOTE_TOOL_FROM_COMPANY_API_URL");
}

void TestQuoteToolController::refusedLoadsGoToTheirScreensOnly()
{
    QFETCH(QString, endpoint);
    // Kept so the setting can be put back. The restoring steps come before the final comparisons,
    // because a failed comparison returns from the function at once.
    const QString before = Env::value(endpoint);
    TestSupport::setEnvValue(endpoint, m_server.url(QStringLiteral("/refused")));
    int reported = 0;
    // Counts failures that reach the global report. The handler refers to a local variable, so it
    // has to be removed before this function ends.
    FailureReport::setHandler(
        [&reported](std::exception_ptr, const QString &, const QString &, const QString &) { ++reported; });
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    QString shown;
    try {
        if (endpoint == QLatin1String("CUSTOMER_DETAILS_API_URL")) {
            (void)TestSupport::await(manager.fetchCustomerDetails(QStringLiteral("C-1")));
        } else if (endpoint == QLatin1String("QUOTE_TOOL_FROM_COMPANY_API_URL")) {
            // Drops a result kept from an earlier load; otherwise the manager could answer from it
            // and no request would reach the refusing route. The customers branch does the same by
            // setting its future to nothing.
            manager.clearFromCompanyFuture();
            (void)TestSupport::await(manager.fromCompanies().wait());
        } else {
            manager.setCustomersFuture(std::nullopt);
            (void)TestSupport::await(manager.customers().wait());
        }
    } catch (const AppException &failure) {
        // If nothing is thrown the text stays empty and the comparison at the end fails, so a
        // swallowed refusal is caught as well.
        shown = failure.message();
    }
    // Gives a report that was queued on the event loop the chance to arrive while the counting
    // handler is still installed.
    QCoreApplication::processEvents();
    FailureReport::setHandler({});
    // Throws away the refused branches load so that it is not kept as the manager's cached answer.
    manager.clearFromCompanyFuture();
    TestSupport::setEnvValue(endpoint, before);
    QCOMPARE(shown, QStringLiteral("Not for this account"));
    QCOMPARE(reported, 0);
}

// The generated file is included because the class with Q_OBJECT is declared in a source file. The
// slots defined further down take part like the others, as Qt Test finds them through the class
// declaration.
QTEST_MAIN(TestQuoteToolController)
#include "test_quote_tool_controller.moc"

// The customer's quote and order lines grouped by product code, in reply order, from one
// request per analysis without dates; no customer, no history.
void TestQuoteToolController::productsHistoryGroupsQuotesAndOrders()
{
    QuoteToolController &quote = QuoteToolController::instance();
    // No customer has been chosen yet, so there is no history object at all, which is different
    // from an empty one.
    QVERIFY(!quote.productsHistory());
    // The request counts below are meant to cover this one customer change.
    m_server.clearRequests();
    quote.setCustomer(customer("C-1", "Oman", "USD", "OM", "customer"));
    // The loading state is set before setCustomer() returns, so a view can show progress without
    // waiting for the first reply.
    QVERIFY(quote.productsHistory() && quote.productsHistory()->isLoading);
    QTRY_VERIFY(quote.productsHistory() && !quote.productsHistory()->isLoading);
    const CustomerProductsHistoryEntity history = *quote.productsHistory();
    QVERIFY(!history.error);

    // Four quotes become two products. VS100 comes first because Q-1 opens with it, even though
    // OTHER stands ahead of it inside Q-2, and the three VS100 lines share one group.
    QCOMPARE(history.quotedProducts.size(), qsizetype(2));
    const CustomerProductHistoryEntity &quoted = history.quotedProducts.at(0);
    QCOMPARE(quoted.partcode, QStringLiteral("VS100"));
    QCOMPARE(quoted.modelId, QStringLiteral("vs100"));
    QCOMPARE(history.quotedProducts.at(1).partcode, QStringLiteral("OTHER"));
    QStringList rows;
    // Joins an entry into one line of text, with "-" for a missing value, so a single comparison
    // covers fields and order together.
    for (const CustomerProductHistoryDataEntity &entry : quoted.entries)
        rows << entry.currency.value_or("-") + QLatin1Char(' ') + entry.qty.value_or("-") + QLatin1Char(' ')
                    + entry.unitPrice.value_or("-") + QLatin1Char(' ')
                    + (entry.date ? entry.date->toString(Qt::ISODate) : "-");
    // A date without a time is read as midnight, so "2026-11-20" becomes 2026-11-20T00:00:00.
    QCOMPARE(rows, QStringList({"USD 2 120.5 2026-12-01T09:30:00", "AED 5 118 2026-11-20T00:00:00",
                                "EUR 1 99.99 2026-10-01T00:00:00"}));
    QVERIFY(quoted.entries.at(0).isQuote());
    // An entry keeps the document it came from: the second VS100 line leads back to Q-2. std::get
    // throws if the source is an order.
    QCOMPARE(std::get<CustomerAnalysisQuoteSource>(quoted.entries.at(1).source).detail.value("quote_no").toString(),
             QStringLiteral("Q-2"));

    QCOMPARE(history.poProducts.size(), qsizetype(1));
    // value(0) yields a default entry for an empty list instead of reading out of range, so the
    // checks below would fail normally. The reference keeps that returned copy alive.
    const CustomerProductHistoryDataEntity &ordered = history.poProducts.at(0).entries.value(0);
    QVERIFY(!ordered.isQuote());
    QCOMPARE(ordered.currency, std::optional<QString>("$"));
    QCOMPARE(ordered.qty, std::optional<QString>("4"));
    QCOMPARE(ordered.date->date(), QDate(2026, 11, 2));

    for (const QString &path : {QStringLiteral("/quotes-analysis"), QStringLiteral("/orders-analysis")}) {
        QCOMPARE(m_server.requestsTo(path), 1);
        for (const LoopbackRequest &request : m_server.requests()) {
            if (request.path != path)
                continue;
            QCOMPARE(request.fields.value("customer_id"), QStringLiteral("C-1"));
            // The customer's type is stored as "customer" but is sent with a capital letter.
            QCOMPARE(request.fields.value("customer_type"), QStringLiteral("Customer"));
            QVERIFY(!request.fields.contains("startDate") && !request.fields.contains("timeline"));
        }
    }

    // Removing the customer clears the history at once, with no reply to wait for.
    quote.setCustomer(std::nullopt);
    QVERIFY(!quote.productsHistory());
}

void TestQuoteToolController::productsHistoryFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("notice");
    QTest::newRow("refused: its message") << "refused"
                                          << "No history for you";
    // An empty notice means that no error message may be shown to the user for this kind of
    // failure.
    QTest::newRow("malformed: reported, not told") << "malformed" << QString();
}

// A failed load keeps its failure with empty lists; an app failure is told with its message.
void TestQuoteToolController::productsHistoryFailures()
{
    QFETCH(QString, failure);
    QFETCH(QString, notice);
    NotificationRecorder notices;
    m_historyFailure = failure;
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setCustomer(customer("C-1", "Oman", "USD", "OM"));
    QTRY_VERIFY(quote.productsHistory() && !quote.productsHistory()->isLoading);
    // A failed load still leaves a history object. It holds the error and two empty lists, so a
    // view can tell a failure from a customer without purchases.
    QVERIFY(quote.productsHistory()->error);
    QVERIFY(quote.productsHistory()->quotedProducts.isEmpty() && quote.productsHistory()->poProducts.isEmpty());
    if (notice.isEmpty())
        QVERIFY(notices.lastBody(NotificationType::error).isEmpty());
    else
        QTRY_COMPARE(notices.lastBody(NotificationType::error), notice);

    // Retry with the server healed.
    m_historyFailure.clear();
    // Calls the load directly with the same customer, as setting that customer again is not needed
    // for a retry. A success has to clear the earlier error and fill the lists.
    TestSupport::await(quote.loadProductsHistory(quote.customer()));
    QVERIFY(!quote.productsHistory()->error);
    QCOMPARE(quote.productsHistory()->quotedProducts.size(), qsizetype(2));
}

// A load that ends after the quote's customer changed writes nothing, whichever ends last; a
// quote dropped at sign-out takes its load with it and the next quote starts without a history.
void TestQuoteToolController::productsHistoryOfAnotherCustomerOrAGoneQuoteIsDropped()
{
    QuoteToolController &quote = QuoteToolController::instance();
    quote.setCustomer(customer("C-9", "India", "INR", "IN"));
    // A second C-9 load next to the one that setCustomer() started. Both belong to a customer who
    // is replaced on the next line, before their results are used.
    QCoro::Task<void> stale = quote.loadProductsHistory(quote.customer());
    quote.setCustomer(customer("C-1", "Oman", "USD", "OM"));
    TestSupport::await(std::move(stale));
    // True while the history is loading or once VS100 leads it. A stale write from C-9 would put
    // VS900 first, and a missing history or an empty list counts as wrong too.
    const auto notC9 = [&quote] {
        const std::optional<CustomerProductsHistoryEntity> history = quote.productsHistory();
        return history && (history->isLoading || history->quotedProducts.value(0).partcode == QLatin1String("VS100"));
    };
    // Checked once after the stale load has ended and again after the load of C-1 has, so either
    // order of finishing is covered.
    QVERIFY(notC9());
    QTRY_VERIFY(quote.productsHistory() && !quote.productsHistory()->isLoading);
    QVERIFY(notC9());

    // A QCoro task starts running when it is called, so this load is already under way when the
    // sign-out below removes its quote.
    QCoro::Task<void> gone = quote.loadProductsHistory(customer("C-9", "India", "INR", "IN"));
    QuoteToolManagerController::instance().logout();
    QVERIFY(!QuoteToolController::current());
    // Waiting for the task after its quote is gone shows that it still ends. The next line creates
    // a new quote, which must not have received the result.
    TestSupport::await(std::move(gone));
    QVERIFY(!QuoteToolController::instance().productsHistory());
}
