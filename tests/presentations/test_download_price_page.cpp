/*
 * Drives the Download Price page and its buttons against a loopback server, a temporary database
 * and a temporary downloads folder. These are set up once for the run, while each page or button
 * test publishes its catalog, sets an access level and installs the server reply or picked file it
 * needs. Exports and uploads finish later, so the tests wait for the recorded notification before
 * they look at files, the catalog or the busy flag. The two patch tests need none of this: they
 * call patchUploadedProducts() directly. cleanup() drops controllers, picker, reply and recorded
 * requests, so each test counts only its own requests.
 */
#include "presentations/menu/download_price/download_price_home_page.h"

#include "catalog_screen_fixture.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/download_price/download_price_controller.h"
#include "controllers/download_price/download_price_upload_patch.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_price_v2_local_model.h"
#include "data/models/remote/download_price/download_price_upload_product_remote_model.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "functions/file_operations.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "presentations/menu/download_price/download_price_download_button.h"
#include "presentations/menu/download_price/download_price_file_picker.h"
#include "presentations/menu/download_price/download_price_upload_button.h"
#include "presentations/menu/download_price/download_price_upload_run.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/custom/products_data/price_table_model.h"
#include "widgets/custom/products_data/products_list_view_pp_widget.h"

#include <QTemporaryDir>
#include <QtTest>

// Lets the enum be a column of the test data and be read back with QFETCH.
Q_DECLARE_METATYPE(DownloadPriceUploadActionType)

// The Download Price page: what each user is offered, the export's kind and scope, the upload
// from picking to the stored catalog, and the patch each upload kind makes.
class TestDownloadPricePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void patchByKind_data();
    void patchByKind();
    void uploadedFiguresMustBeNumbers_data();
    void uploadedFiguresMustBeNumbers();
    void buttonsByRole();
    void logisticsNeverExportsPrices();
    void exportSavesTheWorkbook();
    void uploadReachesTheStoreAndTable();
    void closedPickerSendsNothing();
    void refusedUploadChangesNothing();
    void oversizedWorkbookIsNotRead();

private:
    void showPage(DownloadPriceHomePage &page);
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    // Shared by all tests of the run and not emptied between them, so a test that counts saved
    // files has to look for its own file name.
    QTemporaryDir m_downloads;
};

namespace {

using CatalogScreenFixture::product;

// Each figure of S1 differs from the others, so a patch that writes to the wrong field cannot pass
// by chance. S2 has no figures, which lets the upload test see new ones arrive. The model ids are
// set by hand because uploaded rows are matched by them.
QList<ProductLocalModelV2> downloadPriceCatalog()
{
    ProductLocalModelV2 s1 = product("S1", "switches", "managed", "1.1", "Managed switch");
    s1.modelId = QStringLiteral("m1");
    s1.uaeStock = QStringLiteral("5");
    s1.chinaStock = QStringLiteral("6");
    s1.indiaStock = QStringLiteral("7");
    s1.usaStock = QStringLiteral("8");
    s1.minStock = QStringLiteral("2");
    s1.cartonQty = QStringLiteral("10");
    ProductLocalModelV2 s2 = product("S2", "switches", "poe", "1.2", "PoE switch");
    s2.modelId = QStringLiteral("m2");
    return {s1, s2};
}

// Gives every user the page and the same stock rights; only the role differs. A name other than
// "admin" or "logistics" sets neither role, which is how "other" becomes a user without buttons.
void useAccess(const QString &who)
{
    AppAccessLevelEntity a;
    a.downloadPrice = true;
    a.stockQty = a.uaeStock = a.chinaStock = true;
    a.isAdmin = who == QLatin1String("admin");
    a.isLogisticsUser = who == QLatin1String("logistics");
    // The whole entity is replaced, so no right from an earlier call is left over.
    AuthController::instance().bindableAccessLevel().setValue(a);
}

} // namespace

// Runs once. The server listens before the endpoints are pointed at it, and the downloads override
// keeps exported workbooks in the temporary folder for the whole run.
void TestDownloadPricePage::initTestCase()
{
    m_data.open();
    PriceListHomePage::pauses() = {0, 0, 50};
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    QVERIFY(m_downloads.isValid());
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
}

