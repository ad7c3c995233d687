/*
 * Runs the product catalog from fetch to published list against a loopback server that answers
 * from fixture files, then checks the controller's memory, the database and the data folder.
 * ProductsController is one shared instance that outlives a single test, so init() restores the
 * handlers, the endpoints, an empty store and the in-memory lists before each test run. A test can
 * then change m_list, m_fileStatus or a handler and call runSync() or single stages, or save
 * products straight into the store. The handlers read those members at request time, so a change
 * made between two runs shows in the second.
 */
#include "core/app_exception.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "controllers/catalog_product_converter.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/models/remote/catalog/product_remote_model.h"
#include "data/models/local/catalog/favorite_products.h"
#include "data/repositories/local/catalog/favorite_products_local_repository.h"
#include "data/repositories/local/catalog/guide_local_store.h"
#include "data/repositories/local/catalog/product_filters_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include "loopback_http_server.h"
#include "test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

// Depends on VTX_SOURCE_DIR being set in the environment. Without it the path starts at the file
// system root and fixture() finds nothing.
QString fixturesDir()
{
    return qEnvironmentVariable("VTX_SOURCE_DIR") + QStringLiteral("/tools/sample_backend/fixtures");
}

// A fixture that cannot be opened gives empty bytes. QJsonDocument::fromJson turns those into a
// null document, so a missing file shows up as an empty list or object in the reply, and not as an
// error here.
QByteArray fixture(const QString &key)
{
    QFile file(fixturesDir() + QLatin1Char('/') + key + QStringLiteral(".json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whatever is not an array is written as an object, so a null or a plain string comes out as {}.
// The datasheet handler therefore writes its null reply by hand.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Points the endpoints and the web server's base address at the server.
void useServer(const LoopbackHttpServer &server)
{
    // This has to come first: the loop below copies the current values, and they must already be
    // the ones that point at the server.
    TestSupport::useServerForAllEndpoints(server);
    QByteArray text;
    // The text lists all keys with their present values and swaps just the web base address. That
    // way the endpoints set above survive the reload, whether or not loading drops the old values.
    for (const QString &key : Env::keys()) {
        const QString value =
            key == QLatin1String("VTX_WEB_BASE_URL") ? server.url(QStringLiteral("/files")) : Env::value(key);
        text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    }
    Env::loadFromText(text);
}

// Reads the guides of one model type straight from the database, past the controller, so the
// counts in the tests show what was really stored.
template<class G>
QList<G> storedGuides()
{
    GuideLocalStore<G> store;
    return await(store.all());
}

// Lists the files of the whole tree with their paths. A folder that does not exist gives an empty
// list, which is why the restart test first checks that its list has entries.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// One whole regular run of the catalog stages.
void runSync(bool force = false)
{
    // The order matters: the fetch brings in the server's list, the cross-check removes products
    // that are no longer in it, processing downloads files, and the final load publishes what the
    // store now holds. The tests for a failed fetch call the later stages one by one, because they
    // need to look at the failure in between.
    auto &catalog = ProductsController::instance();
    await(catalog.fetchProductsFromApi(QString(), QString()));
    await(catalog.setupProducts(false, force));
    await(catalog.crossCheckProductsForDeletedItems());
    await(catalog.processProducts(force, false));
    await(catalog.loadProducts());
}

} // namespace

// Qt Test runs initTestCase() once and init() before each test function, and again before each row
// of a test with a _data slot. The rows therefore start from the same state and do not see each
// other's files or products.
class TestProductsController final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void restartWithoutBackEndKeepsStoredCatalog();
    void failedFetchDeletesNothing_data();
    void failedFetchDeletesNothing();
    void vanishedProductGoesWithItsFilesAndFavourite();
    void failedDownloadSkipsOnlyThatProduct();
    void serverPathsStayInsideDataFolder_data();
    void serverPathsStayInsideDataFolder();
    void signOutClearsPerUserData();
    void quickPublishAndSetupKeepCatalogOrder();
    void loadedCatalogFollowsDottedPriority();
    void editedProductsArePublishedInOrderAndStored();
    void favouriteWritesAreAwaitedAndTheirFailureReachesTheCaller();
    void staleImagesGoAlsoForCategoriesSentWithBlanks();

private:
    void serveFixtures();
    void installHandlers();

    QTemporaryDir m_root;
    // A subfolder of m_root and not m_root itself, so that a file written one level too high still
    // lands inside the temporary directory, where the path test can see it.
    QDir m_data;
    LoopbackHttpServer m_server;
    // The replies for the product list and the category menu. init() reloads both from the
    // fixtures, so a test may edit them freely.
    QJsonObject m_list;
    QJsonArray m_menu;
    // Forced HTTP status by file path, without the leading "/files/". While a path is in here its
    // download fails even though the fixture file exists.
    QHash<QString, int> m_fileStatus;
};

void TestProductsController::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(QDir(m_root.path()).mkdir(QStringLiteral("data")));
    m_data = QDir(m_root.filePath(QStringLiteral("data")));
    // The data folder and the database are set before the first use of the controller in init(),
    // which loads products from that store.
    LocalDataFolder::setExternalDirPath(m_data.path());
    AppDatabase::load(m_data.path());
    QVERIFY(m_server.listen() != 0);
    // The stages' pauses only space out the requests; what they store is the same without them.
    ProductsController::pauses() =
        CatalogPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
}

