/*
 * Checks the price list export from the inside out: the column settings and row texts are compared
 * as exact JSON without any request, then whole downloads run against a loopback server owned by
 * the test object. The endpoints are pointed at that server once, before the first test, and tests
 * that expect a reply install their own and sign in through a scope object. Controllers and reply
 * are dropped after each test, so a test has to set the switches, indices and session it depends
 * on. One test redirects a single endpoint and puts it back itself.
 */
#include "controllers/price_list/price_list_controller.h"

#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/price_list/price_list_export_rows.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/local/catalog/product_level_price_local_model.h"
#include "data/models/local/catalog/product_level_price_single_price_local_model.h"
#include "data/models/local/catalog/product_price_v2_local_model.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "data/repositories/remote/price_list/price_list_remote_repository.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QTcpServer>
#include <QTimeZone>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// The Price List's export request: its column settings, rows and form against a local server,
// the replies it accepts and refuses, and the controller's per-user state.
class TestPriceListController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    // Qt Test pairs this slot with columnSettings() by name: it fills the table first, then the
    // test runs once per row, with cleanup() after each run.
    void columnSettings_data();
    void columnSettings();
    void rowTexts();
    void requestForm();
    void replies_data();
    void replies();
    void connectionRefused();
    void stateAndSignOut();

private:
    LoopbackHttpServer m_server;
};

namespace {

// An administrator-like access with UAE USD/AED and China USD columns.
AppAccessLevelEntity fullAccess()
{
    AppAccessLevelEntity a;
    // L3 and discount are allowed here, so where the expected settings show them as "false" the
    // visibility switches are the cause, not the access.
    a.priceView = a.showGpl = a.showDiscount = a.showL1price = a.showL2price = a.showL3price = true;
    a.stockQty = a.stockColor = a.uaeStock = a.chinaStock = a.indiaStock = a.usaStock = true;
    a.uaeIncoming = a.chinaIncoming = a.indiaIncoming = a.usaIncoming = a.anyStock = true;
    a.isAdminOrInternal = a.cartonView = true;
    // Country and currency codes mix cases, while expected keys such as uae_usd_l1 and
    // china_usd_l1 are lower case throughout. The conversion therefore has to ignore case, also
    // when it matches these columns with a product's "uae" and "aed" prices.
    a.priceColumns = {{QStringLiteral("UAE"),
                       QStringLiteral("AE"),
                       {{QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("AED"), QStringLiteral("AED")}}},
                      {QStringLiteral("china"), QStringLiteral("CN"), {{QStringLiteral("usd"), QStringLiteral("$")}}}};
    // One inner list per country and one flag per currency, in the order of priceColumns. Country
    // 0 with currency 1 is thus UAE AED.
    a.priceGrid = {{true, true}, {true}};
    return a;
}

using OptText = std::optional<QString>;
// An empty optional stands for a price the product lacks, which is a different input from the text
// "null". Both have to come out as an empty string in the row.
ProductLevelPriceSinglePriceLocalModel singlePrice(const char *currency, const char *symbol, OptText l1, OptText l2,
                                                   OptText l3, OptText gpl, OptText discount)
{
    ProductLevelPriceSinglePriceLocalModel p;
    p.currency = QString::fromLatin1(currency);
    p.symbol = QString::fromLatin1(symbol);
    p.l1 = l1;
    p.l2 = l2;
    p.l3 = l3;
    p.gpl = gpl;
    p.discount = discount;
    return p;
}

// A product whose fields cover the cases the row conversion tells apart: text with a trailing
// space, the word "null", blanks only, and fields left unset.
ProductLocalModelV2 pricedProduct()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("m1");
    p.partcode = QStringLiteral("VS-1 ");
    p.uaeStock = QStringLiteral("12 ");
    p.chinaStock = QStringLiteral("null");
    p.indiaStock = QStringLiteral("   ");
    p.transitToUae = QStringLiteral("4");
    p.cartonQty = QStringLiteral("10");
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae;
    uae.country = QStringLiteral("uae");
    // The list prices differ by currency, 120 against 440, so the exported "gpl" reveals which
    // column was chosen. There is no China entry, which leaves the china_usd keys present but
    // empty.
    uae.prices = {singlePrice("usd", "$", "100", "95", std::nullopt, "120", "5"),
                  singlePrice("aed", "AED", "367", std::nullopt, std::nullopt, "440", "null")};
    price.levelPrice = {uae};
    price.volumePrice.v1 = QStringLiteral("10");
    p.priceV2 = price;
    return p;
}