void TestDownloadPricePage::cleanup()
{
    ControllerRegistry::clear();
    // The pickers of the upload tests capture local variables by reference. Those are gone when a
    // test has returned, so the picker has to be dropped before another test can call it.
    DownloadPriceFilePicker::setPicker({});
    m_server.setFallback({});
    // Some tests expect no request at all, which holds only if the requests of earlier tests are
    // forgotten.
    m_server.clearRequests();
}

// The table can appear later than the window, so it is waited for; the tests press buttons only
// after this. The page belongs to the caller and is destroyed at the end of the caller's scope.
void TestDownloadPricePage::showPage(DownloadPriceHomePage &page)
{
    page.resize(1600, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.table());
}

void TestDownloadPricePage::patchByKind_data()
{
    using K = DownloadPriceUploadActionType;
    QTest::addColumn<DownloadPriceUploadActionType>("kind");
    // The names are this test's own labels, matched by is() in patchByKind(). A field that is not
    // listed must keep its stored value, so each row also checks what its kind leaves alone.
    QTest::addColumn<QStringList>("changed"); // fields of m1 that take the reply's values
    // The general stock kind takes all four countries and the minimum, but not the carton
    // quantity, which has a kind of its own.
    QTest::newRow("stock") << K::stock << QStringList{"china", "uae", "usa", "india", "min"};
    QTest::newRow("china stock") << K::chinaStock << QStringList{"china"};
    QTest::newRow("dubai stock") << K::dubaiStock << QStringList{"uae"};
    QTest::newRow("carton") << K::carton << QStringList{"carton"};
    QTest::newRow("stock colour") << K::stockColor << QStringList{"colour"};
    QTest::newRow("price") << K::price << QStringList{"price"};
}

// The reply carries new figures, colours and a price in each row, so the kind alone decides what
// gets through. The part code is the exception: it is expected to change with every kind.
void TestDownloadPricePage::patchByKind()
{
    QFETCH(DownloadPriceUploadActionType, kind);
    QFETCH(QStringList, changed);
    const ProductsCatalogMap catalog(downloadPriceCatalog());
    DownloadPriceUploadProductRemoteModel r;
    r.modelId = QStringLiteral("m1");
    r.partCode = QStringLiteral("S1-NEW");
    // No stored figure is 99, so a field that reads 99 afterwards can only have come from the
    // reply.
    r.chinaStock = r.uaeStock = r.usaStock = r.indiaQty = r.minStock = r.cartonQty = QStringLiteral("99");
    r.green = QStringLiteral("40");
    r.red = QStringLiteral("4");
    r.transitToCn = std::nullopt; // left out of the reply: the stored value stays
    // A price is nested: the product's price holds a level price by country, and that holds prices
    // by currency. One country with one currency is enough to see the whole branch arrive.
    ProductPriceV2RemoteModel price;
    ProductLevelPriceRemoteModel uae;
    uae.country = QStringLiteral("uae");
    ProductLevelPriceSinglePriceRemoteModel usd;
    usd.currency = QStringLiteral("usd");
    usd.gpl = QStringLiteral("150");
    uae.prices = {usd};
    price.levelPrice = {uae};
    r.priceV2 = price;
    // The row with an unknown id comes first, so the patch has to skip it and go on. The result
    // then holds one product, not two and not none.
    DownloadPriceUploadProductRemoteModel unknown;
    unknown.modelId = QStringLiteral("not-in-catalog");
    const QList<ProductLocalModelV2> patched = patchUploadedProducts(catalog, {unknown, r}, kind);
    QCOMPARE(patched.size(), 1);
    const ProductLocalModelV2 &p = patched.first();
    QCOMPARE(p.partcode, QStringLiteral("S1-NEW"));
    // Expects 99 for a field listed in the row and the stored figure for one that is not. With the
    // china stock kind, is("china", p.chinaStock, "6") wants 99, while is("uae", p.uaeStock, "5")
    // still wants 5.
    const auto is = [&](const char *field, const std::optional<QString> &value, const char *stored) {
        return value
               == (changed.contains(QLatin1String(field)) ? std::optional<QString>("99")
                                                          : std::optional<QString>(stored));
    };
    QVERIFY(is("china", p.chinaStock, "6"));
    QVERIFY(is("uae", p.uaeStock, "5"));
    QVERIFY(is("usa", p.usaStock, "8"));
    QVERIFY(is("india", p.indiaStock, "7"));
    QVERIFY(is("min", p.minStock, "2"));
    QVERIFY(is("carton", p.cartonQty, "10"));
    QCOMPARE(p.transitToCn, std::nullopt);
    // The catalog has no stock colour, so one may be present only after the colour upload. The
    // price below is checked the same way.
    QCOMPARE(p.stockColor.has_value(), changed.contains("colour"));
    if (p.stockColor) {
        // The colour carries the new part code from the reply, not the stored S1.
        QCOMPARE(p.stockColor->partCode, std::optional<QString>("S1-NEW"));
        QCOMPARE(p.stockColor->green, std::optional<QString>("40"));
        QCOMPARE(p.stockColor->red, std::optional<QString>("4"));
    }
    QCOMPARE(p.priceV2.has_value(), changed.contains("price"));
    if (p.priceV2)
        QCOMPARE(p.priceV2->levelPrice.first().prices.first().gpl, std::optional<QString>("150"));
}

