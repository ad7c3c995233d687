/*
 * Runs the download-price controller against a loopback HTTP server in the test process and checks
 * both what the caller gets and the request the server recorded. A test that goes over the network
 * first opens a session and sets a canned reply with answer(), then awaits the call or catches its
 * failure. Row conversion, figure texts, catalog patching and kinds by role are called directly,
 * with no request involved. The helpers in the anonymous namespace build the access level, product
 * and parameters the tests share. State set on the controller or server is meant to last for one
 * test, since cleanup resets both afterwards.
 */
#include "controllers/download_price/download_price_controller.h"

#include "controllers/download_price/download_price_export_rows.h"
#include "controllers/download_price/download_price_upload_patch.h"
#include "data/models/entities/products_catalog_map.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/product_level_price_local_model.h"
#include "data/models/local/catalog/product_level_price_single_price_local_model.h"
#include "data/models/local/catalog/product_price_v2_local_model.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/download_price/download_price_downloaded_file_response_remote_model.h"
#include "data/models/remote/download_price/download_price_upload_file_params_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "data/repositories/remote/download_price/download_price_remote_repository.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QTimeZone>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// QTest stores the columns of a data table as metatypes, and the kind column of
// kindsSendTheirExportAndName_data has this enum as its type.
Q_DECLARE_METATYPE(DownloadPriceDownloadActionType)

// The download-price export and upload: the rows sent for each kind, the form, the workbook
// names, the replies read and refused, and the controller's per-user state.
class TestDownloadPriceController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void figureTexts_data();
    void figureTexts();
    void rowTable();
    void listPriceFollowsTheKind();
    void kindsSendTheirExportAndName_data();
    void kindsSendTheirExportAndName();
    void allGoesThroughThePriceList();
    void downloadRepliesRefused_data();
    void downloadRepliesRefused();
    void uploadReadsTheReply();
    void uploadStatuses_data();
    void uploadStatuses();
    void largeUploadPatchedInReplyOrder();
    void kindsByRole();
    void stateAndSignOut();

private:
    // Sets one canned JSON reply as the server's fallback, so a test need not know beforehand
    // which path the controller will call; the path is checked afterwards from lastRequest().
    void answer(const QByteArray &body, int status = 200)
    {
        // Body and status are captured by value because the lambda runs when a request arrives,
        // after this method has returned and a temporary passed as body is gone.
        m_server.setFallback([body, status](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    }
    // One server serves the whole class. It starts listening in initTestCase, and between tests
    // its reply and recorded requests are reset instead of the server being restarted.
    LoopbackHttpServer m_server;
};

namespace {

// An access level with the price rights set below switched on and one region in two currencies.
// The order matters: in a PriceListRowContext built from it, the indexes 0, 0 mean UAE in USD and
// 0, 1 mean UAE in AED.
AppAccessLevelEntity downloadPriceAccess()
{
    AppAccessLevelEntity a;
    a.priceView = a.showGpl = a.showDiscount = a.showL1price = a.showL2price = a.showL3price = true;
    a.priceColumns = {{QStringLiteral("UAE"),
                       QStringLiteral("AE"),
                       {{QStringLiteral("USD"), QStringLiteral("$")}, {QStringLiteral("AED"), QStringLiteral("AED")}}}};
    // One inner list with two flags, matching the single region and its two currencies above. A
    // currency added to priceColumns needs a flag here too.
    a.priceGrid = {{true, true}};
    return a;
}

// Fills one currency's prices but leaves L2 and L3 unset, which is why rowTable expects empty
// texts under uae_usd_l2, uae_usd_l3 and their AED counterparts.
ProductLevelPriceSinglePriceLocalModel downloadPriceSingle(const char *currency, const char *l1, const char *gpl,
                                                           const char *discount)
{
    ProductLevelPriceSinglePriceLocalModel p;
    p.currency = QString::fromLatin1(currency);
    p.l1 = QString::fromLatin1(l1);
    p.gpl = QString::fromLatin1(gpl);
    p.discount = QString::fromLatin1(discount);
    return p;
}

// A product whose figures are stored in untidy spellings, so that converting it also exercises the
// figure clean-up: " 12 " is sent as 12, "1,200" as 1200, "007" as 7 and "null" as an empty text.
// Stocks not set here, such as India's, have to come out empty as well. Changing a value means
// changing the JSON in rowTable.
ProductLocalModelV2 stockedProduct()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("m1");
    p.partcode = QStringLiteral("VS-1");
    p.onelineDescription = QStringLiteral("8-port switch");
    ProductFilterLocalModel filter;
    filter.category = QStringLiteral("Switches");
    filter.series = QStringLiteral("S100");
    p.filter = filter;
    p.uaeStock = QStringLiteral(" 12 ");
    p.transitToUae = QStringLiteral("1,200");
    p.uaeOffice = QStringLiteral("007");
    p.chinaStock = QStringLiteral("null");
    p.cartonWeight = QStringLiteral("12.50");
    p.productWeight = QStringLiteral("3.0");
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae;
    uae.country = QStringLiteral("UAE");
    // The two currencies differ in each figure, so a test can tell from the number which one was
    // used: a list price of 120 is USD, 440 is AED. The codes are lower case here and upper case
    // in downloadPriceAccess, and the rows must be filled all the same.
    uae.prices = {downloadPriceSingle("usd", "100", "120", "5"), downloadPriceSingle("aed", "367", "440", "6")};
    price.levelPrice = {uae};
    p.priceV2 = price;
    return p;
}

// The row list defaults to empty for tests such as downloadRepliesRefused, where the outcome
// depends on the reply and not on the products sent.
DownloadPriceDownloadFileParamsModel downloadPriceParams(DownloadPriceDownloadActionType kind,
                                                         QList<DownloadPriceDownloadProductParamsModel> rows = {})
{
    DownloadPriceDownloadFileParamsModel params;
    params.kind = kind;
    params.productList = std::move(rows);
    return params;
}

} // namespace