// The lambdas capture this and not copies of the JSON, so m_list and m_menu can be replaced later
// without installing the handlers again. Running this before each test also puts back the guide
// handler that the path test replaces.
void TestProductsController::installHandlers()
{
    m_server.handle(QStringLiteral("/api/products-category-menu"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(compact(m_menu)); });
    m_server.handle(QStringLiteral("/api/products-list"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(compact(m_list)); });
    m_server.handle(QStringLiteral("/api/cli-gui"), [](const LoopbackRequest &request) {
        const QJsonObject all = QJsonDocument::fromJson(fixture(QStringLiteral("CLI_GUI_API_URL"))).object();
        // The fixture is keyed first by part code and then by kind of guide. A product without
        // that guide yields an empty object, and the reply still has status "1": a missing guide
        // is a normal answer here and not an error.
        const QJsonObject guide = all.value(request.fields.value(QStringLiteral("using_part_code")))
                                      .toObject()
                                      .value(request.fields.value(QStringLiteral("doc_request")))
                                      .toObject();
        const QJsonObject reply{{QStringLiteral("status"), QStringLiteral("1")}, {QStringLiteral("message"), guide}};
        return LoopbackResponse::json(compact(reply));
    });
    m_server.handle(QStringLiteral("/api/datasheet"), [](const LoopbackRequest &request) {
        const QJsonValue sheet = QJsonDocument::fromJson(fixture(QStringLiteral("DATASHEET_API_URL")))
                                     .object()
                                     .value(request.fields.value(QStringLiteral("series")));
        // A series without a datasheet is answered with a bare JSON null, which is valid JSON but
        // not an object.
        return sheet.isObject() ? LoopbackResponse::json(compact(sheet)) : LoopbackResponse::json("null");
    });
    m_server.setFallback([this](const LoopbackRequest &request) {
        const QString relative = request.path.mid(QStringLiteral("/files/").size());
        // Looked up before the file is opened, so a forced status wins over an existing fixture.
        // For "/files/media/a.png" the key is "media/a.png".
        if (m_fileStatus.contains(relative))
            return LoopbackResponse::text("unavailable", m_fileStatus.value(relative));
        QFile file(fixturesDir() + QStringLiteral("/files/") + relative);
        // The prefix is tested here because mid() above cuts a fixed number of characters from
        // whatever path arrives. A path outside "/files/" must end as 404 and not as a shortened
        // file name.
        if (!request.path.startsWith(QLatin1String("/files/")) || !file.open(QIODevice::ReadOnly))
            return LoopbackResponse::text("Not Found", 404);
        return LoopbackResponse{200, file.readAll(), "application/octet-stream"};
    });
}

