/*
 * Hands hand-built saved quotes to onEditQMQuote() and checks the two ways it can end: a new
 * working quote filled from the saved one, or the old working quote left as it was. A loopback
 * server stands in for countries, sender branches and customers, and its handlers read members of
 * the test class at each request, so a test steers them by setting those members before it starts.
 * The product store and the access level are set up once. init() renews the session, the side bar
 * and the customer reply, and cleanup() removes the working quote and its manager, so each test
 * starts without them.
 */
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_quote_reopen.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/root_controller.h"
#include "controllers/countries_load_controller.h"
#include "core/controller_registry.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "functions/quote_matrix/quote_matrix_quote_import.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QFile>
#include <QtTest>

using TestSupport::await;
using TestSupport::failureOf;

namespace {

// The one catalog product, with its L3 price in INR for India. It matches the currency, region and
// level of savedQuote(), so a line's unit price can be compared with the catalog's 8300.
ProductLocalModelV2 reopenProduct()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("vs100");
    p.partcode = QStringLiteral("VS100");
    ProductLevelPriceSinglePriceLocalModel entry;
    entry.currency = QStringLiteral("inr");
    entry.l3 = QStringLiteral("8300");
    // 8300 is 16.67 % below 9960, the discount that the first saved line carries.
    entry.gpl = QStringLiteral("9960");
    ProductLevelPriceLocalModel region;
    region.country = QStringLiteral("india");
    region.prices = {entry};
    ProductPriceV2LocalModel price;
    price.levelPrice = {region};
    p.priceV2 = price;
    return p;
}

// A saved quote in INR ex-works India, level L3, with the given discount and two lines.
QuoteMatrixQuoteRef savedQuote(const QString &discount, const QString &secondUnitPrice)
{
    // Amounts are texts, as the reading has to cope with them: "0.00" still switches tax on, and
    // "n/a" for the shipment gives no amount and no error.
    const QJsonObject quote{{"quote_id", "Q-9"},
                            {"quote_no", "VTX-9"},
                            {"quote_type", "standard"},
                            {"exwork", "India"},
                            {"currency", "INR"},
                            {"country", "india"},
                            {"price_type", "level"},
                            {"price_level", "L3"},
                            {"company_discount", discount},
                            {"tax_amount", "0.00"},
                            {"tax_type", "GST"},
                            {"shipment", "n/a"},
                            {"quote_date", "2025-05-07 10:00:00"}};
    // Three cases in three lines: a price a fraction of a cent off the catalog, a price the caller
    // chooses, and a model the catalog does not have. The last one also has no quantity and no
    // list price.
    const QJsonArray lines{
        QJsonObject{{"quote_product_id", "1"},
                    {"model_id", "vs100"},
                    {"product_code", "VS100"},
                    {"qty", "2"},
                    {"unit_price", "8300.004"},
                    {"list_price", "9960"},
                    {"discount", "16.67"}},
        QJsonObject{{"quote_product_id", "2"},
                    {"model_id", "vs100"},
                    {"product_code", "VS100"},
                    {"qty", "1"},
                    {"unit_price", secondUnitPrice}},
        QJsonObject{{"quote_product_id", "3"}, {"model_id", "gone"}, {"product_code", "OLD"}, {"unit_price", "1"}}};
    // The blanks around the name show later where the customer came from: the search gives "Acme",
    // while a customer rebuilt from the quote keeps " Acme ".
    const QJsonObject customer{{"id", "C-5"}, {"name", " Acme "}, {"type", "customer"}};
    // B-3 is the sender branch, the second in the server's list, so taking simply the first branch
    // would be noticed.
    return std::make_shared<QuoteMatrixQuoteRemoteModel>(
        QuoteMatrixQuoteRemoteModel::fromMap(quote, {}, customer, QJsonObject{{"id", "B-3"}}, lines));
}

// All three pauses are zero, so the reopening runs through without waiting.
const QuoteMatrixReopenPauses kNoPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0),
                                        std::chrono::milliseconds(0)};

} // namespace