void TestDownloadPriceController::initTestCase()
{
    // A failed check in initTestCase makes QtTest skip the test functions, so none runs with
    // endpoints pointing at a server that is not listening.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// QtTest calls this after each test function and after each row of a data-driven one. It keeps a
// frozen clock, a chosen kind or a canned reply from leaking onwards, and with the requests
// cleared, lastRequest() cannot return one left by an earlier test.
void TestDownloadPriceController::cleanup()
{
    ControllerRegistry::clear();
    m_server.setFallback({});
    m_server.clearRequests();
}

// The rules for turning a stored figure into the text that is sent. Surrounding spaces and leading
// zeros go, a fraction loses trailing zeros but keeps one decimal, and whatever cannot be read as
// a number becomes an empty text instead of an error.
void TestDownloadPriceController::figureTexts_data()
{
    // The column is optional so that an absent value can be told from a blank one in the input;
    // both end as an empty text.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("sent");
    QTest::newRow("spaces around") << std::optional<QString>(" 12 ") << "12";
    QTest::newRow("leading zeros") << std::optional<QString>("007") << "7";
    QTest::newRow("trailing zero cut") << std::optional<QString>("12.50") << "12.5";
    QTest::newRow("one decimal kept") << std::optional<QString>("3.0") << "3.0";
    // A comma followed by a group of three digits separates thousands, so 1,200 is twelve hundred
    // and not 1.2. With another number of digits after it, a lone comma is the decimal sign, as in
    // 12,5 below.
    QTest::newRow("thousands comma") << std::optional<QString>("1,200") << "1200";
    QTest::newRow("grouped decimal") << std::optional<QString>("1,234.75") << "1234.75";
    QTest::newRow("decimal comma") << std::optional<QString>("12,5") << "12.5";
    QTest::newRow("decimal comma, whole") << std::optional<QString>(" 3,0 ") << "3.0";
    // Groups of two digits and one digit fit neither reading of the comma, so nothing is sent
    // rather than a guessed 1200.
    QTest::newRow("comma out of place") << std::optional<QString>("1,20,0") << "";
    QTest::newRow("null") << std::optional<QString>("null") << "";
    QTest::newRow("blank") << std::optional<QString>("  ") << "";
    QTest::newRow("no number") << std::optional<QString>("many") << "";
    QTest::newRow("absent") << std::optional<QString>() << "";
}

void TestDownloadPriceController::figureTexts()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, sent);
    QCOMPARE(downloadPriceFigureText(stored), sent);
}