// The kept column is written for the china stock, whose stored value is 6: a 6 there means that
// the upload was refused. Accepted figures stay as typed, so "1,234" keeps its comma.
void TestDownloadPricePage::uploadedFiguresMustBeNumbers_data()
{
    QTest::addColumn<QString>("uploaded");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a number") << "12"
                              << "12";
    QTest::newRow("grouped") << "1,234"
                             << "1,234";
    QTest::newRow("a decimal") << "0.5"
                               << "0.5";
    QTest::newRow("empty") << ""
                           << "6";
    QTest::newRow("blank") << "  "
                           << "6";
    QTest::newRow("an error") << "#REF!"
                              << "6";
    QTest::newRow("a text") << "many"
                            << "6";
}

void TestDownloadPricePage::uploadedFiguresMustBeNumbers()
{
    QFETCH(QString, uploaded);
    QFETCH(QString, kept);
    DownloadPriceUploadProductRemoteModel r;
    r.modelId = QStringLiteral("m1");
    r.chinaStock = uploaded;
    r.cartonQty = uploaded;
    const ProductsCatalogMap catalog(downloadPriceCatalog());
    // first() needs a product in the result, so a refused figure must leave the product in the
    // list with its old value and not drop it.
    const ProductLocalModelV2 china =
        patchUploadedProducts(catalog, {r}, DownloadPriceUploadActionType::chinaStock).first();
    QCOMPARE(china.chinaStock, std::optional<QString>(kept));
    const ProductLocalModelV2 carton =
        patchUploadedProducts(catalog, {r}, DownloadPriceUploadActionType::carton).first();
    // The stored carton quantity is 10, so a kept value of 6, the sign of a refusal, is turned
    // into 10 here; an accepted "12" is compared as it is. A new row therefore cannot use 6 as an
    // accepted figure.
    QCOMPARE(carton.cartonQty, std::optional<QString>(kept == QLatin1String("6") ? QStringLiteral("10") : kept));
}