// Key order comes from the fixed list and not from the argument, because the result is compared as
// part of one long text. A key passed in but missing from that list is silently ignored. The
// result has no braces and no outer commas; callers add them.
QString flags(const QStringList &on)
{
    // The stock and weight part of the settings text with the given keys on.
    static const QStringList keys{"uae_stock",   "uae_stock_color",   "incoming_uae",   "incoming_uae_color",
                                  "china_stock", "china_stock_color", "incoming_china", "incoming_china_color",
                                  "india_stock", "india_stock_color", "incoming_india", "incoming_india_color",
                                  "usa_stock",   "incoming_usa",      "total_stock",    "total_stock_color",
                                  "min_stock",   "stock_qty",         "stock_color",    "weight"};
    QStringList parts;
    for (const QString &k : keys)
        parts << QStringLiteral("\"%1\":\"%2\"").arg(k, on.contains(k) ? "true" : "false");
    return parts.join(QLatin1Char(','));
}

} // namespace

// If a check fails here, Qt Test runs none of the test functions, so no download is tried without
// a listening server.
void TestPriceListController::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// Clearing the registry keeps switches, settings and a replaced repository from reaching the next
// test. The reply handler has to go as well: replies() installs one that refers to its own local
// variables, which no longer exist once that function has returned.
void TestPriceListController::cleanup()
{
    ControllerRegistry::clear();
    m_server.setFallback({});
}

void TestPriceListController::columnSettings_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("expected");
    // Eighteen of the twenty keys are on; only usa_stock and incoming_usa are missing.
    const QString allStock = flags({"uae_stock", "uae_stock_color", "incoming_uae", "incoming_uae_color", "china_stock",
                                    "china_stock_color", "incoming_china", "incoming_china_color", "india_stock",
                                    "india_stock_color", "incoming_india", "incoming_india_color", "total_stock",
                                    "total_stock_color", "min_stock", "stock_qty", "stock_color", "weight"});
    // Rates travel as text, and an unset rate becomes an empty string rather than a zero. The
    // category and series values rest on the switches' starting state, since columnSettings() does
    // not set them.
    const QString head =
        R"("aed_rate":"3.6725","rmb_rate":"7.0","inr_rate":"","category":"true","series":"true","description":"false")";
    // The USA switches start off, so the USA columns stay out even with USA access.
    QTest::newRow("full access, second currency")
        << "full"
        << "{\"currency\":\"AED\"," + head
               + R"(,"gpl":"true","discount":"false","uae_aed_l1":"true","uae_aed_l2":"true","uae_aed_l3":"false",)"
               + allStock + "}";
    // Without price view the level keys disappear altogether instead of turning "false", and the
    // currency falls back to USD although the selected index points at AED. The list price key is
    // unaffected.
    QTest::newRow("no price view") << "noPrice"
                                   << "{\"currency\":\"USD\"," + head + R"(,"gpl":"true","discount":"false",)"
                                          + allStock + "}";
    // A single access flag, stockColor, turns off all eight colour keys and leaves the ten others
    // as they were.
    QTest::newRow("quantities without colours")
        << "noColour"
        << "{\"currency\":\"AED\"," + head
               + R"(,"gpl":"true","discount":"false","uae_aed_l1":"true","uae_aed_l2":"true","uae_aed_l3":"false",)"
               + flags({"uae_stock", "incoming_uae", "china_stock", "incoming_china", "india_stock", "incoming_india",
                        "total_stock", "min_stock", "stock_qty", "weight"})
               + "}";
    // No allowed price column: no level keys and the dollar, rather than no workbook.
    QTest::newRow("no allowed column") << "noColumns"
                                       << "{\"currency\":\"USD\"," + head + R"(,"gpl":"true","discount":"false",)"
                                              + allStock + "}";
}