void TestProductsController::init()
{
    // A few products of each kind keep the runs short; two tests use the whole list.
    m_list = QJsonDocument::fromJson(fixture(QStringLiteral("PRODUCTS_LIST_API_URL"))).object();
    const QStringList kept{"vs-m24g", "vs-m8p", "vr-e1000", "vr-e2000", "vr-b300", "vw-i6"};
    QJsonArray few;
    // toArray() returns a copy, so the short list is built separately and then put back into
    // m_list. The six ids kept here are where the counts of 6 in the tests come from.
    for (const QJsonValue &product : m_list.value(QStringLiteral("product_list")).toArray()) {
        if (kept.contains(product.toObject().value(QStringLiteral("model_id")).toString()))
            few.append(product);
    }
    m_list.insert(QStringLiteral("product_list"), few);
    m_menu = QJsonDocument::fromJson(fixture(QStringLiteral("PRODUCTS_CATEGORY_MENU"))).array();
    m_fileStatus.clear();
    installHandlers();
    serveFixtures();
    // The database and the downloaded files are cleared together. If one were left, a product
    // could point at a missing file, or a file from an earlier test could satisfy an existence
    // check.
    AppDatabase::instance()->clearCollections(AppDatabase::collectionNames());
    for (const QString &folder : {QStringLiteral("products"), QStringLiteral("guides")})
        QDir(m_data.filePath(folder)).removeRecursively();
    auto &catalog = ProductsController::instance();
    // Reloading from the emptied store also empties the shared controller's products and
    // favourites, which would otherwise still hold those of the previous test.
    await(catalog.loadProducts());
    await(catalog.getAllFavoriteProducts());
}

void TestProductsController::serveFixtures()
{
    useServer(m_server);
}

// Syncs once, cuts off the server and repeats the later stages. Memory, store and disk must then
// be the same as after the good run.
void TestProductsController::restartWithoutBackEndKeepsStoredCatalog()
{
    runSync();
    const QStringList filesBefore =
        filesUnder(m_data.path() + QStringLiteral("/products")) + filesUnder(m_data.path() + QStringLiteral("/guides"));
    QVERIFY(!filesBefore.isEmpty());

    // The back-end is gone: the run fails at the fetch and every later stage keeps what is stored.
    QByteArray text;
    // Redirects the endpoints that lead to the loopback server to a port where nobody listens, so
    // requests are refused at once. Keys with other values are copied as they are.
    for (const QString &key : Env::keys()) {
        QString value = Env::value(key);
        if (value.startsWith(QLatin1String("http://127.0.0.1")))
            value = QStringLiteral("http://127.0.0.1:%1/none").arg(LoopbackHttpServer::unusedPort());
        text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    }
    Env::loadFromText(text);
    auto &catalog = ProductsController::instance();
    const auto failure = TestSupport::failureOf(catalog.fetchProductsFromApi(QString(), QString()));
    // Checked before the rethrow below, because std::rethrow_exception must not be given a null
    // pointer.
    QVERIFY(failure != nullptr);
    QVERIFY_THROWS_EXCEPTION(AppException, std::rethrow_exception(failure));
    // The cross-check runs although the fetch failed. If it took the missing answer for an empty
    // product list, it would delete the whole catalog.
    await(catalog.crossCheckProductsForDeletedItems());
    await(catalog.processProducts(false, false));

    await(catalog.loadProducts());
    QCOMPARE(catalog.products().size(), 6);
    ProductsLocalRepository repository;
    QCOMPARE(await(repository.getAllProductsV2()).size(), 6);
    QCOMPARE(filesUnder(m_data.path() + QStringLiteral("/products"))
                 + filesUnder(m_data.path() + QStringLiteral("/guides")),
             filesBefore);
}

// Three of the four rows answer with status 200, so the status alone cannot tell a good reply from
// a bad one. The last row has a well-formed list with one unusable product, and that too must fail
// the fetch as a whole.
void TestProductsController::failedFetchDeletesNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Database is down"})");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>maintenance</html>");
    QTest::newRow("no product list") << 200 << QByteArray(R"({"status":"1","filter_values":{"category_param":{}}})");
    QTest::newRow("product without model id")
        << 200 << QByteArray(R"({"product_list":[{"partcode":"X"}],"filter_values":{"category_param":{}}})");
}