// Pins the complete row of a stock export, then shows that a colour-stock export of the same
// product fills the two colour fields.
void TestDownloadPriceController::rowTable()
{
    // The two numbers choose region and currency, here UAE and USD, so gpl and discount come out
    // as 120 and 5.
    const PriceListRowContext context{downloadPriceAccess().getAccessLevelDataList(), 0, 0};
    ProductLocalModelV2 product = stockedProduct();
    const DownloadPriceDownloadProductParamsModel row =
        convertDownloadPriceProductModel(product, DownloadPriceDownloadActionType::stock, context);
    // The JSON is compared as text, so the order of the keys counts, and a key without a value
    // must still be there with an empty text. Several keys differ from the field they are filled
    // from: uaeStock becomes dubai_qty and the filter's series becomes sub_category2_new.
    QCOMPARE(
        row.toJson(),
        QStringLiteral(R"({"part_code":"VS-1","uae_usd_l1":"100","uae_usd_l2":"","uae_usd_l3":"",)"
                       R"("uae_aed_l1":"367","uae_aed_l2":"","uae_aed_l3":"","v1":"","v2":"","v3":"",)"
                       R"("gpl":"120","discount":"5","main_category":"Switches","sub_category2_new":"S100",)"
                       R"("one_line_des":"8-port switch","dubai_qty":"12","transit_to_uae":"1200","uae_office":"7",)"
                       R"("uae_wh":"","india_qty":"","transit_to_in":"","china_stock":"","transit_to_cn":"",)"
                       R"("carton_qty":"","carton_weight":"12.5","product_weight":"3.0","green":"","red":""})"));
    // The colours are added only after the first conversion, which therefore had none to send and
    // left green and red empty.
    StockColorLocalModel colour;
    colour.green = QStringLiteral("50");
    colour.red = QStringLiteral("5");
    product.stockColor = colour;
    const auto coloured =
        convertDownloadPriceProductModel(product, DownloadPriceDownloadActionType::colorStock, context);
    // toMap() keeps its entries in order, and the two colours must be the last of them, green
    // before red.
    QCOMPARE(coloured.toMap().last(2), (QList<QPair<QString, QString>>{{"green", "50"}, {"red", "5"}}));
}

// Converts one product twice with the same context, so a difference between the two rows can come
// only from the kind of export.
void TestDownloadPriceController::listPriceFollowsTheKind()
{
    // The AED column is chosen: a price export still sends the UAE dollar list price.
    const PriceListRowContext aed{downloadPriceAccess().getAccessLevelDataList(), 0, 1};
    const auto priceRow =
        convertDownloadPriceProductModel(stockedProduct(), DownloadPriceDownloadActionType::price, aed);
    const auto stockRow =
        convertDownloadPriceProductModel(stockedProduct(), DownloadPriceDownloadActionType::stock, aed);
    const auto value = [](const DownloadPriceDownloadProductParamsModel &row, const char *key) {
        for (const auto &entry : row.row.prices)
            if (entry.first == QLatin1String(key))
                return entry.second;
        return QStringLiteral("<none>");
    };
    QCOMPARE(value(priceRow, "gpl"), QStringLiteral("120"));
    QCOMPARE(value(priceRow, "discount"), QStringLiteral("5"));
    // The stock row does follow the chosen column: index 1 is AED, hence 440 and 6 where the price
    // row has 120 and 5.
    QCOMPARE(value(stockRow, "gpl"), QStringLiteral("440"));
    QCOMPARE(value(stockRow, "discount"), QStringLiteral("6"));
}