// Reopening a saved quote into a real working quote over a store in a temporary folder: what the
// quote tool gets, how the customer is found or rebuilt, and what a quote that does not read or
// a refused confirmation leave behind.
class TestQuoteMatrixQuoteReopen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reopensIntoTheQuoteTool();
    void customerRebuiltWhenTheSearchFails();
    void unreadableQuotesChangeNothing_data();
    void unreadableQuotesChangeNothing();
    void refusedConfirmationKeepsTheWorkingQuote();
    void failedLoadsKeepTheWorkingQuote_data();
    void failedLoadsKeepTheWorkingQuote();

private:
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    // Held by pointer so that cleanup() can end the session and init() can open a new one for each
    // test and data row.
    std::unique_ptr<SessionTestScope> m_session;
    // The customer search sends this text back as it stands, so a test can swap in a refusal.
    QByteArray m_customers;
    bool m_countriesDown = false;
    bool m_sendersDown = false;
};

void TestQuoteMatrixQuoteReopen::initTestCase()
{
    // Done before anything else, so that configuration is looked up in the temporary folder and
    // not in the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    // VTX_SOURCE_DIR has to name the source tree, because the countries come from the sample
    // back-end's fixture there.
    QFile countries(qEnvironmentVariable("VTX_SOURCE_DIR")
                    + QStringLiteral("/tools/sample_backend/fixtures/COUNTRIES_API_URL.json"));
    QVERIFY(countries.open(QIODevice::ReadOnly));
    const QByteArray list = countries.readAll();
    // The list is captured by copy because the handler outlives this function; the flag is read
    // through this at each request, so tests can switch it later.
    m_server.handle(QStringLiteral("/api/countries"), [this, list](const LoopbackRequest &) {
        return m_countriesDown ? LoopbackResponse::json("{}", 503) : LoopbackResponse::json(list);
    });
    m_server.handle(QStringLiteral("/api/quote-tool-from-company"), [this](const LoopbackRequest &) {
        if (m_sendersDown)
            return LoopbackResponse::json("{}", 503);
        return LoopbackResponse::json(R"({"status":"1","branch_list":[
            {"branch_company_id":"B-1","company_name":"Dubai","branch":"uae","parent_company_id":"1"},
            {"branch_company_id":"B-3","company_name":"Mumbai","branch":"india","parent_company_id":"1"}]})");
    });
    m_server.handle(QStringLiteral("/api/quote-tool-am-partners-and-customers"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_customers); });
    // Any other call gets a plain success, so only the three paths above can influence a test.
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    ProductsLocalRepository store;
    await(store.saveProductLocalModelV2(reopenProduct()));
    // The product is saved through a repository of its own, and the controller takes it over from
    // the store some time later. Without this wait the first test could find an empty catalog and
    // judge the line prices wrongly.
    QTRY_VERIFY(ProductsController::instance().products().contains(QStringLiteral("vs100")));
    AppAccessLevelEntity access;
    // The saved quote is priced at level L3, so the rights to see prices and the L3 price are
    // granted together with the quote tool.
    access.priceView = access.showL3price = access.quoteTool = true;
    AuthController::instance().bindableAccessLevel().setValue(access);
}

void TestQuoteMatrixQuoteReopen::init()
{
    m_countriesDown = m_sendersDown = false;
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("admin")));
    // The side bar starts on the quote matrix: a reopened quote moves it to the quote tool, and a
    // failed one has to leave it here.
    RootController::instance().updateSideBarEnum(SideBarEnum::quoteMatrix);
    // The same id twice: the partner entry must lose against the end customer.
    m_customers = R"([{"id":"C-5","type":"reseller","text":"Acme Trading","email1":"sales@acme-trading.example"},
                      {"id":"C-5","type":"customer","text":"Acme","country":"India","email1":"buy@acme.example"},
                      {"id":"C-6","type":"customer","text":"Acme Two","email1":"buy@acme-two.example"}])";
}

void TestQuoteMatrixQuoteReopen::cleanup()
{
    // A working quote left behind would count as something to replace in the next test, and the
    // manager would carry its quote number over.
    QuoteToolController::deleteCurrent();
    ControllerRegistry::remove<QuoteToolManagerController>();
    m_session.reset();
}