// Fills the store and adds a favourite, then lets the product list fail in the ways the rows
// describe. Products, datasheets and the favourite must survive the stages that normally delete.
void TestProductsController::failedFetchDeletesNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    runSync();
    auto &catalog = ProductsController::instance();
    await(catalog.favoriteProduct(QStringLiteral("vr-b300")));

    LoopbackHttpServer broken;
    QVERIFY(broken.listen() != 0);
    // The menu still answers properly, so the failure can only come from the product list. The
    // status and body are captured by value, which keeps the handler independent of the test's
    // locals.
    broken.handle(QStringLiteral("/api/products-category-menu"),
                  [this](const LoopbackRequest &) { return LoopbackResponse::json(compact(m_menu)); });
    broken.handle(QStringLiteral("/api/products-list"),
                  [status, body](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    // The endpoints now point at a server that ends with this function. The next init() sends them
    // back to m_server.
    useServer(broken);

    QVERIFY(TestSupport::failureOf(catalog.fetchProductsFromApi(QString(), QString())) != nullptr);
    await(catalog.crossCheckProductsForDeletedItems());
    await(catalog.processProducts(false, false));
    await(catalog.loadProducts());

    ProductsLocalRepository repository;
    QCOMPARE(await(repository.getAllProductsV2()).size(), 6);
    QCOMPARE(storedGuides<DatasheetLocalModelV2>().size(), 6);
    FavoriteProductsLocalRepository favorites;
    QTRY_COMPARE(await(favorites.getAllFavoriteProducts()).size(), 1);
    QVERIFY(catalog.favorites().contains(QStringLiteral("vr-b300")));
}

void TestProductsController::vanishedProductGoesWithItsFilesAndFavourite()
{
    runSync();
    auto &catalog = ProductsController::instance();
    await(catalog.favoriteProduct(QStringLiteral("vr-b300")));
    // The second favourite belongs to a product that stays. The final count of 1 shows that the
    // clean-up removed the one favourite and not the whole list.
    await(catalog.favoriteProduct(QStringLiteral("vs-m8p")));
    const auto gone = await(ProductsLocalRepository().getProductByIdV2(QStringLiteral("vr-b300")));
    QVERIFY(gone && gone->savedImagePath);
    // The path is noted while the product is still stored. After the second run there is no record
    // left to read it from.
    const QString image = *gone->savedImagePath;
    const QString guideFolder = m_data.filePath(QStringLiteral("guides/guides/cli/vr-b300"));
    QVERIFY(QFileInfo(guideFolder).isDir());
    // A file of ours in the guides tree that is no section of that guide stays.
    const QString stranger = m_data.filePath(QStringLiteral("guides/guides/cli/notes.txt"));
    QFile(stranger).open(QIODevice::WriteOnly);

    QJsonArray products = m_list.value(QStringLiteral("product_list")).toArray();
    // Stopping right after the removal matters, since removeAt() shifts the later entries down by
    // one. The array is a copy, so it has to be put back into m_list afterwards.
    for (qsizetype i = 0; i < products.size(); ++i) {
        if (products.at(i).toObject().value(QStringLiteral("model_id")) == QStringLiteral("vr-b300")) {
            products.removeAt(i);
            break;
        }
    }
    m_list.insert(QStringLiteral("product_list"), products);
    runSync();

    QCOMPARE(catalog.products().size(), 5);
    QVERIFY(!catalog.products().contains(QStringLiteral("vr-b300")));
    QVERIFY(!await(ProductsLocalRepository().getProductByIdV2(QStringLiteral("vr-b300"))).has_value());
    QVERIFY(!QFileInfo::exists(image));
    QVERIFY(!QFileInfo::exists(guideFolder));
    QVERIFY(QFileInfo::exists(stranger));
    // Five products remain, but not every one has both kinds of guide: 4 CLI guides, 3 GUI guides
    // and 5 datasheets, one per product.
    QCOMPARE(storedGuides<CLIGuideLocalModelV2>().size(), 4);
    QCOMPARE(storedGuides<GUIGuideLocalModelV2>().size(), 3);
    QCOMPARE(storedGuides<DatasheetLocalModelV2>().size(), 5);
    QVERIFY(!catalog.favorites().contains(QStringLiteral("vr-b300")));
    QTRY_COMPARE(await(FavoriteProductsLocalRepository().getAllFavoriteProducts()).size(), 1);
}

void TestProductsController::failedDownloadSkipsOnlyThatProduct()
{
    // One image answers 500 while the rest of the run goes normally. The product is still stored
    // with its details and its intended image path; just the file and updatedAt are missing.
    m_fileStatus.insert(QStringLiteral("media/products/routers/vr-e1000.png"), 500);
    runSync();
    ProductsLocalRepository repository;
    const auto failed = await(repository.getProductByIdV2(QStringLiteral("vr-e1000")));
    QVERIFY(failed.has_value());
    // Not refreshed: due again at the next run, and no partial file.
    QVERIFY(!failed->updatedAt.has_value());
    QVERIFY(!QFileInfo::exists(*failed->savedImagePath));
    const auto next = await(repository.getProductByIdV2(QStringLiteral("vr-e2000")));
    QVERIFY(next->updatedAt.has_value());
    QVERIFY(QFileInfo::exists(*next->savedImagePath));
    // The failed product is counted as well: 6 means that the run reached the end of the list, not
    // that 6 downloads worked.
    QCOMPARE(ProductsController::instance().processedProductsCount(), 6);

    // A later run fetches what the failed one could not.
    m_fileStatus.clear();
    // This run is not forced, so the failed product is picked up again because it was left without
    // updatedAt.
    runSync();
    QVERIFY(QFileInfo::exists(*failed->savedImagePath));
    QVERIFY(await(repository.getProductByIdV2(QStringLiteral("vr-e1000")))->updatedAt.has_value());
}

// Each row bends one path and keeps the others harmless. Joined unchanged under data/products,
// "../../outside" would end up beside the data folder, while "a/../../b" would end up in data/b,
// inside the data folder but outside products. The section "/guides/../../../outside.html", joined
// under data/guides, would also climb out beside the data folder.
void TestProductsController::serverPathsStayInsideDataFolder_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("sectionPath");
    QTest::newRow("category climbs out") << "../../outside"
                                         << "/media/x.png"
                                         << "/guides/ok/a.html";
    QTest::newRow("category with separators") << "a/../../b"
                                              << "/media/x.png"
                                              << "/guides/ok/a.html";
    QTest::newRow("image file is dot-dot") << "Switches"
                                           << "/media/.."
                                           << "/guides/ok/a.html";
    QTest::newRow("section climbs out") << "Switches"
                                        << "/media/x.png"
                                        << "/guides/../../../outside.html";
    QTest::newRow("section with drive") << "Switches"
                                        << "/media/x.png"
                                        << "/guides/C:/outside.html";
}