// Gives for each kind the value of the export field and the start of the file name. The kind all
// is left out because it goes to another path; allGoesThroughThePriceList covers it.
void TestDownloadPriceController::kindsSendTheirExportAndName_data()
{
    using K = DownloadPriceDownloadActionType;
    QTest::addColumn<DownloadPriceDownloadActionType>("kind");
    QTest::addColumn<QString>("exportValue");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("price") << K::price << "import_price_excel"
                           << "VANTORIX_Prices_List";
    QTest::newRow("stock") << K::stock << "import_stock_excel"
                           << "VANTORIX_Stocks_List";
    QTest::newRow("dubai") << K::dubaiStock << "import_dubai_stock_excel"
                           << "VANTORIX_Dubai_Stock_List";
    QTest::newRow("china") << K::chinaStock << "import_china_stock_excel"
                           << "VANTORIX_China_Stock_List";
    QTest::newRow("colour") << K::colorStock << "import_color_stock_excel"
                            << "VANTORIX_Stock_Color_List";
    QTest::newRow("carton") << K::carton << "import_carton_excel"
                            << "VANTORIX_Carton_List";
    // The last three kinds break the pattern of those above: their export value has no import_
    // prefix and their file name begins with the bare short name.
    QTest::newRow("bb") << K::bb << "bb_excel"
                        << "BB";
    QTest::newRow("tbs") << K::tbs << "tbs_excel"
                         << "TBS";
    QTest::newRow("ict") << K::ict << "ict_excel"
                         << "ICT";
}

void TestDownloadPriceController::kindsSendTheirExportAndName()
{
    QFETCH(DownloadPriceDownloadActionType, kind);
    QFETCH(QString, exportValue);
    QFETCH(QString, prefix);
    auto &controller = DownloadPriceController::instance();
    // The session token differs from the one passed to download() below, so the header check at
    // the end proves that the argument is what gets sent.
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("session-tok")));
    // One reading of the clock, to the microsecond: the date and the stamp name the same instant.
    const QDateTime local(QDate(2025, 3, 14), QTime(23, 59, 59, 999), QTimeZone::systemTimeZone());
    // The instant lies in the last millisecond of 14 March local time, so a date taken from a
    // slightly later reading would already say 2025_03_15. The added 456 microseconds would be
    // lost if the stamp were built from milliseconds: it must end in 999456.
    const auto instant =
        std::chrono::system_clock::time_point(std::chrono::microseconds(local.toMSecsSinceEpoch() * 1000 + 456));
    // The repository takes its clock as a function, and a fixed one allows the file name to be
    // compared in full. It has to be in place before download() is called.
    controller.setRepository(std::make_unique<DownloadPriceRemoteRepository>([instant] { return instant; }));
    answer(R"({"status":"1","file":"data:application/x;base64,UEsD"})");
    DownloadPriceDownloadProductParamsModel row;
    row.row.partCode = QStringLiteral("VS-1");
    const auto file = await(controller.download(downloadPriceParams(kind, {row}), QStringLiteral("export-tok")));
    // The file text must reach the caller exactly as the server sent it, data prefix included;
    // decoding is not the controller's job.
    QCOMPARE(file.file, QStringLiteral("data:application/x;base64,UEsD"));
    QCOMPARE(file.fileName,
             QStringLiteral("%1_2025_03_14_%2.xlsx").arg(prefix).arg(local.toMSecsSinceEpoch() * 1000 + 456));
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/download-download-price"));
    QCOMPARE(sent.fields.value("export"), exportValue);
    // The rows travel as JSON text inside a form field, with part_code as the first key of each
    // object.
    QVERIFY(sent.fields.value("product_list").startsWith(QStringLiteral(R"([{"part_code":"VS-1",)")));
    QCOMPARE(sent.fields.value("loggedin_role"), QStringLiteral("admin"));
    QCOMPARE(sent.header("authorization"), QByteArray("token export-tok"));
}

