/*
 * Drives the price list controller and its repository against a loopback server whose replies each
 * test sets itself. A fetch fills the remote list, the set-up writes it to the local store and
 * shows it, the cross-check removes stored rows that the last fetch did not bring, and a load
 * reads the store again. The tests follow these phases in that order, then cover how replies are
 * judged, how download rows and names are built, and what happens on sign-out or when the
 * controller goes in mid-phase. Server and database are shared, so the clean-up after each test
 * drops the controllers, the stored rows and the reply handler.
 */
#include "controllers/my_price_list_controller.h"

#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/remote/my_price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_params_model.h"
#include "data/models/remote/params/my_price_list_product_figure_params_model.h"
#include "data/repositories/remote/my_price_list/my_price_list_remote_repository.h"
#include "data/store/app_database.h"
#include "data/repositories/local/catalog/partner_products_local_repository.h"
#include "data/store/object_store.h"
#include "busy_store_worker.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QTimeZone>
#include <QtTest>

using TestSupport::await;

// The partner price list's phases and replies against a local server.
class TestMyPriceListController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void setupReplacesAndCheckDeletesStale();
    void fetchReplies_data();
    void fetchReplies();
    void updateStatus_data();
    void updateStatus();
    void downloadRowValues();
    void downloadRowsKeepTheirKeyOrder();
    void failedFetchDeletesNothing();
    void signOutEmptiesListsAndStore();
    void downloadNameHasTheMicroseconds();
    void phaseOutlivesItsController_data();
    void phaseOutlivesItsController();

private:
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
};

namespace {

// Each id also makes the product code, so "7" gives model_id 7 and product_code PC-7. No ids give
// an empty list, not a missing one. The ids go into the JSON unescaped and must be free of quotes
// and backslashes.
QByteArray listReply(const QStringList &modelIds)
{
    QByteArray items;
    for (const QString &id : modelIds)
        items += (items.isEmpty() ? "" : ",")
                 + QStringLiteral(R"({"model_id":"%1","product_code":"PC-%1","product_price":"10"})").arg(id).toUtf8();
    return R"({"status":"1","message":"ok","partner_product_list":[)" + items + "]}";
}

// Returns the keys in the map's own order, so a comparison checks the sequence as well as the
// content.
QStringList modelIds(const MyPriceListController::ProductsMap &map)
{
    QStringList ids;
    for (const auto &entry : map)
        ids << entry.first;
    return ids;
}

} // namespace

void TestMyPriceListController::initTestCase()
{
    // The server has to be listening before the endpoints are pointed at it.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_data.open();
}

void TestMyPriceListController::cleanup()
{
    // The next test's instance() call then builds a new controller without lists, selection or
    // edit mode from this one.
    ControllerRegistry::clear();
    AppDatabase::instance()->writeTxn([] { AppDatabase::instance()->collection<PartnerProductLocalModel>().clear(); });
    // The handlers mostly capture locals of the finished test by reference, so none may stay
    // behind for a later request.
    m_server.setFallback({});
}

void TestMyPriceListController::setupReplacesAndCheckDeletesStale()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    auto &controller = MyPriceListController::instance();
    QByteArray reply = listReply({"1", "2", "3"});
    // The reply is captured by reference, so assigning a new text to it changes the next answer
    // without setting the handler again.
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("country_iso")), QStringLiteral("AE"));
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("partner_id")), QStringLiteral("2001"));
    // The token comes from the session scope above, which has to live as long as the requests that
    // use it.
    QCOMPARE(m_server.lastRequest().header("authorization"), QByteArray("token t"));
    await(controller.setupProducts());
    QCOMPARE(modelIds(controller.products()), (QStringList{"1", "2", "3"}));

    // Another partner's list: "2" is stored again with a new id, the others go at the check.
    reply = listReply({"2", "4"});
    await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2002")));
    await(controller.setupProducts());
    // The shown list already follows the new reply, before the check has run.
    QCOMPARE(modelIds(controller.products()), (QStringList{"2", "4"}));
    // Of the first list, "1" and "3" are not in the last fetch and go, while "2" and "4" stay.
    await(controller.crossCheckProductsForDeletedItems());
    // Reading back from the store shows that it agrees with the list in memory.
    await(controller.loadProducts());
    QCOMPARE(modelIds(controller.products()), (QStringList{"2", "4"}));
    // Counting the rows also rules out a second row for "2" left over from the first set-up.
    QCOMPARE(AppDatabase::instance()->collection<PartnerProductLocalModel>().count(), 2);

    controller.logout();
    QVERIFY(controller.products().isEmpty());
}