// Serves a single product with the row's paths and runs a full sync. Two outcomes are accepted for
// the image: it is kept at a path under products, or the product is stored with no image at all.
void TestProductsController::serverPathsStayInsideDataFolder()
{
    QFETCH(QString, category);
    QFETCH(QString, image);
    QFETCH(QString, sectionPath);
    QJsonObject product = m_list.value(QStringLiteral("product_list")).toArray().first().toObject();
    product.insert(QStringLiteral("category"), category);
    product.insert(QStringLiteral("image"), image);
    m_list.insert(QStringLiteral("product_list"), QJsonArray{product});
    const QString modelId = product.value(QStringLiteral("model_id")).toString();
    // Replaces the normal guide handler for this row. Only the CLI request gets the section with
    // the bent path; the GUI request gets an empty message.
    m_server.handle(QStringLiteral("/api/cli-gui"), [sectionPath, modelId](const LoopbackRequest &request) {
        QJsonObject section{{"sectionname", "Escape"}, {"sequence", "1"}, {"section_filepath", sectionPath}};
        const QJsonObject message{{"document_details", QJsonObject{{"model_id", modelId}}},
                                  {"document_section_data", QJsonArray{section}}};
        const bool cli = request.fields.value(QStringLiteral("doc_request")) == QLatin1String("cli");
        return LoopbackResponse::json(
            compact(QJsonObject{{"status", "1"}, {"message", cli ? message : QJsonObject()}}));
    });
    QDir parent(m_data.path());
    parent.cdUp();
    // Taken before the run, so that a new file or folder next to the data folder shows up as a
    // difference.
    const QStringList outsideBefore = parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    runSync();

    QCOMPARE(parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore);
    // Both sides are made canonical, because the temporary directory may itself be reached through
    // a symbolic link. The added slash stops a sibling folder whose name merely begins the same
    // way from passing.
    for (const QString &file : filesUnder(m_data.path()))
        QVERIFY2(QFileInfo(file).canonicalFilePath().startsWith(QFileInfo(m_data.path()).canonicalFilePath() + '/'),
                 qPrintable(file));
    const auto stored = await(ProductsLocalRepository().getProductByIdV2(modelId));
    QVERIFY(stored.has_value());
    if (stored->savedImagePath)
        QVERIFY(QFileInfo(*stored->savedImagePath)
                    .absoluteFilePath()
                    .startsWith(m_data.path() + QStringLiteral("/products/")));
    else
        QVERIFY(stored->webImageUrl.isEmpty());
}