// The combined export has its own path, its own file name and an additional cust_setting field,
// and its rows omit the stock colours.
void TestDownloadPriceController::allGoesThroughThePriceList()
{
    auto &controller = DownloadPriceController::instance();
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(R"({"status":"1","file":"data:x;base64,QUJD"})");
    const PriceListRowContext context{downloadPriceAccess().getAccessLevelDataList(), 0, 0};
    ProductLocalModelV2 product = stockedProduct();
    StockColorLocalModel colour;
    colour.green = QStringLiteral("50");
    product.stockColor = colour;
    const auto row = convertDownloadPriceProductModel(product, DownloadPriceDownloadActionType::all, context);
    const auto file =
        await(controller.download(downloadPriceParams(DownloadPriceDownloadActionType::all, {row}), QString()));
    // No fixed clock is installed in this test, so the date and stamp are unknown and just the
    // start of the name can be compared.
    QVERIFY(file.fileName.startsWith(QStringLiteral("VANTORIX_Price_List_")));
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/download-price-list"));
    QVERIFY(sent.fields.contains(QStringLiteral("cust_setting")));
    const QString rows = sent.fields.value(QStringLiteral("product_list"));
    QVERIFY(rows.contains(QStringLiteral(R"("sub_category2_new":"S100")")));
    // The product was given a green value of 50 above, so the missing key shows that this kind
    // drops the colours, not that there was nothing to send.
    QVERIFY(!rows.contains(QStringLiteral("green")));
}

// Replies that must not yield a file. Only the first is a refusal in the server's own words; the
// others are replies the app cannot use, and they fail without a message for the user.
void TestDownloadPriceController::downloadRepliesRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("refusal"); // empty: a failure outside the app's family
    QTest::newRow("refused") << 200 << QByteArray(R"({"status":"0","message":"Not yours"})") << "Not yours";
    // The body alone would pass as a success, yet the reply fails because its HTTP status is 202
    // and not 200.
    QTest::newRow("success outside 200") << 202 << QByteArray(R"({"status":"1","file":"data:;base64,"})") << "";
    QTest::newRow("no file") << 200 << QByteArray(R"({"status":"1"})") << "";
    QTest::newRow("file no text") << 200 << QByteArray(R"({"status":"1","file":[]})") << "";
    QTest::newRow("no object") << 200 << QByteArray(R"("file")") << "";
}

void TestDownloadPriceController::downloadRepliesRefused()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, refusal);
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(body, status);
    // failureOf turns the thrown exception into a pointer that is null when the call succeeded, so
    // the check after it also catches a bad reply that was accepted.
    const std::exception_ptr failure = failureOf(DownloadPriceController::instance().download(
        downloadPriceParams(DownloadPriceDownloadActionType::stock), QString()));
    QVERIFY(failure);
    const auto refused = as<AppUnknownException>(failure);
    // Compares both ways: a refusal must arrive as AppUnknownException, and a malformed reply must
    // not.
    QCOMPARE(refused.has_value(), !refusal.isEmpty());
    if (refused) {
        QCOMPARE(refused->message(), refusal);
        // The exception carries 404 although the HTTP status of the refusing reply was 200, so
        // callers cannot read the transport status from it.
        QCOMPARE(refused->statusCode(), 404);
    } else {
        // A malformed reply must not pass for a lost connection or an HTTP error, as the server
        // did answer.
        QVERIFY(!as<AppNoInternetConnectionException>(failure));
        QVERIFY(!as<AppHttpException>(failure));
    }
}

void TestDownloadPriceController::uploadReadsTheReply()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("user")));
    // The first record mixes the forms a stock may take: 15 as a number, "8" as a text and null.
    // The second has nothing but a model id and nested prices, so the fields it lacks have to be
    // tolerated.
    answer(
        R"({"status":"1","data":[)"
        R"({"model_id":"m1","part_code":"VS-1","uae_stock":15,"china_stock":"8","transit_to_cn":null,"gpl":"9","total_stock":3},)"
        R"({"model_id":"m2","price_v2":{"level_price":[{"country":"uae","iso2":"AE","prices":[{"currency":"usd","symbol":"$","L1":"10","L2":null,"L3":null,"gpl":"12","discount":null}]}],"volume_price":{"v1":null,"v2":null,"v3":null}}}]})");
    DownloadPriceUploadFileParamsModel params{DownloadPriceUploadActionType::chinaStock, QStringLiteral("xlsx"),
                                              QStringLiteral("UEsDBA==")};
    const auto products = await(DownloadPriceController::instance().upload(params, QStringLiteral("up-tok")));
    QCOMPARE(products.size(), 2);
    QCOMPARE(products.at(0).modelId, QStringLiteral("m1"));
    // A number in the reply is held as text, 15 becoming "15", the same type the catalog uses for
    // its stocks.
    QCOMPARE(products.at(0).uaeStock, std::optional<QString>(QStringLiteral("15")));
    QCOMPARE(products.at(0).chinaStock, std::optional<QString>(QStringLiteral("8")));
    // Absent or null: nothing to write over the stored value.
    QCOMPARE(products.at(0).transitToCn, std::nullopt);
    QCOMPARE(products.at(1).partCode, std::nullopt);
    QVERIFY(products.at(1).priceV2.has_value());
    QCOMPARE(products.at(1).priceV2->levelPrice.first().prices.first().gpl,
             std::optional<QString>(QStringLiteral("12")));
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.path, QStringLiteral("/api/upload-download-price"));
    // Checks the order of the form fields as well as their names, with the file content last.
    QCOMPARE(params.toMap().keys(), (QStringList{"upload_type", "file_type", "file"}));
    QCOMPARE(sent.fields.value("upload_type"), QStringLiteral("china_stock"));
    QCOMPARE(sent.fields.value("file"), QStringLiteral("UEsDBA=="));
    QCOMPARE(sent.header("authorization"), QByteArray("token up-tok"));
}