void TestDownloadPricePage::buttonsByRole()
{
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("downloadPrice"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    // Each role gets a new page, built after its access is set and destroyed at the end of the
    // round.
    for (const QString &who : {QStringLiteral("admin"), QStringLiteral("logistics"), QStringLiteral("other")}) {
        useAccess(who);
        DownloadPriceHomePage page;
        showPage(page);
        auto *upload = page.findChild<DownloadPriceUploadButton *>();
        auto *download = page.findChild<DownloadPriceDownloadButton *>();
        // A user with neither role has no buttons, so both pointers are null in that round; the
        // lines that use them are guarded by the role.
        QCOMPARE(bool(upload), who != QLatin1String("other"));
        QCOMPARE(bool(download), who != QLatin1String("other"));
        if (who == QLatin1String("admin")) {
            // The order of the titles is checked too. The logistics list further down is this one
            // without Price and Stock Color.
            QCOMPARE(upload->menuTitles(),
                     (QStringList{"Price", "Stock", "Dubai Stock", "China Stock", "Stock Color", "Carton"}));
            QCOMPARE(download->kinds().size(), 10);
            QCOMPARE(download->tooltip(), QStringLiteral("Download Switches Price"));
            // Screenshots are saved only when the variable names a folder; otherwise this block is
            // skipped and nothing depends on it.
            if (const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS"); !shots.isEmpty()) {
                page.grab().save(shots + QStringLiteral("/download_price_admin.png"));
                SettingsController::instance().setLocale(QStringLiteral("ar"));
                // The change to right-to-left has to arrive and its pending events have to run
                // before the grab, or the picture would show the old layout.
                QTRY_COMPARE(page.layoutDirection(), Qt::RightToLeft);
                QCoreApplication::processEvents();
                page.grab().save(shots + QStringLiteral("/download_price_admin_ar.png"));
                // The locale has to go back to English because the next round compares English
                // menu titles.
                SettingsController::instance().setLocale(QStringLiteral("en"));
            }
        }
        if (who == QLatin1String("logistics"))
            QCOMPARE(upload->menuTitles(), (QStringList{"Stock", "Dubai Stock", "China Stock", "Carton"}));
    }
}

void TestDownloadPricePage::logisticsNeverExportsPrices()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("user")));
    useAccess(QStringLiteral("logistics"));
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("downloadPrice"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    // A price export chosen earlier (another user's) does not carry over.
    DownloadPriceController::instance().setDownloadActionType(DownloadPriceDownloadActionType::price);
    DownloadPriceHomePage page;
    showPage(page);
    auto *download = page.findChild<DownloadPriceDownloadButton *>();
    QCOMPARE(download->effectiveKind(), std::optional(DownloadPriceDownloadActionType::stock));
    QTRY_COMPARE(download->tooltip(), QStringLiteral("Download Switches Stock"));
    // A search narrows the tab: the scope says so.
    FiltersController::instance(QStringLiteral("downloadPrice")).setSearchText(QStringLiteral("S1"));
    QTRY_COMPARE(download->tooltip(), QStringLiteral("Download Filtered Switches Stock"));
    QCOMPARE(DownloadPriceController::instance().downloadType(), DownloadPriceDownloadTypeEnum::filtered);
    // This reply answers any request, so other calls may be recorded as well; the checks below
    // pick the export by its path.
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,UEsD"})");
    });
    // The recorder exists before the press, so the notification cannot come before anyone listens.
    NotificationRecorder notes;
    download->onDownloadPressed();
    QTRY_VERIFY(std::any_of(m_server.requests().begin(), m_server.requests().end(),
                            [](const LoopbackRequest &r) { return r.path == "/api/download-download-price"; }));
    // Goes through all recorded exports instead of the last one, so a price export sent beside the
    // stock one would fail here.
    for (const LoopbackRequest &r : m_server.requests())
        if (r.path == QLatin1String("/api/download-download-price"))
            QCOMPARE(r.fields.value("export"), QStringLiteral("import_stock_excel"));
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Download Complete"));
    // Checked after the notification, when the export is over: the busy overlay must not outlive
    // it.
    QVERIFY(!AppController::instance().appBusy());
}