void TestQuoteMatrixQuoteReopen::reopensIntoTheQuoteTool()
{
    // quoteImported is a toggle, so its value is read before and compared for a flip afterwards.
    const bool imported = QuoteToolManagerController::instance().quoteImported();
    int asked = 0;
    // The coroutine reaches the counter through the lambda's capture, so both the lambda and the
    // counter have to live until the reopening has been awaited, as they do here.
    const QuoteMatrixConfirmReplace confirm = [&asked]() -> QCoro::Task<bool> {
        ++asked;
        co_return true;
    };
    await(onEditQMQuote(savedQuote(QStringLiteral(" 12.5 "), QStringLiteral("8000")), confirm, kNoPauses));
    QCOMPARE(asked, 0); // nothing to replace
    QVERIFY(!AppController::instance().appBusy());
    QCOMPARE(RootController::instance().sideBarEnum(), SideBarEnum::quoteTool);
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    QCOMPARE(manager.quoteImported(), !imported);
    // The number comes from quote_no; the quote_id "Q-9" is not used for it.
    QCOMPARE(manager.quoteNumber(), std::optional<QString>("VTX-9"));

    // Fetched only after the reopening, so this is the quote it made.
    const QuoteToolController &quote = QuoteToolController::instance();
    QCOMPARE(quote.currency().code, QStringLiteral("inr"));
    QCOMPARE(quote.exwork().code, QStringLiteral("india"));
    QCOMPARE(quote.tax().shortName, QStringLiteral("GST"));
    QVERIFY(quote.taxEnabled()); // "0.00" is not "0"
    // The blanks around " 12.5 " are ignored when the discount is read.
    QCOMPARE(quote.amountDiscount(), std::optional<double>(12.5));
    QCOMPARE(quote.shippingAmount(), std::nullopt);
    // Id C-5 appears twice in the search reply, first as a reseller. The entry of type "customer"
    // has to win although it comes second.
    QCOMPARE(quote.customer()->type, std::optional<QString>("customer"));
    QCOMPARE(quote.customer()->companyName, std::optional<QString>("Acme"));
    QCOMPARE(quote.fromCompany()->branchCompanyId, std::optional<QString>("B-3"));
    const QList<QuoteSingleProductModel> lines = quote.products();
    QCOMPARE(lines.size(), 3);
    QVERIFY(!lines[0].priceEdited); // 8300.004 is the catalog's 8300 in whole cents
    // 8000 differs from the catalog's 8300 by more than rounding, so the line counts as edited.
    QVERIFY(lines[1].priceEdited);
    QVERIFY(!lines[2].priceEdited); // not in the catalog
    QCOMPARE(lines[0].qty, 2);
    QCOMPARE(lines[0].discount, std::optional<double>(16.67));
    // A line without a list price gets 0.0 and not an empty value.
    QCOMPARE(lines[2].listPrice, std::optional<double>(0.0));
}

void TestQuoteMatrixQuoteReopen::customerRebuiltWhenTheSearchFails()
{
    m_customers = R"({"status":"0","message":"search is down"})";
    // No working quote exists here, so nothing has to be confirmed and the callback can stay
    // empty.
    await(onEditQMQuote(savedQuote(QString(), QStringLiteral("8300")), {}, kNoPauses));
    const auto customer = QuoteToolController::instance().customer();
    QVERIFY(customer);
    QCOMPARE(customer->id, std::optional<QString>("C-5"));
    // The blanks prove that the name was taken from the saved quote and not from a search result.
    QCOMPARE(customer->companyName, std::optional<QString>(" Acme "));
    // The customer data has no country, so the quote's own is looked up in the countries list.
    QCOMPARE(customer->countryIso2, std::optional<QString>("IN")); // "india" matched without case
    QVERIFY(!customer->expired && !customer->isLocked);
    QCOMPARE(QuoteToolController::instance().amountDiscount(), std::nullopt); // an empty discount is none
}

void TestQuoteMatrixQuoteReopen::unreadableQuotesChangeNothing_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("message");
    // Each row has one bad number, and the message has to quote it. The empty discount in the
    // second row is fine by itself, since it reads as none; "8,300" fails because a thousands
    // separator is not accepted.
    QTest::newRow("discount") << "ten"
                              << "8300"
                              << "Invalid number: \"ten\"";
    QTest::newRow("line price") << ""
                                << "8,300"
                                << "Invalid number: \"8,300\"";
}