void TestProductsController::signOutClearsPerUserData()
{
    runSync();
    auto &catalog = ProductsController::instance();
    // Makes sure there is something to clear. With no open orders from the start, the checks after
    // the sign-out would prove nothing.
    QVERIFY(!catalog.openOrders().isEmpty());
    await(catalog.signOutCleanup());

    QVERIFY(catalog.openOrders().isEmpty());
    QVERIFY(await(ProductsLocalRepository().getOpenOrders()).isEmpty());
    // The products themselves stay, in memory and in the store, and lose just their prices, stock
    // figures and carton quantities. Both copies are checked, since clearing one would let the old
    // figures come back from the other.
    for (const auto &product : catalog.products().values()) {
        QVERIFY(!product.priceV2.has_value());
        QVERIFY(!product.uaeStock.has_value());
    }
    for (const auto &product : await(ProductsLocalRepository().getAllProductsV2())) {
        QVERIFY(!product.priceV2.has_value());
        QVERIFY(!product.chinaStock.has_value());
        QVERIFY(!product.cartonQty.has_value());
        QCOMPARE(product.partcode.isEmpty(), false);
    }
}

void TestProductsController::quickPublishAndSetupKeepCatalogOrder()
{
    // The server sends the products in reverse; the catalog keeps the facet priority order.
    m_list = QJsonDocument::fromJson(fixture(QStringLiteral("PRODUCTS_LIST_API_URL"))).object();
    QJsonArray products = m_list.value(QStringLiteral("product_list")).toArray();
    QJsonArray reversed;
    for (qsizetype i = products.size() - 1; i >= 0; --i)
        reversed.append(products.at(i));
    m_list.insert(QStringLiteral("product_list"), reversed);
    auto &catalog = ProductsController::instance();
    // The fetch already publishes the products, before setupProducts() has run. The order is
    // checked after both steps, so the list must not jump between the first and the second
    // publication.
    await(catalog.fetchProductsFromApi(QString(), QString()));
    QCOMPARE(catalog.products().values().first().modelId, QStringLiteral("vs-m24g"));
    await(catalog.setupProducts());
    QCOMPARE(catalog.products().values().first().modelId, QStringLiteral("vs-m24g"));
    QCOMPARE(catalog.products().size(), 20);
}