void TestMyPriceListController::fetchReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: a plain failure, -2: a refusal
    // A missing or null list is a failure, while an empty list is a valid answer with no products.
    // The difference matters because the cross-check deletes what the last list lacks.
    QTest::newRow("no list") << 200 << QByteArray(R"({"status":"1"})") << -1;
    QTest::newRow("null list") << 200 << QByteArray(R"({"status":"1","partner_product_list":null})") << -1;
    QTest::newRow("empty list") << 200 << QByteArray(R"({"status":"1","partner_product_list":[]})") << 0;
    QTest::newRow("two") << 200 << listReply({"7", "8"}) << 2;
    // The body is good, so the HTTP status alone decides: the fetch takes 200 only.
    QTest::newRow("success outside 200") << 201 << listReply({"7"}) << -1;
    QTest::newRow("list of another kind") << 200 << QByteArray(R"({"status":"1","partner_product_list":"x"})") << -1;
    // One field of the wrong type fails the whole reply; the item is not skipped.
    QTest::newRow("code not a text") << 200
                                     << QByteArray(R"({"status":"1","partner_product_list":[{"product_code":5}]})")
                                     << -1;
    QTest::newRow("refused") << 200 << QByteArray(R"({"status":"0","message":"No partner"})") << -2;
}

void TestMyPriceListController::fetchReplies()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    MyPriceListRemoteRepository repository;
    // Every case sends one request to look for a failure, and the good ones send a second to count
    // the products. The handler gives the same answer to both.
    const auto failure = TestSupport::failureOf(repository.fetchProductsList("AE", "2001"));
    if (count >= 0) {
        QVERIFY(!failure);
        QCOMPARE(await(repository.fetchProductsList("AE", "2001")).size(), count);
    } else {
        QVERIFY(failure);
        // Only a refusal by the back-end, -2, is an AppUnknownException. For -1 the failure must
        // be of another type, so both sides are false.
        QCOMPARE(bool(TestSupport::as<AppUnknownException>(failure)), count == -2);
    }
}

void TestMyPriceListController::updateStatus_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("outcome"); // 1 success, 0 refusal, -1 plain failure
    QTest::newRow("1") << QByteArray(R"({"status":"1"})") << 1;
    // The whole text counts: "10" begins with the success code and is still a refusal, and "21"
    // ends with it and is still a plain failure.
    QTest::newRow("10") << QByteArray(R"({"status":"10","message":"Locked"})") << 0;
    QTest::newRow("0") << QByteArray(R"({"status":"0","message":"Locked"})") << 0;
    QTest::newRow("2") << QByteArray(R"({"status":"2"})") << -1;
    QTest::newRow("21") << QByteArray(R"({"status":"21"})") << -1;
    // The number 1 is read like the text "1".
    QTest::newRow("number 1") << QByteArray(R"({"status":1})") << 1;
}

void TestMyPriceListController::updateStatus()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    QFETCH(QByteArray, body);
    QFETCH(int, outcome);
    // Each case answers with 201, which an update accepts although the list fetch does not.
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(body, 201); });
    MyPriceListProductFigureParamsModel params{"2001", "VS-2024P", "1300", "AE"};
    const auto failure = TestSupport::failureOf(MyPriceListController::instance().updateProductPriceData(params));
    // A failure is expected for 0 and for -1. The two checks below tell these apart by type, and a
    // refusal must also carry the back-end's message.
    QCOMPARE(!failure, outcome == 1);
    if (outcome == 0)
        QCOMPARE(TestSupport::as<AppUnknownException>(failure)->message(), QStringLiteral("Locked"));
    if (outcome == -1)
        QVERIFY(!TestSupport::as<AppUnknownException>(failure));
    // Holds for the refused cases too: the price was sent before the back-end said no.
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("product_price")), QStringLiteral("1300"));
}

