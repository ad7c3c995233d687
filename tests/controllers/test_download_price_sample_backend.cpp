/*
 * Takes price workbooks through real files and a sample back-end process, from export to upload.
 * initTestCase starts the back-end, opens a temporary database, redirects downloads to a temporary
 * folder and prepares two generated products, which the tests publish as the catalog or send as
 * export rows. Uploads go through runDownloadPriceUpload with a picker that returns a prepared
 * file, and the result is read from the catalog, the local store, a fresh export or the
 * notifications shown. The back-end lives for the whole class, so what one test uploads can still
 * be there in the next.
 */
#include "catalog_generator.h"
#include "catalog_screen_fixture.h"
#include "controllers/download_price/download_price_controller.h"
#include "controllers/download_price/download_price_export_rows.h"
#include "controllers/products_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/remote/download_price/download_price_download_file_params_model.h"
#include "data/models/remote/download_price/download_price_downloaded_file_response_remote_model.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "functions/file_operations.h"
#include "presentations/menu/download_price/download_price_file_picker.h"
#include "presentations/menu/download_price/download_price_upload_run.h"
#include "sample_backend_process.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "xlsx_test_reader.h"
#include "xlsx_test_writer.h"
#include "notification_recorder.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <xlsxwriter.h>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// A stock workbook exported from the sample back-end, read back, edited and uploaded again: the
// new value reaches the stored catalog.
class TestDownloadPriceSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void stockRoundTrip();
    void exportRightsByAccount_data();
    void exportRightsByAccount();
    void refusedWorkbooksStoreNothing_data();
    void refusedWorkbooksStoreNothing();

private:
    QString serverChinaStock(const ProductLocalModelV2 &product);
    SampleBackendProcess m_backend;
    TemporaryDatabase m_data;
    QTemporaryDir m_downloads;
    // The first two generated products with their original stocks. The tests compare against this
    // list and do not change it, even after an upload has altered the catalog.
    QList<ProductLocalModelV2> m_products;
};

namespace {

// A workbook of the rows, written the way an edited export comes back.
bool writeEditedWorkbook(const QString &path, const QString &sheetName, const QList<QStringList> &rows)
{
    // The library takes the path as a plain C string, hence the conversion to the local 8-bit
    // encoding; sheet names and cell texts are passed as UTF-8.
    lxw_workbook *book = workbook_new(path.toLocal8Bit().constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            bool number = false;
            const double n = rows.at(r).at(c).toDouble(&number);
            // Figures become number cells, but the header row and the first column stay text. A
            // part code made up of digits, say 00123, would otherwise be stored as the number 123
            // and no longer match its product.
            if (number && r > 0 && c > 0)
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), n, nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows.at(r).at(c).toUtf8().constData(),
                                       nullptr);
        }
    // Closing is what writes the file and frees the workbook, so it must happen before the path is
    // used, and its result tells whether the file was written.
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace

void TestDownloadPriceSampleBackend::initTestCase()
{
    m_data.open();
    QVERIFY(m_backend.start());
    QVERIFY(m_downloads.isValid());
    // Exports are saved through FileOperations, so this keeps them out of the user's own downloads
    // folder. The override is global and is taken back in cleanupTestCase.
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
    const CatalogGenerator catalog(20);
    // Two products are enough: one to change, and one whose row can be bad while the first is
    // good. Only the part code and three stocks are copied, so they carry no prices.
    for (const QString &id : catalog.modelIds().mid(0, 2)) {
        const QJsonObject wire = catalog.product(id);
        ProductLocalModelV2 p;
        p.modelId = id;
        p.partcode = wire.value(QStringLiteral("partcode")).toString();
        p.chinaStock = wire.value(QStringLiteral("china_stock")).toString();
        p.transitToCn = wire.value(QStringLiteral("transit_to_cn")).toString();
        p.uaeStock = wire.value(QStringLiteral("uae_stock")).toString();
        m_products.append(p);
    }
}

// Undoes what was set globally: the downloads folder and the file picker, whose function would
// otherwise go on returning a path inside the temporary folder.
void TestDownloadPriceSampleBackend::cleanupTestCase()
{
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    DownloadPriceFilePicker::setPicker({});
    ControllerRegistry::clear();
}