// Priorities are compared part by part as numbers: "2.9" comes before "2.10" because 9 is less
// than 10, and "1" comes before "1.5". Compared as plain text, "10" would come before "2.9" and
// "9" would be last.
void TestProductsController::loadedCatalogFollowsDottedPriority()
{
    // Stored out of order; a product without a priority ranks as "0" and comes first.
    const QList<std::optional<QString>> priorities{QStringLiteral("10"),  QStringLiteral("9"),   QStringLiteral("2.10"),
                                                   QStringLiteral("2.9"), QStringLiteral("1.5"), QStringLiteral("1"),
                                                   std::nullopt};
    QList<ProductLocalModelV2> stored;
    for (const auto &priority : priorities) {
        ProductLocalModelV2 product;
        // The priority doubles as the model id, so the list of keys checked below shows the sort
        // order directly.
        product.modelId = priority.value_or(QStringLiteral("none"));
        product.partcode = product.modelId;
        if (priority) {
            ProductFilterLocalModel filter;
            filter.priority = priority;
            product.filter = filter;
        }
        stored.append(product);
    }
    // A product with a blank model id stays out of the catalog.
    ProductLocalModelV2 blank;
    blank.modelId = QStringLiteral("  ");
    blank.partcode = QStringLiteral("BLANK");
    stored.insert(2, blank);
    await(ProductsLocalRepository().saveProductsV2(stored));
    auto &catalog = ProductsController::instance();
    await(catalog.loadProducts());
    QCOMPARE(catalog.products().keys(), (QStringList{"none", "1", "1.5", "2.9", "2.10", "9", "10"}));
    // Every product reads back as stored, with its store id.
    for (const ProductLocalModelV2 &read : await(ProductsLocalRepository().getAllProductsV2())) {
        // The blank product was saved to the store but is not published, so there is no catalog
        // entry to compare it with.
        if (read.modelId != blank.modelId)
            QCOMPARE(catalog.products().value(read.modelId), std::optional<ProductLocalModelV2>(read));
    }
}

void TestProductsController::editedProductsArePublishedInOrderAndStored()
{
    const auto product = [](const QString &modelId, const std::optional<QString> &priority) {
        ProductLocalModelV2 p;
        p.modelId = modelId;
        p.partcode = modelId.toUpper();
        if (priority) {
            ProductFilterLocalModel filter;
            filter.priority = priority;
            p.filter = filter;
        }
        return p;
    };
    QList<ProductLocalModelV2> stored;
    // size() is read before the append, so "a" gets 1.1, "b" gets 1.2 and so on up to "e" with
    // 1.5.
    for (const char *id : {"a", "b", "c", "d", "e"})
        stored.append(product(id, QStringLiteral("1.") + QString::number(int(stored.size()) + 1)));
    await(ProductsLocalRepository().saveProductsV2(stored));
    auto &catalog = ProductsController::instance();
    await(catalog.loadProducts());
    QCOMPARE(catalog.products().keys(), (QStringList{"a", "b", "c", "d", "e"}));

    // One edit moves its product last, one keeps its place with a new figure, one product is
    // new and one has no priority: the catalog order of the whole list as it now stands.
    QList<ProductLocalModelV2> edited{
        catalog.products().value(QStringLiteral("b")).value(), catalog.products().value(QStringLiteral("d")).value(),
        product(QStringLiteral("n"), QStringLiteral("1.35")), product(QStringLiteral("z"), std::nullopt)};
    // By parts, 1.10 comes after 1.5 and 1.35 after 1.10, while "z" without a priority counts as
    // 0. That gives z, a, c, d, e, b, n. Read as decimals, 1.10 would tie with 1.1 and "n" would
    // fall between "c" and "d".
    edited[0].filter->priority = QStringLiteral("1.10");
    edited[0].uaeStock = QStringLiteral("\"41\"");
    edited[1].chinaStock = QStringLiteral("9");
    await(catalog.updateProductsData(edited));
    QCOMPARE(catalog.products().keys(), (QStringList{"z", "a", "c", "d", "e", "b", "n"}));

    // Every product reads back from the catalog and from the store as it was edited, stamped.
    QHash<QString, ProductLocalModelV2> inStore;
    for (const ProductLocalModelV2 &read : await(ProductsLocalRepository().getAllProductsV2()))
        inStore.insert(read.modelId, read);
    // The five products from the start plus the new "n" and "z". The map is keyed by model id, so
    // this counts different ids and not rows.
    QCOMPARE(inStore.size(), 7);
    for (ProductLocalModelV2 expected : edited) {
        const ProductLocalModelV2 shown = catalog.products().value(expected.modelId).value();
        QVERIFY(shown.serverUpdatedAt.has_value());
        // The time of the stamp is not known beforehand, so it is taken over from the catalog. The
        // store's copy must then carry the same time.
        expected.serverUpdatedAt = shown.serverUpdatedAt;
        QCOMPARE(shown, expected);
        ProductLocalModelV2 kept = inStore.value(expected.modelId);
        // A new product gets its id when it is saved, while the edited value passed in does not
        // have it yet. The id is checked for being set and then evened out, so that the comparison
        // covers the remaining fields.
        QVERIFY(kept.id != 0);
        kept.id = expected.id;
        QCOMPARE(kept, expected);
    }
    QCOMPARE(inStore.value(QStringLiteral("a")).partcode, QStringLiteral("A"));
}