void TestMyPriceListController::downloadRowValues()
{
    // The currency is left unset on purpose, to cover a field without a value.
    PartnerProductLocalModel product;
    product.partcode = QStringLiteral("VS-1");
    product.price = QStringLiteral("null");
    product.stock = QStringLiteral("");
    // Any text containing "null" is expected to come out empty, not just the bare word.
    product.country = QStringLiteral("12null");
    product.series = QStringLiteral("   ");
    const MyPriceListProductParamsModel row = convertPriceListProductModel(product);
    QCOMPARE(row.productCode, QStringLiteral("VS-1"));
    // QString compares a null and an empty string as equal, so these checks do not tell the two
    // apart.
    QCOMPARE(row.productPrice, QString());
    QCOMPARE(row.productStock, QString());
    QCOMPARE(row.productCountry, QString());
    QCOMPARE(row.productCurrency, QString());
    // Blanks are kept as they are: the conversion does not trim.
    QCOMPARE(row.series, QStringLiteral("   "));
}

void TestMyPriceListController::downloadRowsKeepTheirKeyOrder()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,QUJD"})");
    });
    PartnerProductLocalModel product;
    product.partcode = QStringLiteral("VS-1");
    product.country = QStringLiteral("AE");
    product.currency = QStringLiteral("usd");
    product.category = QStringLiteral("Switch");
    product.type = QStringLiteral("Managed");
    // The quotes show that values are escaped inside the JSON text.
    product.series = QStringLiteral("S \"Pro\"");
    product.onelineDescription = QStringLiteral("24 ports");
    product.price = QStringLiteral("1250.5");
    product.stock = QStringLiteral("14");
    MyPriceListDownloadFileParamsModel params;
    // The second row comes from a product with nothing set and must still carry all nine keys,
    // each with an empty text.
    params.productList = {convertPriceListProductModel(product),
                          convertPriceListProductModel(PartnerProductLocalModel{})};
    await(MyPriceListController::instance().download(params));
    // A back-end that reads the members by position finds them where it expects them.
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("product_list")),
             QStringLiteral(R"([{"product_code":"VS-1","product_country":"AE","product_currency":"usd",)"
                            R"("category":"Switch","type":"Managed","series":"S \"Pro\"","one_line_des":"24 ports",)"
                            R"("product_price":"1250.5","product_stock":"14"},)"
                            R"({"product_code":"","product_country":"","product_currency":"","category":"","type":"",)"
                            R"("series":"","one_line_des":"","product_price":"","product_stock":""}])"));
}