void TestQuoteMatrixQuoteReopen::unreadableQuotesChangeNothing()
{
    QFETCH(QString, discount);
    QFETCH(QString, unitPrice);
    QFETCH(QString, message);
    QuoteToolController &working = QuoteToolController::instance();
    // One line makes this a working quote with something to lose.
    working.setProducts(
        {QuoteSingleProductModel{"vs100", "VS100", std::nullopt, 4, 1.0, 1.0, std::nullopt, true, std::nullopt}});
    const std::exception_ptr error = failureOf(onEditQMQuote(savedQuote(discount, unitPrice), {}, kNoPauses));
    const auto refused = TestSupport::as<QuoteMatrixImportError>(error);
    QVERIFY(refused);
    QCOMPARE(refused->message(), message);
    // The busy state has to end on the failing path as well.
    QVERIFY(!AppController::instance().appBusy());
    // The pointer is compared first: if the working quote had been replaced, the reference used in
    // the next check would no longer be valid.
    QCOMPARE(QuoteToolController::current(), &working);
    QCOMPARE(working.products().size(), 1);
    QCOMPARE(QuoteToolManagerController::instance().quoteNumber(), std::nullopt);
    QCOMPARE(RootController::instance().sideBarEnum(), SideBarEnum::quoteMatrix);
}

void TestQuoteMatrixQuoteReopen::refusedConfirmationKeepsTheWorkingQuote()
{
    QuoteToolController &working = QuoteToolController::instance();
    // A customer alone, without any products, is enough for the question to be asked.
    CustomerRemoteModel someone;
    someone.id = QStringLiteral("C-1");
    working.setCustomer(someone);
    const QuoteMatrixConfirmReplace refuse = []() -> QCoro::Task<bool> { co_return false; };
    // A refusal is a normal end and not an error, so the task is simply awaited.
    await(onEditQMQuote(savedQuote(QString(), QStringLiteral("8300")), refuse, kNoPauses));
    QCOMPARE(QuoteToolController::current(), &working);
    QCOMPARE(working.customer()->id, std::optional<QString>("C-1"));
    QVERIFY(!AppController::instance().appBusy());
}

void TestQuoteMatrixQuoteReopen::failedLoadsKeepTheWorkingQuote_data()
{
    QTest::addColumn<bool>("countriesDown");
    QTest::addColumn<bool>("sendersDown");
    // In both rows the customer search fails and the customer has to be rebuilt. The first row
    // stops there, as the rebuilding needs the countries; the second gets past it and stops at the
    // sender branches.
    QTest::newRow("customer cannot be rebuilt") << true << false;
    QTest::newRow("sender branches do not load") << false << true;
}

void TestQuoteMatrixQuoteReopen::failedLoadsKeepTheWorkingQuote()
{
    QFETCH(bool, countriesDown);
    QFETCH(bool, sendersDown);
    m_countriesDown = countriesDown;
    m_sendersDown = sendersDown;
    ControllerRegistry::remove<CountriesLoadController>(); // no countries list kept from before
    m_customers = R"({"status":"0","message":"search is down"})";
    // A number other than the saved quote's VTX-9 shows whether the import has touched the
    // manager.
    QuoteToolManagerController::instance().setQuoteNumber(QStringLiteral("VTX-1"));
    QuoteToolController &working = QuoteToolController::instance();
    working.setProducts(
        {QuoteSingleProductModel{"vs100", "VS100", std::nullopt, 4, 1.0, 1.0, std::nullopt, true, std::nullopt}});
    // The answer is yes, so only the failed load can keep the working quote in place.
    const QuoteMatrixConfirmReplace confirm = []() -> QCoro::Task<bool> { co_return true; };
    const std::exception_ptr error =
        failureOf(onEditQMQuote(savedQuote(QString(), QStringLiteral("8300")), confirm, kNoPauses));
    QVERIFY(error);
    QCOMPARE(QuoteToolController::current(), &working);
    QCOMPARE(working.products().size(), 1);
    // The quantity 4 belongs to the old line; the saved quote's first line would bring 2.
    QCOMPARE(working.products().first().qty, 4);
    QCOMPARE(QuoteToolManagerController::instance().quoteNumber(), std::optional<QString>("VTX-1"));
    QCOMPARE(RootController::instance().sideBarEnum(), SideBarEnum::quoteMatrix);
    QVERIFY(!AppController::instance().appBusy());
}

QTEST_MAIN(TestQuoteMatrixQuoteReopen)
#include "test_quote_matrix_quote_reopen.moc"