// Decides what counts as an accepted upload: status 1, as a text or a number, together with a list
// of well-formed records. An empty list is still a success.
void TestDownloadPriceController::uploadStatuses_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome"); // "ok", a refusal's message, or "plain"
    QTest::newRow("accepted, nothing changed") << QByteArray(R"({"status":"1","data":[]})") << "ok";
    QTest::newRow("number one") << QByteArray(R"({"status":1,"data":[]})") << "ok";
    QTest::newRow("refused") << QByteArray(R"({"status":"0","message":"Wrong sheet"})") << "Wrong sheet";
    // Guards against a loose comparison: 10 begins with the digit 1 and is above zero, but it is a
    // refusal with its message. The -1 of the next row brings no message and so ends as a plain
    // failure.
    QTest::newRow("ten is no success") << QByteArray(R"({"status":"10","message":"Partly","data":[]})") << "Partly";
    QTest::newRow("minus one is no success") << QByteArray(R"({"status":"-1","data":[]})") << "plain";
    QTest::newRow("no list") << QByteArray(R"({"status":"1","data":{}})") << "plain";
    // One record with a field of the wrong type fails the whole upload; the record is not skipped.
    QTest::newRow("model id no text") << QByteArray(R"({"status":"1","data":[{"model_id":5}]})") << "plain";
    QTest::newRow("price of another shape")
        << QByteArray(R"({"status":"1","data":[{"model_id":"m","price_v2":[]}]})") << "plain";
    QTest::newRow("no object") << QByteArray(R"([1])") << "plain";
}

void TestDownloadPriceController::uploadStatuses()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("admin")));
    answer(body);
    DownloadPriceUploadFileParamsModel params{DownloadPriceUploadActionType::stock, QStringLiteral("xlsx"), QString()};
    const std::exception_ptr failure = failureOf(DownloadPriceController::instance().upload(params, QString()));
    if (outcome == QLatin1String("ok")) {
        QVERIFY(!failure);
        return;
    }
    QVERIFY(failure);
    const auto refused = as<AppUnknownException>(failure);
    // "plain" stands for a failure of another type, so the typed exception must be absent there
    // and present for the rows that name a message.
    QCOMPARE(refused.has_value(), outcome != QLatin1String("plain"));
    if (refused)
        QCOMPARE(refused->message(), outcome);
    else
        QVERIFY(!as<AppNoInternetConnectionException>(failure));
}