void TestMyPriceListController::failedFetchDeletesNothing()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    auto &controller = MyPriceListController::instance();
    QByteArray reply = listReply({"1", "2"});
    int status = 200;
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(reply, status); });
    await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    await(controller.setupProducts());
    // A later fetch whose reply is no list, or that fails outright, leaves the store as it is.
    reply = R"({"status":"1","partner_product_list":null})";
    // The fetch fails on the null list. If it left an empty remote list that passed for an answer,
    // the check below would delete both rows.
    QVERIFY(TestSupport::failureOf(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001"))));
    await(controller.crossCheckProductsForDeletedItems());
    // The second failure comes from the HTTP status, and the check after it must again find
    // nothing to delete.
    status = 500;
    QVERIFY(TestSupport::failureOf(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001"))));
    await(controller.crossCheckProductsForDeletedItems());
    QCOMPARE(AppDatabase::instance()->collection<PartnerProductLocalModel>().count(), 2);
}

void TestMyPriceListController::signOutEmptiesListsAndStore()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    auto &controller = MyPriceListController::instance();
    QByteArray reply = listReply({"1", "2"});
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    await(controller.setupProducts());
    // Selection and edit mode are filled first, so that the checks after the sign-out have
    // something to prove.
    controller.setSelectedProducts(controller.localProducts);
    controller.setEditMode(true);
    controller.logout();
    QVERIFY(controller.products().isEmpty());
    QVERIFY(controller.selectedProducts().isEmpty());
    QVERIFY(controller.localProducts.isEmpty());
    QVERIFY(controller.remoteProducts.isEmpty());
    QVERIFY(!controller.editMode());
    // The rows may still be there when logout returns, so the count is polled until it reaches 0
    // or the macro's time limit runs out.
    QTRY_COMPARE(AppDatabase::instance()->collection<PartnerProductLocalModel>().count(), 0);
    // The next partner's check has no fetch of its own yet: it deletes nothing of what comes.
    await(controller.loadProducts());
    QVERIFY(controller.products().isEmpty());
}

void TestMyPriceListController::downloadNameHasTheMicroseconds()
{
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    const QDateTime local(QDate(2025, 3, 5), QTime(8, 30), QTimeZone::systemTimeZone());
    // The extra 789 microseconds do not fit into milliseconds, so a name built from a millisecond
    // clock would end in 000 and fail.
    const qint64 micros = local.toMSecsSinceEpoch() * 1000 + 789;
    const auto instant = std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
    // The repository takes its clock as a function, which makes the file name predictable.
    MyPriceListRemoteRepository repository([instant] { return instant; });
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,QUJD"})");
    });
    MyPriceListDownloadFileParamsModel params;
    const auto file = await(repository.download(params));
    // The date part is the local day of the instant, and the number is the full count of
    // microseconds since the epoch.
    QCOMPARE(file.fileName, QStringLiteral("My_Price_List_2025_03_05_%1.xlsx").arg(micros));
    QCOMPARE(file.file, QStringLiteral("data:x;base64,QUJD"));
}

void TestMyPriceListController::phaseOutlivesItsController_data()
{
    // The names are compared in the test body, where a name other than the first three runs the
    // update.
    QTest::addColumn<QString>("phase");
    QTest::newRow("set-up") << "setup";
    QTest::newRow("cross-check") << "crossCheck";
    QTest::newRow("load") << "load";
    QTest::newRow("update") << "update";
}

// The controller goes while a phase waits on a read queued behind a write of the price list:
// the phase ends without touching it and without a failure.
void TestMyPriceListController::phaseOutlivesItsController()
{
    QFETCH(QString, phase);
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), QStringLiteral("t")));
    auto &controller = MyPriceListController::instance();
    const QByteArray reply = listReply({"1", "2"});
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    // The set-up case starts with an empty store, since writing the rows is the phase under test.
    // The other phases need the rows to be there.
    if (phase != QLatin1String("setup"))
        await(controller.setupProducts());

    // Held by pointer so that the store can be released in the middle of the test. It has to be
    // busy before the write below is queued.
    auto busy = std::make_unique<BusyStoreWorker>();
    PartnerProductLocalModel queued;
    queued.modelId = QStringLiteral("9");
    PartnerProductsLocalRepository repository;
    // Queued ahead of the phase, so the phase's own read has to wait behind it.
    QCoro::Task<void> write = repository.saveProductLocalModel(queued);
    PartnerProductLocalModel edited;
    // "2" is one of the stored rows, so the update case has a product to change.
    edited.modelId = QStringLiteral("2");
    // A QCoro task runs from the call up to its first real wait, so the phase is already under way
    // when the controller is removed.
    QCoro::Task<void> run = phase == QLatin1String("setup")        ? controller.setupProducts()
                            : phase == QLatin1String("crossCheck") ? controller.crossCheckProductsForDeletedItems()
                            : phase == QLatin1String("load")       ? controller.loadProducts()
                                                                   : controller.updateProductsData({edited});
    // Noted now but checked at the end: a QVERIFY failing here would return with the worker still
    // busy and both tasks unfinished.
    const bool waiting = !run.isReady();
    // From here on the controller reference is dangling and must not be used.
    ControllerRegistry::remove<MyPriceListController>();
    // Frees the store, so first the write and then the phase can finish.
    busy.reset();
    await(std::move(write));
    QVERIFY(waiting);
    // The phase is run to its end here; resuming it without its controller must raise nothing.
    QVERIFY(!TestSupport::failureOf(std::move(run)));
}

QTEST_GUILESS_MAIN(TestMyPriceListController)
#include "test_my_price_list_controller.moc"