// Follows one value the whole way round: exported, saved, read from the workbook, edited,
// uploaded, and found again in memory and in the local database.
void TestDownloadPriceSampleBackend::stockRoundTrip()
{
    DownloadPriceController::instance();
    const SessionTestScope signedIn(
        SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("demo-session-100")));
    // The catalog has to hold the products before the upload, because uploaded records are applied
    // to products it already knows.
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  m_products);
    DownloadPriceDownloadFileParamsModel params;
    params.kind = DownloadPriceDownloadActionType::stock;
    for (const ProductLocalModelV2 &p : m_products)
        params.productList.append(convertDownloadPriceProductModel(p, params.kind, PriceListRowContext{}));
    const DownloadPriceDownloadedFileResponseRemoteModel file =
        await(DownloadPriceController::instance().download(params, QStringLiteral("demo-session-100")));
    QVERIFY(file.fileName.startsWith(QStringLiteral("VANTORIX_Stocks_List_")));
    const std::optional<QString> saved = FileOperations::saveServerFile(file.file, file.fileName);
    QVERIFY(saved);

    XlsxTestReader book;
    QVERIFY(book.open(*saved));
    QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("Stocks")});
    const QStringList header = book.row(1);
    QCOMPARE(header.first(), QStringLiteral("part_code"));
    QVERIFY(book.cell("A1").bold);
    QCOMPARE(book.frozenRows(), 1);
    const int china = int(header.indexOf(QStringLiteral("china_stock")));
    // indexOf gives -1 for a missing column and 0 would be the part code, so the check rules out
    // both before the index is used for a cell name.
    QVERIFY(china > 0);
    // Builds the name of the cell in row 2, the first product: index 3 would give D2. A single
    // letter reaches as far as Z, index 25.
    const QString chinaCell = QString(QChar('A' + china)) + QStringLiteral("2");
    QCOMPARE(book.cell("A2").text, m_products.at(0).partcode);
    // Stocks must be exported as number cells, not as text that merely looks like a number.
    QVERIFY(book.cell(chinaCell).isNumber);
    QCOMPARE(book.cell(chinaCell).text, *m_products.at(0).chinaStock);

    // The user changes the first product's China stock and uploads the workbook.
    QList<QStringList> rows{header, book.row(2), book.row(3)};
    // Row 0 of the list is the header, so rows[1] is sheet row 2 and belongs to the first product.
    rows[1][china] = QStringLiteral("4321");
    const QString edited = m_downloads.filePath(QStringLiteral("edited.xlsx"));
    QVERIFY(writeEditedWorkbook(edited, QStringLiteral("Stocks"), rows));
    // Takes the place of the file dialog, which nobody could answer in a test. The path is
    // captured by value because the picker outlives this function.
    DownloadPriceFilePicker::setPicker([edited](const QString &) { return std::optional<QString>(edited); });
    await(runDownloadPriceUpload(DownloadPriceUploadActionType::chinaStock));
    const std::optional<ProductLocalModelV2> inCatalog =
        ProductsController::instance().products().value(m_products.at(0).modelId);
    QVERIFY(inCatalog);
    QCOMPARE(inCatalog->chinaStock, std::optional<QString>(QStringLiteral("4321")));
    // The workbook also holds the other stocks, but a China stock upload must leave them as they
    // were.
    QCOMPARE(inCatalog->uaeStock, m_products.at(0).uaeStock);
    // Reads the database through a repository of its own, which shows that the new value was
    // stored and not just changed in the controller's memory.
    ProductsLocalRepository store;
    const QList<ProductLocalModelV2> stored = await(store.getAllProductsV2());
    const auto first = std::find_if(stored.begin(), stored.end(),
                                    [&](const auto &p) { return p.modelId == m_products.at(0).modelId; });
    QVERIFY(first != stored.end());
    QCOMPARE(first->chinaStock, std::optional<QString>(QStringLiteral("4321")));
}