void TestProductsController::favouriteWritesAreAwaitedAndTheirFailureReachesTheCaller()
{
    auto &catalog = ProductsController::instance();
    FavoriteProductsLocalRepository favourites;
    await(catalog.favoriteProduct(QStringLiteral("vs-m24g")));
    // Read once, without the retries of QTRY_COMPARE, because a write still under way when the
    // call ends must make this fail.
    QCOMPARE(await(favourites.getAllFavoriteProducts()).size(), 1); // stored once the call ends
    await(catalog.unFavoriteProduct(QStringLiteral("vs-m24g")));
    QVERIFY(await(favourites.getAllFavoriteProducts()).isEmpty());

    await(catalog.favoriteProduct(QStringLiteral("vs-m8p")));
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("FavoriteProducts"), true));
    const std::exception_ptr favouring = TestSupport::failureOf(catalog.favoriteProduct(QStringLiteral("vs-m24g")));
    const std::exception_ptr unfavouring = TestSupport::failureOf(catalog.unFavoriteProduct(QStringLiteral("vs-m8p")));
    // Writes are allowed again before the results are checked. QVERIFY leaves the function on
    // failure, and a store left blocked would break the tests that follow.
    QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("FavoriteProducts"), false));
    QVERIFY(favouring);
    QVERIFY(unfavouring);
    const QList<FavoriteProducts> stored = await(favourites.getAllFavoriteProducts());
    // Neither failed call changed the store: vs-m24g was not added and vs-m8p was not removed.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().modelId, QStringLiteral("vs-m8p"));
}

void TestProductsController::staleImagesGoAlsoForCategoriesSentWithBlanks()
{
    // Every product's category comes with blanks around it; its images still live in the
    // trimmed, lower-cased folder, and that folder is the one cleaned.
    QJsonArray products = m_list.value(QStringLiteral("product_list")).toArray();
    const QString category = products.at(0).toObject().value(QStringLiteral("category")).toString().trimmed();
    for (qsizetype i = 0; i < products.size(); ++i) {
        QJsonObject product = products.at(i).toObject();
        product.insert(QStringLiteral("category"),
                       QStringLiteral("  %1 ").arg(product.value(QStringLiteral("category")).toString()));
        // Both levels are copies: the changed object goes back into the array here, and the array
        // goes back into m_list after the loop.
        products[i] = product;
    }
    m_list.insert(QStringLiteral("product_list"), products);
    const QString folder = m_data.filePath(QStringLiteral("products/") + category.toLower());
    // init() removed the products folder, so the category folder has to be made before a file can
    // be put into it.
    QVERIFY(QDir().mkpath(folder));
    QFile stale(folder + QStringLiteral("/stale-image.png"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    // Written out first: bytes still buffered would reach the file at close and make it new again.
    QVERIFY(stale.flush());
    QVERIFY(stale.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    stale.close();
    // Confirms that the file system accepted the older time. If it had not, the file would look
    // new and the test would fail for the wrong reason.
    QVERIFY(QFileInfo(stale.fileName()).lastModified() < QDateTime::currentDateTime().addDays(-2));
    runSync();
    // Polls for a while, so the deletion may also finish shortly after the run has returned.
    QTRY_VERIFY(!QFileInfo::exists(stale.fileName()));
}

// The test class is defined in a .cpp file, so the code that moc generates for it has to be
// included below. Without that include its meta-object is missing and the program does not link.
QTEST_MAIN(TestProductsController)
#include "test_products_controller.moc"
