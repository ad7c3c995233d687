/*
 * Runs the export end to end: it asks a sample back-end process for a workbook of three products,
 * saves the reply in a temporary folder and reads the cells back. The process, the folder and the
 * products are set up once and shared by the tests. Both tests build their parameters through one
 * helper, which sets the switches and indices before deriving settings and rows from them. The
 * second test alters only the role and expects a refusal.
 */
#include "catalog_generator.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "controllers/price_list/price_list_export_rows.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/remote/price_list/price_list_download_file_params_model.h"
#include "data/models/remote/price_list/price_list_downloaded_file_response_remote_model.h"
#include "functions/file_operations.h"
#include "sample_backend_process.h"
#include "session_test_scope.h"
#include "test_support.h"
#include "xlsx_test_reader.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// A price-list export against the sample back-end, its workbook saved in a Downloads folder of
// the test's own and read back.
class TestPriceListExportSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void workbookOfTheRows();
    void requestOfAnotherAccountIsRefused();

private:
    [[nodiscard]] PriceListDownloadFileParamsModel request() const;

    SampleBackendProcess m_backend;
    // The folder and everything saved in it are deleted when the test object is destroyed.
    QTemporaryDir m_downloads;
    QList<ProductLocalModelV2> m_products;
};

namespace {
// A narrow access: one UAE USD column, levels L1 and L2, and UAE and China stock. The workbook's
// header is expected to show just these, with no L3, India or USA column.
AppAccessLevelEntity adminAccess()
{
    AppAccessLevelEntity a;
    a.priceView = a.showGpl = a.showL1price = a.showL2price = true;
    a.stockQty = a.uaeStock = a.chinaStock = a.anyStock = a.cartonView = true;
    a.priceColumns = {{QStringLiteral("uae"), QStringLiteral("AE"), {{QStringLiteral("usd"), QStringLiteral("$")}}}};
    a.priceGrid = {{true}};
    return a;
}
} // namespace

void TestPriceListExportSampleBackend::initTestCase()
{
    QVERIFY(m_backend.start());
    // The folder may fail to be created, so this is checked before its path is used.
    QVERIFY(m_downloads.isValid());
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
    // The sample back-end's catalog of 20, generated the same way here.
    const CatalogGenerator catalog(20);
    // The first three of the twenty models. Only id and part code are filled in, so the rows go
    // out with empty prices and stock, and the numbers found in the workbook have to come from the
    // back-end.
    for (const QString &id : catalog.modelIds().mid(0, 3)) {
        ProductLocalModelV2 p;
        p.modelId = id;
        p.partcode = catalog.product(id).value(QStringLiteral("partcode")).toString();
        m_products.append(p);
    }
    QCOMPARE(m_products.size(), 3);
}

void TestPriceListExportSampleBackend::cleanupTestCase()
{
    // Lifts the override while the temporary folder still exists. Controllers are cleared only
    // here, so their state carries over from one test to the next.
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    ControllerRegistry::clear();
}

// Switches and indices come first because the column settings are derived from them. The zeros in
// the row context have to match the selected country and currency, or settings and rows would
// describe different columns.
PriceListDownloadFileParamsModel TestPriceListExportSampleBackend::request() const
{
    auto &switches = ProductsDataVisibilityController::instance();
    // With this off, the header goes from Category straight to Description.
    switches.setSeriesColumn(false);
    SettingsController::instance().setSelectedPriceCountryIndex(0);
    SettingsController::instance().setSelectedPriceCurrencyIndex(0);
    const AppAccessLevelEntity access = adminAccess();
    PriceListDownloadFileParamsModel params;
    params.custSetting = getCustSettings(access);
    const PriceListRowContext context{access.getAccessLevelDataList(), 0, 0};
    for (const ProductLocalModelV2 &p : m_products)
        params.productList.append(convertPriceListProductModel(p, context));
    params.role = QStringLiteral("admin");
    params.group = QStringLiteral("STANDARD");
    return params;
}

void TestPriceListExportSampleBackend::workbookOfTheRows()
{
    PriceListController::instance(); // brought up before the session it must not sign out
    const SessionTestScope signedIn(
        SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("demo-session-100")));
    const PriceListDownloadFileParamsModel params = request();
    const PriceListDownloadedFileResponseRemoteModel file = await(PriceListController::instance().download(params));
    const std::optional<QString> path = FileOperations::saveServerFile(file.file, file.fileName);
    // Has to pass before the path is dereferenced; a failed check leaves the function.
    QVERIFY(path);
    // Shows that the override took effect and the file did not land in the user's own Downloads
    // folder.
    QVERIFY(path->startsWith(m_downloads.path()));

    XlsxTestReader book;
    QVERIFY(book.open(*path));
    QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("Price List")});
    // Twelve headings fill columns A to L. The letters used below follow from this order: C is the
    // description, E the L1 price, G the UAE stock and K the carton quantity.
    QCOMPARE(book.row(1),
             (QStringList{"Part Code", "Category", "Description", "GPL", "UAE_USD_L1", "UAE_USD_L2", "UAE Stock",
                          "China Stock", "Total Stock", "Product Weight", "Carton Quantity", "Carton Weight"}));
    QVERIFY(book.cell("A1").bold);
    QCOMPARE(book.frozenRows(), 1);
    for (int r = 0; r < m_products.size(); ++r) {
        // Sheet rows count from 1 and the first holds the headings, so product 0 is in row 2 and
        // product 2 in row 4.
        const QString row = QString::number(r + 2);
        QCOMPARE(book.cell("A" + row).text, m_products.at(r).partcode);
        QVERIFY(!book.cell("C" + row).isNumber);
        QVERIFY(book.cell("E" + row).isNumber);
        // Prices show two decimals, while stock and carton quantities show whole numbers.
        QCOMPARE(book.cell("E" + row).numberFormat, QStringLiteral("#,##0.00"));
        QVERIFY(book.cell("G" + row).isNumber);
        QCOMPARE(book.cell("G" + row).numberFormat, QStringLiteral("#,##0"));
        QCOMPARE(book.cell("K" + row).numberFormat, QStringLiteral("#,##0"));
    }
    // Three products end in row 4, so a cell in A5 would mean a surplus row.
    QVERIFY(!book.cells().contains(QStringLiteral("A5")));
}

void TestPriceListExportSampleBackend::requestOfAnotherAccountIsRefused()
{
    PriceListController::instance(); // brought up before the session it must not sign out
    const SessionTestScope signedIn(
        SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("demo-session-100")));
    PriceListDownloadFileParamsModel params = request();
    // The session is signed in as admin, so this one field makes an otherwise valid request
    // contradict it.
    params.role = QStringLiteral("partner");
    const auto refused = as<AppUnknownException>(failureOf(PriceListController::instance().download(params)));
    QVERIFY(refused);
    // The refusal reaches the caller as a 404 together with the message to show.
    QCOMPARE(refused->statusCode(), 404);
    QCOMPARE(refused->message(), QStringLiteral("The request does not match the signed-in account"));
}

QTEST_GUILESS_MAIN(TestPriceListExportSampleBackend)
#include "test_price_list_export_sample_backend.moc"