void TestPriceListController::columnSettings()
{
    QFETCH(QString, user);
    QFETCH(QString, expected);
    // Every row starts from a fresh full access and changes at most one field; "full" matches none
    // of the names below.
    AppAccessLevelEntity access = fullAccess();
    if (user == QLatin1String("noPrice"))
        access.priceView = false;
    if (user == QLatin1String("noColour"))
        access.stockColor = false;
    // The grid keeps its shape of two UAE flags and one China flag, so only the permission changes
    // and not the layout.
    if (user == QLatin1String("noColumns"))
        access.priceGrid = {{false, false}, {false}};
    auto &switches = ProductsDataVisibilityController::instance();
    switches.setDescriptionColumn(false);
    switches.setDiscountColumn(false);
    // With this switch off, uae_aed_l3 is expected as "false" even though the access allows L3.
    // The key itself stays in the text.
    switches.setL3PriceColumn(false);
    auto &settings = SettingsController::instance();
    // Country 0 and currency 1 select UAE AED. The settings carry level keys for that column
    // alone, unlike the rows, which carry every allowed column.
    settings.setSelectedPriceCountryIndex(0);
    settings.setSelectedPriceCurrencyIndex(1);
    settings.setAedRate(3.6725);
    settings.setRmbRate(7.0);
    settings.setInrRate(std::nullopt);
    // The comparison is on the raw text, so the order of the keys matters as much as their values.
    QCOMPARE(getCustSettings(access).toJson(), expected);
}

void TestPriceListController::rowTexts()
{
    // The two numbers are the chosen country and currency. They decide only "gpl" and "discount":
    // UAE AED gives 440 and, from the text "null", an empty discount, where UAE USD would give 120
    // and 5.
    const PriceListRowContext context{fullAccess().getAccessLevelDataList(), 0, 1};
    const PriceListProductParamsModel row = convertPriceListProductModel(pricedProduct(), context);
    // Stored texts go as they are; missing, blank and "null" ones go empty; the chosen column
    // gives "gpl" and "discount".
    QCOMPARE(row.toJson(),
             QStringLiteral(
                 R"({"part_code":"VS-1 ","uae_usd_l1":"100","uae_usd_l2":"95","uae_usd_l3":"",)"
                 R"("uae_aed_l1":"367","uae_aed_l2":"","uae_aed_l3":"","china_usd_l1":"","china_usd_l2":"",)"
                 R"("china_usd_l3":"","v1":"10","v2":"","v3":"","gpl":"440","discount":"",)"
                 R"("main_category":"","sub_category2_new":"","one_line_des":"","dubai_qty":"12 ",)"
                 R"("transit_to_uae":"4","uae_office":"","uae_wh":"","india_qty":"","transit_to_in":"",)"
                 R"("china_stock":"","transit_to_cn":"","carton_qty":"10","carton_weight":"","product_weight":""})"));
    // No allowed column: only the volume prices, and empty list price and discount.
    const PriceListProductParamsModel bare = convertPriceListProductModel(pricedProduct(), PriceListRowContext{});
    // Five entries: v1, v2, v3, gpl and discount, which puts gpl at index 3.
    QCOMPARE(bare.prices.size(), 5);
    // The extra parentheses keep the commas inside the pair from splitting the macro's arguments.
    QCOMPARE(bare.prices.at(3), (QPair<QString, QString>{"gpl", ""}));
}

void TestPriceListController::requestForm()
{
    // The controller first: what it brings up on first use must not sign the session out.
    PriceListController::instance();
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("t-1")));
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,QUJD"})");
    });
    // The stamp is the instant to the microsecond, not its milliseconds times 1000.
    const QDateTime local(QDate(2025, 3, 14), QTime(9, 0, 0, 123), QTimeZone::systemTimeZone());
    // The 123 milliseconds and the added 456 microseconds make the stamp end in 123456. A stamp
    // made from milliseconds alone would end in 123000 and fail the name check.
    const qint64 micros = local.toMSecsSinceEpoch() * 1000 + 456;
    const auto at = std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
    // The repository takes its time from this function, which holds a copy of the instant, so the
    // expected file name is exact.
    PriceListController::instance().setRepository(std::make_unique<PriceListRemoteRepository>([at] { return at; }));
    PriceListDownloadFileParamsModel params;
    params.custSetting.currency = QStringLiteral("usd");
    params.role = QStringLiteral("admin");
    params.group = QStringLiteral("STANDARD");
    const auto result = await(PriceListController::instance().download(params));
    QCOMPARE(result.file, QStringLiteral("data:x;base64,QUJD"));
    QCOMPARE(result.fileName, QStringLiteral("VANTORIX_Price_List_2025_03_14_%1.xlsx").arg(micros));

    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.header("authorization"), QByteArray("token t-1"));
    // No products were added, and the field is still sent, as an empty JSON array.
    QCOMPARE(sent.fields.value("product_list"), QStringLiteral("[]"));
    // The currency was given as "usd" and leaves in upper case; the rate that was never set leaves
    // as an empty string.
    QVERIFY(sent.fields.value("cust_setting").startsWith(QStringLiteral(R"({"currency":"USD","aed_rate":"",)")));
    QCOMPARE(sent.fields.value("role"), QStringLiteral("admin"));
    QCOMPARE(sent.fields.value("group"), QStringLiteral("STANDARD"));
    // This holds for an empty field and for an absent one, because a lookup without a match gives
    // an empty string too.
    QCOMPARE(sent.fields.value("account_type"), QString());
    QCOMPARE(sent.fields.value("loggedin_role"), QStringLiteral("admin"));
    // Nothing in params holds this value; it is added on the way out.
    QCOMPARE(sent.fields.value("loggedin_pid"), QStringLiteral("P-1"));
}

