/*
 * Checks the price list controller against the sample back-end process, which decides by the
 * session token whose list may be read or changed. The process and the database serve the whole
 * class, while each test gets a new controller and its own signed-in scope. Changes are confirmed
 * by fetching the list again, so the values compared are the back-end's and not the controller's.
 * The last test follows a workbook from the download through the saved file to its cells.
 */
#include "controllers/my_price_list_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "data/models/remote/my_price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_params_model.h"
#include "data/models/remote/params/my_price_list_product_figure_params_model.h"
#include "functions/file_operations.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "xlsx_test_reader.h"

#include <QTemporaryDir>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// The partner panel of the sample back-end: each partner's own list for the partner and its
// team member only, price and stock updates that stick (one product can be made to fail), and
// the list's workbook.
class TestMyPriceListSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void listBelongsToTheTokensPartner_data();
    void listBelongsToTheTokensPartner();
    void updatesStickAndOneProductFails();
    void workbookOfTheRows();

private:
    SampleBackendProcess m_backend;
    TemporaryDatabase m_data;
    QTemporaryDir m_downloads;
};

namespace {

constexpr auto kPartnerToken = "demo-session-200";

// Without a product code the field is still sent, as an empty text. A failed request marks the
// test as failed, but only this helper returns early.
void partnerPanelControl(const QByteArray &action, const QByteArray &productCode = {})
{
    const SampleBackendControl::Fields fields{{QStringLiteral("action"), QString::fromLatin1(action)},
                                              {QStringLiteral("product_code"), QString::fromLatin1(productCode)}};
    QVERIFY(SampleBackendControl::post(QStringLiteral("partner-panel"), fields));
}

// Each call fetches the list again and so replaces the controller's remote products; iterators
// into the old list do not survive it. No value comes back when no product has the code.
std::optional<QString> fetchedPrice(const QString &code)
{
    await(MyPriceListController::instance().fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    for (const PartnerProductRemoteModel &p : MyPriceListController::instance().remoteProducts) {
        if (p.partcode == code)
            return p.price;
    }
    return std::nullopt;
}

} // namespace

void TestMyPriceListSampleBackend::initTestCase()
{
    m_data.open();
    QVERIFY(m_backend.start());
    // Checked before the path is used, since an invalid temporary directory has no usable one.
    QVERIFY(m_downloads.isValid());
    // Saved workbooks land in the temporary directory, which is removed along with the test
    // object.
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
}

void TestMyPriceListSampleBackend::cleanup()
{
    // The failure switch lives in the back-end process, which outlasts the single test, so it is
    // reset even after a test that stopped halfway.
    partnerPanelControl("heal");
    ControllerRegistry::clear();
}

void TestMyPriceListSampleBackend::listBelongsToTheTokensPartner_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("partnerId");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("refusal"); // "" when the list comes
    QTest::newRow("partner") << "demo-session-200"
                             << "2001"
                             << "AE"
                             << "";
    // A team member reads the list under the partner's id, and the country may be in lower case.
    QTest::newRow("partner's team member") << "demo-session-201"
                                           << "2001"
                                           << "ae"
                                           << "";
    // The token is the one from the first row, so only the partner id can cause the refusal.
    QTest::newRow("another partner's id") << "demo-session-200"
                                          << "2002"
                                          << "AE"
                                          << "This price list belongs to another partner";
    QTest::newRow("another country") << "demo-session-200"
                                     << "2001"
                                     << "IN"
                                     << "This country is not the partner's";
    // The session scope is opened with the same first argument as in the other rows, so it is the
    // token that leads to the refusal.
    QTest::newRow("internal staff") << "demo-session-300"
                                    << "1"
                                    << "AE"
                                    << "Only partners have a price list";
}

void TestMyPriceListSampleBackend::listBelongsToTheTokensPartner()
{
    QFETCH(QString, token);
    QFETCH(QString, partnerId);
    QFETCH(QString, country);
    QFETCH(QString, refusal);
    MyPriceListController &controller = MyPriceListController::instance();
    const SessionTestScope signedIn(SessionTestScope::signedIn(QStringLiteral("partner"), token));
    if (!refusal.isEmpty()) {
        // The refusal has to arrive as an AppUnknownException carrying the back-end's own words.
        const auto refused = as<AppUnknownException>(failureOf(controller.fetchProductsFromApi(country, partnerId)));
        QVERIFY(refused);
        QCOMPARE(refused->message(), refusal);
        // The controller is new in each row, so an empty list means that the refused fetch stored
        // nothing.
        QVERIFY(controller.remoteProducts.isEmpty());
        return;
    }
    await(controller.fetchProductsFromApi(country, partnerId));
    QCOMPARE(controller.remoteProducts.size(), 40);
    QCOMPARE(controller.remoteProducts.first().partcode, QStringLiteral("VS-2024P"));
    // The country comes back as it was sent: a request for "ae" gives products with "ae".
    QCOMPARE(controller.remoteProducts.first().country, std::optional<QString>(country));
    QSet<QString> modelIds;
    for (const PartnerProductRemoteModel &p : controller.remoteProducts)
        modelIds.insert(p.modelId);
    // Repeated ids would collapse in the set, so 40 means that every product has its own.
    QCOMPARE(modelIds.size(), 40);
}