// Builds 3000 products and 3300 records, then checks that patching returns the products the
// catalog knows, in the order of the records and not of the catalog.
void TestDownloadPriceController::largeUploadPatchedInReplyOrder()
{
    // A reply of thousands of records, in an order of its own, with model ids the catalog lacks.
    QList<ProductLocalModelV2> products;
    for (int i = 0; i < 3000; ++i) {
        ProductLocalModelV2 p;
        p.modelId = QStringLiteral("m%1").arg(i);
        p.partcode = QStringLiteral("P%1").arg(i);
        p.chinaStock = QStringLiteral("1");
        products.append(p);
    }
    const ProductsCatalogMap catalog(products);
    QList<DownloadPriceUploadProductRemoteModel> records;
    QStringList expected;
    // Counts down from 3299, so the first 300 records, m3299 to m3000, match no product and must
    // be passed over. The first expected id is m2999 and the last is m0.
    for (int i = 3299; i >= 0; --i) {
        DownloadPriceUploadProductRemoteModel r;
        r.modelId = QStringLiteral("m%1").arg(i);
        r.partCode = QStringLiteral("N%1").arg(i);
        r.chinaStock = QString::number(i);
        records.append(r);
        if (i < 3000)
            expected.append(r.modelId);
    }
    const QList<ProductLocalModelV2> patched =
        patchUploadedProducts(catalog, records, DownloadPriceUploadActionType::chinaStock);
    QStringList got;
    for (const ProductLocalModelV2 &p : patched) {
        got.append(p.modelId);
        // Dropping the leading m gives the number the record was built from: m2999 must now have
        // part code N2999 and China stock 2999.
        const QString number = p.modelId.mid(1);
        // The part code is overwritten too, from P to N, although the upload is one of China
        // stock.
        QCOMPARE(p.partcode, QStringLiteral("N") + number);
        QCOMPARE(p.chinaStock, std::optional<QString>(number));
    }
    QCOMPARE(got, expected);
}

// Which kinds a user is offered depends on two flags. The second alone gives the three stock lists
// and the carton list, for export and upload alike; with neither flag set there are none.
void TestDownloadPriceController::kindsByRole()
{
    using K = DownloadPriceDownloadActionType;
    using U = DownloadPriceUploadActionType;
    QCOMPARE(DownloadPriceKinds::exportKindsFor(false, true),
             (QList<K>{K::stock, K::dubaiStock, K::chinaStock, K::carton}));
    // Ten is the nine kinds listed in kindsSendTheirExportAndName_data plus all, so a newly added
    // kind has to be counted here.
    QCOMPARE(DownloadPriceKinds::exportKindsFor(true, true).size(), 10);
    QVERIFY(DownloadPriceKinds::exportKindsFor(false, false).isEmpty());
    QCOMPARE(DownloadPriceKinds::uploadKindsFor(false, true),
             (QList<U>{U::stock, U::dubaiStock, U::chinaStock, U::carton}));
    QCOMPARE(DownloadPriceKinds::uploadKindsFor(true, false).size(), 6);
    QVERIFY(DownloadPriceKinds::uploadKindsFor(false, false).isEmpty());
}

void TestDownloadPriceController::stateAndSignOut()
{
    ProductSidebarEntity tree;
    // Two tabs, hence the keys 0 and 1 expected below: the filtered products are kept by the
    // position of the tab, not by its name.
    tree.productTabs = {QStringLiteral("Switches"), QStringLiteral("Routers")};
    SettingsController::instance().setProductSidebar(tree);
    auto &controller = DownloadPriceController::instance();
    QCOMPARE(controller.downloadActionType(), DownloadPriceDownloadActionType::price);
    QCOMPARE(controller.filteredCategoryProducts().keys(), (QList<int>{0, 1}));
    controller.setDownloadActionType(DownloadPriceDownloadActionType::carton);
    controller.setDownloadType(DownloadPriceDownloadTypeEnum::pinned);
    // Kind, type and one product list are all moved away from their defaults first; otherwise the
    // checks after logout() would pass even if it did nothing.
    controller.setFilteredCategoryProducts(1, {stockedProduct()});
    controller.logout();
    QCOMPARE(controller.downloadActionType(), DownloadPriceDownloadActionType::price);
    QCOMPARE(controller.downloadType(), DownloadPriceDownloadTypeEnum::category);
    // Signing out empties the lists but keeps a key for each tab, so a lookup by tab index still
    // finds an entry.
    QCOMPARE(controller.filteredCategoryProducts().keys(), (QList<int>{0, 1}));
    QVERIFY(controller.filteredCategoryProducts().value(1).isEmpty());
}

// These tests need an event loop for the network but no window system, so a QCoreApplication is
// enough. The .moc include that follows is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestDownloadPriceController)
#include "test_download_price_controller.moc"