void TestPriceListController::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("refusal"); // empty: a plain failure
    QTest::newRow("refused") << 200 << QByteArray(R"({"status":"0","message":"Not allowed"})") << "Not allowed";
    // The body alone would pass as a success, so it is the 201 that has to make the download fail.
    QTest::newRow("success outside 200") << 201 << QByteArray(R"({"status":"1","file":"data:;base64,"})") << "";
    QTest::newRow("no file") << 200 << QByteArray(R"({"status":"1"})") << "";
    QTest::newRow("file of another kind") << 200 << QByteArray(R"({"status":"1","file":5})") << "";
    QTest::newRow("no object") << 200 << QByteArray(R"(["file"])") << "";
}

void TestPriceListController::replies()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin")));
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, refusal);
    // The handler refers to the fetched values instead of copying them, which works because the
    // download finishes before this function returns.
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    PriceListDownloadFileParamsModel params;
    const std::exception_ptr failure = failureOf(PriceListController::instance().download(params));
    QVERIFY(failure);
    const auto refused = as<AppUnknownException>(failure);
    // Checked in both directions: a refusal has to arrive as AppUnknownException, and a plain
    // failure must not.
    QCOMPARE(refused.has_value(), !refusal.isEmpty());
    if (refused) {
        QCOMPARE(refused->message(), refusal);
        // The code is 404 although the server answered with 200, so it does not mirror the HTTP
        // status.
        QCOMPARE(refused->statusCode(), 404);
    } else {
        QVERIFY(!as<AppNoInternetConnectionException>(failure));
        QVERIFY(!as<AppHttpException>(failure));
    }
}

void TestPriceListController::connectionRefused()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin")));
    // Listening without naming a port lets the system pick a free one. The number has to be read
    // before close(), since a server that is not listening reports port 0.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    TestSupport::setEnvValue(QStringLiteral("DOWNLOAD_PRICE_LIST_API_URL"),
                             QStringLiteral("http://127.0.0.1:%1/x").arg(port));
    PriceListDownloadFileParamsModel params;
    const auto e = as<AppHttpException>(failureOf(PriceListController::instance().download(params)));
    // Restored before the checks, because a failing check leaves the function at once and later
    // tests would keep the dead address.
    TestSupport::useServerForAllEndpoints(m_server);
    // A client failure: its message, to be shown as it stands.
    QVERIFY(e.has_value());
    QCOMPARE(e->statusCode(), 404);
    QVERIFY(!e->message().isEmpty());
}

void TestPriceListController::stateAndSignOut()
{
    ProductSidebarEntity tree;
    tree.productTabs = {QStringLiteral("Switches"), QStringLiteral("Routers"), QStringLiteral("Cables")};
    SettingsController::instance().setProductSidebar(tree);
    auto &controller = PriceListController::instance();
    // The keys are the positions of the three sidebar tabs, each present before any product is
    // filtered.
    QCOMPARE(controller.filteredCategoryProducts().keys(), (QList<int>{0, 1, 2}));
    controller.setEditMode(true);
    controller.setFilteredCategoryProducts(1, {pricedProduct()});
    QCOMPARE(controller.filteredCategoryProducts().value(1).size(), 1);
    controller.logout();
    QVERIFY(!controller.editMode());
    // Signing out empties the lists but keeps one entry per tab. The keys are compared first
    // because a lookup of a missing key would also give an empty list.
    QCOMPARE(controller.filteredCategoryProducts().keys(), (QList<int>{0, 1, 2}));
    QVERIFY(controller.filteredCategoryProducts().value(1).isEmpty());
}

// Creates a core application without a GUI, which is enough for the event loop that network
// replies need. The moc include follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPriceListController)
#include "test_price_list_controller.moc"