void TestDownloadPricePage::exportSavesTheWorkbook()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin")));
    useAccess(QStringLiteral("admin"));
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("downloadPrice"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    DownloadPriceHomePage page;
    showPage(page);
    auto *download = page.findChild<DownloadPriceDownloadButton *>();
    NotificationRecorder notes;
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,QUJD"})");
    });
    // "All Products" under Carton: the kind becomes the main part's too.
    const int allProducts = download->menuTitles().indexOf(QStringLiteral("All Products"));
    QVERIFY(allProducts >= 0);
    download->chooseMenuEntry(DownloadPriceDownloadActionType::carton, allProducts);
    const auto isExport = [](const LoopbackRequest &r) {
        return r.path == QLatin1String("/api/download-download-price");
    };
    QTRY_VERIFY(std::any_of(m_server.requests().begin(), m_server.requests().end(), isExport));
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Download Complete"));
    QCOMPARE(DownloadPriceController::instance().downloadActionType(), DownloadPriceDownloadActionType::carton);
    const auto exported = std::find_if(m_server.requests().begin(), m_server.requests().end(), isExport);
    QVERIFY(exported != m_server.requests().end());
    // Copied because the second press below adds to the recorded requests, while this one is still
    // read.
    const LoopbackRequest sent = *exported;
    QCOMPARE(sent.fields.value("export"), QStringLiteral("import_carton_excel"));
    // S2 is the second product of the catalog; finding it in the sent list shows that the list
    // goes beyond the first.
    QVERIFY(sent.fields.value("product_list").contains(QStringLiteral(R"("part_code":"S2")")));
    // Matches only carton files, because the stock export of another test saves into the same
    // folder. The star covers the part of the name that is not checked.
    const QStringList saved = QDir(m_downloads.path()).entryList({QStringLiteral("VANTORIX_Carton_List_*.xlsx")});
    QCOMPARE(saved.size(), 1);
    QFile file(m_downloads.filePath(saved.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The part of the reply after the comma is base64: QUJD decodes to ABC, so the file must hold
    // the decoded bytes without the "data:" prefix.
    QCOMPARE(file.readAll(), QByteArray("ABC"));
    // A refusal shows the server's message and clears the overlay.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"0","message":"Not now"})"); });
    // The main button repeats the export with the kind chosen above. The reply was changed first,
    // so this press meets the refusal.
    download->onDownloadPressed();
    QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Not now"));
    QVERIFY(!AppController::instance().appBusy());
}

// Follows one upload all the way: picked file, request, reply, catalog in memory and stored rows.
// Only m2 is in the reply, and its china stock was unset before.
void TestDownloadPricePage::uploadReachesTheStoreAndTable()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin")));
    useAccess(QStringLiteral("admin"));
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("downloadPrice"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    DownloadPriceHomePage page;
    showPage(page);
    QTemporaryDir picked;
    const QString workbook = picked.filePath(QStringLiteral("edited.xlsx"));
    QFile out(workbook);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The space after \x04 also ends the hex escape; an "e" directly behind it would be read as
    // one more hex digit.
    out.write("PK\x03\x04 edited");
    // Closing writes the buffered bytes to disk, so the upload reads the full file.
    out.close();
    QString startFolder;
    // Stands in for the file dialog and notes the folder it was asked to open in, which has to be
    // the downloads folder. It refers to local variables, so it may be called only while this test
    // runs.
    DownloadPriceFilePicker::setPicker([&](const QString &start) {
        startFolder = start;
        return std::optional<QString>(workbook);
    });
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(
            R"({"status":"1","data":[{"model_id":"m2","part_code":"S2","china_stock":"1,234","transit_to_cn":3}]})");
    });
    NotificationRecorder notes;
    page.findChild<DownloadPriceUploadButton *>()->chooseKind(DownloadPriceUploadActionType::chinaStock);
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Products China Stocks Updated"));
    QCOMPARE(startFolder, m_downloads.path());
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.fields.value("upload_type"), QStringLiteral("china_stock"));
    // The file travels as base64 text in a form field; decoded, it must equal the written bytes,
    // including the non-printing ones.
    QCOMPARE(QByteArray::fromBase64(sent.fields.value("file").toLatin1()), QByteArray("PK\x03\x04 edited"));
    const std::optional<ProductLocalModelV2> inCatalog = ProductsController::instance().products().value("m2");
    QCOMPARE(inCatalog->chinaStock, std::optional<QString>("1,234"));
    // The reply has a JSON number 3 here, while the catalog keeps texts, so the value has to
    // arrive as "3". It is taken with the china stock kind although it is a different field.
    QCOMPARE(inCatalog->transitToCn, std::optional<QString>("3"));
    // Reads the rows back through a repository of its own, so an upload that changed only the
    // catalog in memory would fail.
    ProductsLocalRepository store;
    const QList<ProductLocalModelV2> stored = TestSupport::await(store.getAllProductsV2());
    const auto m2 = std::find_if(stored.begin(), stored.end(), [](const auto &p) { return p.modelId == "m2"; });
    QVERIFY(m2 != stored.end());
    QCOMPARE(m2->chinaStock, std::optional<QString>("1,234"));
    QVERIFY(!AppController::instance().appBusy());
}