void TestMyPriceListSampleBackend::updatesStickAndOneProductFails()
{
    MyPriceListController &controller = MyPriceListController::instance();
    const SessionTestScope signedIn(
        SessionTestScope::signedIn(QStringLiteral("partner"), QString::fromLatin1(kPartnerToken)));
    // Only this code is made to fail; the updates before and after it must go through.
    partnerPanelControl("fail", "VS-2048P");
    // A ok, B fails, C ok: only B's refusal, and only A's and C's prices change.
    const QStringList codes{"VS-2024P", "VS-2048P", "VS-P01"};
    QStringList outcomes;
    for (const QString &code : codes) {
        const MyPriceListProductFigureParamsModel params{QStringLiteral("2001"), code, QStringLiteral("777.5"),
                                                         QStringLiteral("AE")};
        // Each update is caught separately, so the refusal of the second does not keep the third
        // from being sent.
        const auto failure = as<AppUnknownException>(failureOf(controller.updateProductPriceData(params)));
        outcomes << (failure ? failure->message() : QStringLiteral("ok"));
    }
    QCOMPARE(outcomes, (QStringList{"ok", "The price of VS-2048P could not be updated", "ok"}));
    QCOMPARE(fetchedPrice(QStringLiteral("VS-2024P")), std::optional<QString>("777.5"));
    // 2100 is the price from before the refused update; 777.5 here would mean that the back-end
    // had stored it all the same.
    QCOMPARE(fetchedPrice(QStringLiteral("VS-2048P")), std::optional<QString>("2100"));

    // Stock goes the same way; a text that is no number is refused and changes nothing.
    const MyPriceListProductFigureParamsModel stock{QStringLiteral("2001"), QStringLiteral("VS-P01"),
                                                    QStringLiteral("55"), QStringLiteral("AE")};
    await(controller.updateProductStocksData(stock));
    const MyPriceListProductFigureParamsModel unreadable{QStringLiteral("2001"), QStringLiteral("VS-P01"),
                                                         QStringLiteral("many"), QStringLiteral("AE")};
    QVERIFY(as<AppUnknownException>(failureOf(controller.updateProductStocksData(unreadable))));
    // Fetched after both stock updates, so one look at the product covers the accepted figure and
    // the refused one.
    await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    const auto p01 =
        std::find_if(controller.remoteProducts.cbegin(), controller.remoteProducts.cend(),
                     [](const PartnerProductRemoteModel &p) { return p.partcode == QLatin1String("VS-P01"); });
    // Has to come before the iterator is used, as the end iterator must not be dereferenced.
    QVERIFY(p01 != controller.remoteProducts.cend());
    // Still 55, so the refused "many" neither replaced nor cleared the stock.
    QCOMPARE(p01->stock, std::optional<QString>("55"));
    // Another partner's list is out of reach.
    const MyPriceListProductFigureParamsModel foreign{QStringLiteral("2002"), QStringLiteral("VS-P01"),
                                                      QStringLiteral("1"), QStringLiteral("AE")};
    // The token belongs to partner 2001 and the product code is one of its own, so the refusal
    // rests on the partner id.
    QVERIFY(as<AppUnknownException>(failureOf(controller.updateProductPriceData(foreign))));
}

void TestMyPriceListSampleBackend::workbookOfTheRows()
{
    const SessionTestScope signedIn(
        SessionTestScope::signedIn(QStringLiteral("partner"), QString::fromLatin1(kPartnerToken)));
    MyPriceListDownloadFileParamsModel params;
    // Category, type, series and description stay unset, yet they must keep their columns;
    // otherwise price and stock would move to the left.
    MyPriceListProductParamsModel row;
    row.productCode = QStringLiteral("VS-2024P");
    row.productCountry = QStringLiteral("AE");
    row.productCurrency = QStringLiteral("usd");
    row.productPrice = QStringLiteral("1250.5");
    row.productStock = QStringLiteral("14");
    params.productList = {row};
    const MyPriceListDownloadedFileResponseRemoteModel file = await(MyPriceListController::instance().download(params));
    QVERIFY(file.fileName.startsWith(QStringLiteral("My_Price_List_")));
    // The reply holds the file as text. Saving it gives the path of the written file, or no value
    // if that did not work.
    const std::optional<QString> saved = FileOperations::saveServerFile(file.file, file.fileName);
    QVERIFY(saved);
    XlsxTestReader book;
    QVERIFY(book.open(*saved));
    // Comparing the whole list also shows that there is no second sheet.
    QCOMPARE(book.sheetNames(), QStringList{QStringLiteral("My Price List")});
    QCOMPARE(book.row(1).first(), QStringLiteral("Product Code"));
    // The header row is bold and stays in view when scrolling, so the data begins in row 2.
    QVERIFY(book.cell("A1").bold);
    QCOMPARE(book.frozenRows(), 1);
    QCOMPARE(book.cell("A2").text, QStringLiteral("VS-2024P"));
    // The price is sent as text but has to arrive as a number cell. H is the eighth column, after
    // code, country, currency, category, type, series and description, and the stock follows in I.
    QVERIFY(book.cell("H2").isNumber);
    QCOMPARE(book.cell("H2").text, QStringLiteral("1250.5"));
    QCOMPARE(book.cell("I2").text, QStringLiteral("14"));
}

// QTEST_MAIN creates the application object that fits the Qt modules linked in, so with QtGui or
// QtWidgets a platform plugin has to be available at run time.
QTEST_MAIN(TestMyPriceListSampleBackend)
#include "test_my_price_list_sample_backend.moc"