// Exports one product on its own and returns the text of its china_stock cell, from row 2 under
// the header. refusedWorkbooksStoreNothing calls it before and after the upload to compare.
QString TestDownloadPriceSampleBackend::serverChinaStock(const ProductLocalModelV2 &product)
{
    DownloadPriceDownloadFileParamsModel params;
    params.kind = DownloadPriceDownloadActionType::stock;
    params.productList.append(convertDownloadPriceProductModel(product, params.kind, PriceListRowContext{}));
    const DownloadPriceDownloadedFileResponseRemoteModel file =
        await(DownloadPriceController::instance().download(params, QStringLiteral("demo-session-100")));
    const std::optional<QString> saved = FileOperations::saveServerFile(nullptr, file.file, file.fileName);
    XlsxTestReader book;
    // QVERIFY returns without a value and cannot be used in a function that returns a QString, so
    // a workbook that does not open is reported through a text no stock can have.
    if (!saved || !book.open(*saved))
        return QStringLiteral("unreadable export");
    const int china = int(book.row(1).indexOf(QStringLiteral("china_stock")));
    return book.row(2).value(china);
}

// Each row supplies the raw XML of cell B3, a number of padding bytes and the exact error
// expected. Where a cell is at fault, the message names its row, column and heading, so the user
// can find it.
void TestDownloadPriceSampleBackend::refusedWorkbooksStoreNothing_data()
{
    QTest::addColumn<QByteArray>("badCell");
    QTest::addColumn<qint64>("padding");
    QTest::addColumn<QString>("message");
    // The cell has a formula but no v element, which is where a spreadsheet keeps the computed
    // result; the upload does not work the formula out itself.
    QTest::newRow("formula without a value") << QByteArray("<c r=\"B3\"><f>B2*2</f></c>") << qint64(0)
                                             << "Row 3, column B (china_stock): the formula has no value";
    QTest::newRow("error cell") << QByteArray("<c r=\"B3\" t=\"e\"><f>Z99</f><v>#REF!</v></c>") << qint64(0)
                                << "Row 3, column B (china_stock): the cell holds the error #REF!";
    QTest::newRow("text") << QByteArray("<c r=\"B3\" t=\"inlineStr\"><is><t>many</t></is></c>") << qint64(0)
                          << "Row 3, column B (china_stock): \"many\" is not a number";
    QTest::newRow("negative stock") << QByteArray("<c r=\"B3\"><v>-4</v></c>") << qint64(0)
                                    << "Row 3, column B (china_stock): -4 is below zero";
    // The cell is fine here. The padding makes a part of the workbook unpack to 400 MB against the
    // limit of 50 MB, while the packed file stays small.
    QTest::newRow("unpacks to 400 MB") << QByteArray("<c r=\"B3\"><v>5</v></c>") << qint64(400) * 1024 * 1024
                                       << "The workbook is too large: a part of it unpacks to more than 50 MB";
    // The c element is never closed, so the sheet is not well-formed XML and the message can name
    // no row or column.
    QTest::newRow("sheet that does not parse")
        << QByteArray("<c r=\"B3\"><v>5</v>") << qint64(0) << "The workbook could not be read";
}