void TestDownloadPricePage::closedPickerSendsNothing()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin")));
    useAccess(QStringLiteral("admin"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    DownloadPriceUploadButton button;
    // An unset optional stands for a dialog closed without a choice. The user is told so, and the
    // upload ends before any request.
    DownloadPriceFilePicker::setPicker([](const QString &) { return std::optional<QString>(); });
    NotificationRecorder notes;
    button.chooseKind(DownloadPriceUploadActionType::stock);
    QTRY_COMPARE(notes.lastBody(NotificationType::info), QStringLiteral("No File Selected"));
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(!AppController::instance().appBusy());
}

// Two uploads fail in different ways, first by the server's refusal and then by a reply whose data
// is a text instead of a list. The catalog is compared once, after both.
void TestDownloadPricePage::refusedUploadChangesNothing()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin")));
    useAccess(QStringLiteral("admin"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    // Taken before the first upload, so a change made by either failure would show in the
    // comparison.
    const ProductsCatalogMap before = ProductsController::instance().products();
    DownloadPriceUploadButton button;
    QTemporaryDir picked;
    const QString workbook = picked.filePath(QStringLiteral("edited.xlsx"));
    QFile out(workbook);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("x");
    out.close();
    DownloadPriceFilePicker::setPicker([&](const QString &) { return std::optional<QString>(workbook); });
    NotificationRecorder notes;
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"0","message":"Wrong sheet"})"); });
    button.chooseKind(DownloadPriceUploadActionType::stock);
    // Waiting here lets the first upload finish before the reply is replaced. The two messages
    // differ, so the second wait cannot be met by the first notification.
    QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Wrong sheet"));
    // A reply of no known shape: "Something went wrong", and the catalog as it was.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","data":"none"})"); });
    button.chooseKind(DownloadPriceUploadActionType::stock);
    QTRY_COMPARE(notes.lastBody(NotificationType::error), QStringLiteral("Something went wrong"));
    QVERIFY(ProductsController::instance().products() == before);
    QVERIFY(!AppController::instance().appBusy());
}

void TestDownloadPricePage::oversizedWorkbookIsNotRead()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("admin")));
    useAccess(QStringLiteral("admin"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  downloadPriceCatalog());
    DownloadPriceUploadButton button;
    QTemporaryDir picked;
    const QString workbook = picked.filePath(QStringLiteral("huge.xlsx"));
    QFile out(workbook);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Sets the length without writing data, which gives a file one byte over the limit at once.
    QVERIFY(out.resize(downloadPriceMaxUploadBytes + 1));
    out.close();
    DownloadPriceFilePicker::setPicker([&](const QString &) { return std::optional<QString>(workbook); });
    NotificationRecorder notes;
    button.chooseKind(DownloadPriceUploadActionType::stock);
    QTRY_COMPARE(notes.lastBody(NotificationType::error),
                 QStringLiteral("File size is greater than 5MB. Try compressing the file or reduce the file size"));
    // The size has to be checked before anything is sent, so the server must not have seen a
    // request.
    QVERIFY(m_server.requests().isEmpty());
    QVERIFY(!AppController::instance().appBusy());
    // At the limit it is sent.
    QVERIFY(QFile::resize(workbook, downloadPriceMaxUploadBytes));
    // An empty list is a valid reply: the upload counts as a success although no product changes.
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","data":[]})"); });
    button.chooseKind(DownloadPriceUploadActionType::stock);
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Products Stocks Updated"));
    // The limit applies to the file and not to its base64 text, which is about a third longer. The
    // decoded size equals the limit exactly, so the file was sent whole.
    QCOMPARE(QByteArray::fromBase64(m_server.lastRequest().fields.value("file").toLatin1()).size(),
             downloadPriceMaxUploadBytes);
}

QTEST_MAIN(TestDownloadPricePage)
#include "test_download_price_page.moc"