// A workbook whose first row is fine and whose second is not: refused with the row and column
// named, and neither row stored.
void TestDownloadPriceSampleBackend::refusedWorkbooksStoreNothing()
{
    QFETCH(QByteArray, badCell);
    QFETCH(qint64, padding);
    QFETCH(QString, message);
    DownloadPriceController::instance();
    const SessionTestScope signedIn(
        SessionTestScope::signedIn(QStringLiteral("admin"), QStringLiteral("demo-session-100")));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  m_products);
    // Read afresh instead of being taken from m_products, since stockRoundTrip uploads 4321 for
    // the same product when it has run earlier.
    const QString before = serverChinaStock(m_products.at(0));
    // 777 is the value in the good row. If the server already held it, an unchanged stock would
    // not prove that the row was left out.
    QVERIFY(before != QLatin1String("777"));
    // The sheet is put together as raw XML so that it can hold broken cells a workbook library
    // would not write. Row 2 is valid and comes first, so code that stored rows as it read them
    // would be caught.
    const QByteArray sheet = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>part_code</t></is></c>"
                             "<c r=\"B1\" t=\"inlineStr\"><is><t>china_stock</t></is></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>"
                             + m_products.at(0).partcode.toUtf8()
                             + "</t></is></c><c r=\"B2\"><v>777</v></c></row>"
                               "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>"
                             + m_products.at(1).partcode.toUtf8() + "</t></is></c>" + badCell + "</row>";
    const QString edited = m_downloads.filePath(QStringLiteral("refused.xlsx"));
    QVERIFY(XlsxTestWriter::writeRawSheet(edited, sheet, {}, padding));
    // The packed file has to stay below 5 MB even with 400 MB of padding, so that the refusal is
    // due to the unpacked size and not to that of the file.
    QVERIFY(QFileInfo(edited).size() < 5 * 1024 * 1024);
    DownloadPriceFilePicker::setPicker([edited](const QString &) { return std::optional<QString>(edited); });
    // Created before the upload so that the notifications it raises are recorded.
    NotificationRecorder notes;
    // The refusal does not come out of await as an exception; it is reported by a notification,
    // which the next check waits for.
    await(runDownloadPriceUpload(DownloadPriceUploadActionType::chinaStock));
    QTRY_COMPARE(notes.lastBody(NotificationType::error), message);
    QVERIFY(notes.lastBody(NotificationType::success) != QStringLiteral("Products China Stocks Updated"));
    // The good row must have had no effect either: the export still shows the old stock, and the
    // catalog still holds the published one.
    QCOMPARE(serverChinaStock(m_products.at(0)), before);
    QCOMPARE(ProductsController::instance().products().value(m_products.at(0).modelId)->chinaStock,
             m_products.at(0).chinaStock);
}

// Pairs an account, given by its token, with a kind of export. The same account can be allowed one
// kind and refused another: demo-session-300 gets stock but not price, and demo-session-310 gets
// carton but not stock colour.
void TestDownloadPriceSampleBackend::exportRightsByAccount_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<DownloadPriceDownloadActionType>("kind");
    QTest::addColumn<bool>("allowed");
    using K = DownloadPriceDownloadActionType;
    QTest::newRow("logistics staff: price") << "demo-session-300" << K::price << false;
    QTest::newRow("logistics staff: stock") << "demo-session-300" << K::stock << true;
    QTest::newRow("logistics without price list: carton") << "demo-session-310" << K::carton << true;
    QTest::newRow("logistics without price list: stock colour") << "demo-session-310" << K::colorStock << false;
    QTest::newRow("partner: stock") << "demo-session-200" << K::stock << false;
    QTest::newRow("admin: BB") << "demo-session-100" << K::bb << true;
}

void TestDownloadPriceSampleBackend::exportRightsByAccount()
{
    QFETCH(QString, token);
    QFETCH(DownloadPriceDownloadActionType, kind);
    QFETCH(bool, allowed);
    DownloadPriceController::instance();
    // The session role is "user" for each row, the admin's included, so the token is what tells
    // the accounts apart.
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("user"), token));
    DownloadPriceDownloadFileParamsModel params;
    params.kind = kind;
    for (const ProductLocalModelV2 &p : m_products)
        params.productList.append(convertDownloadPriceProductModel(p, kind, PriceListRowContext{}));
    if (allowed) {
        const DownloadPriceDownloadedFileResponseRemoteModel file =
            await(DownloadPriceController::instance().download(params, token));
        // Checks merely that a file came back as base64 data; stockRoundTrip looks into the
        // workbook itself.
        QVERIFY(file.file.contains(QStringLiteral(";base64,")));
        return;
    }
    // The server's refusal has to arrive as AppUnknownException with its message intact. If the
    // export went through, failureOf would have no exception to convert and the check below would
    // fail.
    const auto refused =
        as<AppUnknownException>(failureOf(DownloadPriceController::instance().download(params, token)));
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("You may not export this workbook"));
}

QTEST_MAIN(TestDownloadPriceSampleBackend)
#include "test_download_price_sample_backend.moc"
