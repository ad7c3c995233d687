// Catalog synchronisation end to end: the app's run and change poll against the sample back-end's
// generated catalog, on a real store and data folder in a temporary directory.
#include "core/controller_registry.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "controllers/app_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/subscription_ws_controller.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/repositories/local/catalog/favorite_products_local_repository.h"
#include "data/repositories/local/catalog/guide_local_store.h"
#include "data/repositories/local/catalog/product_filters_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "platform/http_client.h"

#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using TestSupport::await;

namespace {

// Passed to the app scope when it starts and then expected as the number of products in the store
// and in the controller.
constexpr int kCatalogSize = 40;

// A file of the data folder: what it holds and when it was last written.
struct FileState {
    // SHA-256 of the whole content, so two states differ in it when the bytes differ.
    QByteArray digest;
    // Catches a file written again with the same bytes, which the digest alone can't show.
    QDateTime modified;
    bool operator==(const FileState &) const = default;
};

using FileMap = QMap<QString, FileState>;

// Every file under "products" and "guides", by path relative to the data folder.
FileMap catalogFiles(const QDir &data)
{
    FileMap files;
    for (const QString &folder : {QStringLiteral("products"), QStringLiteral("guides")}) {
        // A folder that doesn't exist yields no entries, so a data folder that has just been
        // emptied gives an empty map rather than an error.
        QDirIterator it(data.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files.insert(data.relativeFilePath(path),
                         FileState{QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256),
                                   QFileInfo(path).lastModified()});
        }
    }
    return files;
}

// Picks the paths that belong to one product: those with the id as a whole folder name, and images
// named after it. For "vr-b101" both ".../cli/vr-b101/page" and ".../vr-b101.png" match, while
// ".../vr-b1012.png" doesn't, because the slash before the id and the slash or ".png" after it
// must both be there.
QStringList pathsOf(const QString &modelId, const FileMap &files)
{
    QStringList paths;
    for (const QString &path : files.keys()) {
        if (path.contains(QLatin1Char('/') + modelId + QLatin1Char('/'))
            || path.endsWith(QLatin1Char('/') + modelId + QStringLiteral(".png")))
            paths.append(path);
    }
    return paths;
}

// Reads the guides of one kind straight from the store and blocks until they are there, so the
// checks don't depend on what a controller holds in memory.
template<class G>
QList<G> storedGuides()
{
    GuideLocalStore<G> store;
    return await(store.all());
}

// Changes the catalog the running sample back-end serves.
QCoro::Task<QJsonObject> changeServerCatalog(QString action, QString modelId, QString kind = {})
{
    // Only the path is replaced: host and port come from the configured product list address, so
    // the change reaches the same server the app talks to.
    QUrl url(Env::value(QStringLiteral("PRODUCTS_LIST_API_URL")));
    url.setPath(QStringLiteral("/sample-control/catalog"));
    HttpRequest request(url.toString());
    request.form.add(QStringLiteral("action"), action);
    request.form.add(QStringLiteral("model_id"), modelId);
    request.form.add(QStringLiteral("kind"), kind);
    HttpClient client;
    const HttpReply reply = co_await client.post(request);
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    // A body that isn't a JSON object parses to an empty one, whose status is an empty string, so
    // it ends in the exception too. The status has to be the string "1"; a JSON number would read
    // as empty.
    if (answer.value(QStringLiteral("status")).toString() != QLatin1String("1"))
        throw std::runtime_error("the sample back-end refused the change");
    co_return answer.value(QStringLiteral("data")).toObject();
}

// One regular run with the default arguments, waited for to its end, so that the caller can check
// store and files right after it.
void runSync()
{
    await(SharedTask::wait(AppController::instance().loadAndSyncAppData()));
}

// The guide kinds the generated catalog gives a product, by its facet category.
bool expectsCli(const QString &category)
{
    return QStringList{"Switch", "Router", "Firewall"}.contains(category);
}
bool expectsGui(const QString &category)
{
    return QStringList{"Switch", "Router", "Firewall", "Wireless", "Camera", "Recorder"}.contains(category);
}
bool expectsDatasheet(const QString &category)
{
    // Written as an exclusion, unlike the two lists above: a category named in none of them, even
    // an empty one, expects a datasheet but no CLI or GUI guide. "Wireless" expects a GUI guide
    // and a datasheet, "Cabling" nothing.
    return !QStringList{"Cabling", "Accessory"}.contains(category);
}

} // namespace

// Both cases share one app scope and data folder, but each gets its own server process and an
// emptied store. They check the same data at three places: the controllers, the repositories and
// the files on disk.
class TestCatalogSyncSampleBackend final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstSyncFillsStoreAndFilesAndSurvivesRestartWithoutBackEnd();
    void eachServerChangeReachesStoreAndFilesOnce();

private:
    SampleBackendAppScope m_start;
    QDir m_data;
    QByteArray m_env;
    // Held by pointer so that a case can stop the server half way by resetting it; the reset in
    // cleanup() then finds nothing left to do.
    std::unique_ptr<SampleBackendProcess> m_backend;
};

// The data path is read only after the scope has started. If the start fails, QVERIFY leaves here
// and Qt Test doesn't run the cases.
void TestCatalogSyncSampleBackend::initTestCase()
{
    QVERIFY(m_start.start(kCatalogSize));
    m_data = QDir(m_start.dataPath());
}

void TestCatalogSyncSampleBackend::init()
{
    // A fresh back-end, store and data folder for every case.
    m_backend = std::make_unique<SampleBackendProcess>();
    QVERIFY(m_backend->start());
    AppDatabase::instance()->clearCollections(AppDatabase::collectionNames());
    for (const QString &folder : {QStringLiteral("products"), QStringLiteral("guides"), QStringLiteral("gallery")})
        QDir(m_data.filePath(folder)).removeRecursively();
    // The poll starts its runs the way the app does.
    SubscriptionWsController::Hooks hooks;
    // Each hook asks for the controller when it is called instead of capturing a reference,
    // because clearing the registry replaces the controllers and a captured one would dangle.
    hooks.isSyncing = [] { return AppController::instance().isSyncing(); };
    hooks.isFirstSyncDone = [] { return AppController::instance().isFirstSyncDone(); };
    hooks.startNewDataSync = [] { return SharedTask::wait(AppController::instance().loadAndSyncAppData(false, true)); };
    SubscriptionWsController::instance().setHooks(hooks);
}

// The order matters: a run still under way uses the controllers and the server, so it has to end
// before either goes. Its outcome is dropped here, since a failed run is no reason to fail the
// cleanup.
void TestCatalogSyncSampleBackend::cleanup()
{
    if (auto running = AppController::instance().syncFuture)
        TestSupport::failureOf(SharedTask::wait(running));
    ControllerRegistry::clear();
    m_backend.reset();
}

// Compares the result of one run across controllers, store and files, then repeats the main checks
// after a restart with the server stopped.
void TestCatalogSyncSampleBackend::firstSyncFillsStoreAndFilesAndSurvivesRestartWithoutBackEnd()
{
    runSync();

    auto &catalog = ProductsController::instance();
    const QList<ProductLocalModelV2> stored = await(ProductsLocalRepository().getAllProductsV2());
    QCOMPARE(stored.size(), kCatalogSize);
    QCOMPARE(catalog.products().size(), kCatalogSize);
    QCOMPARE(catalog.processedProductsCount(), kCatalogSize);
    // First and last entry pin the order of the held catalog. It isn't sorted by id: "vr-b101",
    // used in the other case, would come before "vs-m101".
    QCOMPARE(catalog.products().values().first().modelId, QStringLiteral("vs-m101"));
    QCOMPARE(catalog.products().values().last().filter->category, std::optional<QString>("Accessory"));

    // Counted from the product flags, which are themselves checked against the category, and
    // compared below with the number of guides in each store.
    int cli = 0;
    int gui = 0;
    int datasheets = 0;
    for (const auto &product : stored) {
        const QString category = product.filter->category.value_or(QString());
        QVERIFY2(product.savedImagePath, qPrintable(product.modelId));
        // Two different category fields are in play: the product's own one, in lower case, names
        // the image folder, while the one in its filter decides which guides are expected.
        QCOMPARE(QFileInfo(*product.savedImagePath).path(),
                 m_data.filePath(QStringLiteral("products/") + product.category->toLower()));
        // Decoding the image shows more than that the file exists: a cut-off header or an error
        // page saved as an image would give a null QImage.
        QVERIFY2(!QImage(*product.savedImagePath).isNull(), qPrintable(*product.savedImagePath));
        // The stamp has to lie ahead of the clock right after the run, so it can't be read as the
        // time of writing.
        QVERIFY(product.updatedAt && *product.updatedAt > QDateTime::currentDateTime());
        QCOMPARE(product.hasCLI, expectsCli(category));
        QCOMPARE(product.hasGUI, expectsGui(category));
        QCOMPARE(product.hasDatasheet, expectsDatasheet(category));
        cli += product.hasCLI;
        gui += product.hasGUI;
        datasheets += product.hasDatasheet;
        // Signed out: no prices or stock are kept.
        QVERIFY(!product.priceV2 && !product.uaeStock);
    }
    QCOMPARE(storedGuides<CLIGuideLocalModelV2>().size(), cli);
    QCOMPARE(storedGuides<GUIGuideLocalModelV2>().size(), gui);
    QCOMPARE(storedGuides<DatasheetLocalModelV2>().size(), datasheets);
    // The closing slash keeps the prefix test below from accepting a sibling folder whose name
    // merely begins with "guides".
    const QString guides = m_data.filePath(QStringLiteral("guides")) + QLatin1Char('/');
    for (const auto &guide : storedGuides<CLIGuideLocalModelV2>()) {
        QVERIFY(guide.sections.size() >= 3);
        for (const auto &section : guide.sections) {
            QVERIFY(section.localContentPath && section.localContentPath->startsWith(guides));
            QFile page(*section.localContentPath);
            QVERIFY(page.open(QIODevice::ReadOnly));
            // Ties each page to its guide: for the id "vr-b101" the text must contain "VR-B101",
            // so a page saved under the wrong guide is noticed.
            QVERIFY(page.readAll().contains(guide.guideId.toUpper().toUtf8()));
        }
    }
    // The one argument fills both places: the id "vs-m101" gives "datasheets/vs-m101/vs-m101.pdf".
    // The stored value is this relative path, not a place in the data folder.
    for (const auto &sheet : storedGuides<DatasheetLocalModelV2>())
        QCOMPARE(sheet.details.datasheetPdf,
                 std::optional<QString>(QStringLiteral("datasheets/%1/%1.pdf").arg(sheet.guideId)));

    // What the reply carries for the other holders: tree, facets, one price column signed out.
    const auto tree = SettingsController::instance().productSidebar();
    // Has to come before the tree is dereferenced; on failure QVERIFY returns from the case.
    QVERIFY(tree.has_value());
    QCOMPARE(tree->productTabs.size(), 10);
    QCOMPARE(tree->children.first().children.first().value, QStringLiteral("Switch___managed"));
    QCOMPARE(SettingsController::instance().productPricesFilterData().size(), 1);
    const auto facets = await(ProductFiltersLocalRepository().getFilters());
    QVERIFY(facets.has_value());
    QCOMPARE(facets->filtersList.size(), 10);

    // A restart without the back-end shows the stored catalog and keeps every file.
    const FileMap files = catalogFiles(m_data);
    // The server stops before the controllers are cleared, so whatever the new ones show can only
    // come from the store.
    m_backend.reset();
    ControllerRegistry::clear();
    // The first call creates a new controller, which gets its products without a run being started
    // here; the check is therefore repeated until they have arrived or the time is up.
    QTRY_COMPARE(ProductsController::instance().products().size(), kCatalogSize);
    // With no server the run must report a failure, and the lines below require that it took no
    // product, guide or file with it.
    QVERIFY(TestSupport::failureOf(SharedTask::wait(AppController::instance().loadAndSyncAppData())) != nullptr);
    QCOMPARE(ProductsController::instance().products().size(), kCatalogSize);
    QCOMPARE(await(ProductsLocalRepository().getAllProductsV2()).size(), kCatalogSize);
    QCOMPARE(storedGuides<CLIGuideLocalModelV2>().size(), cli);
    // Compares paths, digests and times, so even rewriting a file with the same bytes would fail
    // here.
    QCOMPARE(catalogFiles(m_data), files);
}

// Works in steps that build on each other: a first run and poll set the baseline, a regular run
// picks up one record, a poll picks up three changes at once, and a last poll finds nothing new.
void TestCatalogSyncSampleBackend::eachServerChangeReachesStoreAndFilesOnce()
{
    const QString changed = QStringLiteral("vs-m101");      // a switch whose record changes
    const QString guideChanged = QStringLiteral("vr-b101"); // a router whose CLI guide changes
    const QString removed = QStringLiteral("vr-e101");      // a router the server stops serving
    runSync();
    auto &catalog = ProductsController::instance();
    auto &poll = SubscriptionWsController::instance();
    QVERIFY(!await(poll.updateData())); // the first poll only learns the server's stamps

    // A regular run after a changed record: only that record changes, no file is written.
    const FileMap before = catalogFiles(m_data);
    await(changeServerCatalog(QStringLiteral("change-product"), changed));
    // Read after the server's change but before the next run, so it still holds the old records.
    const auto othersBefore = await(ProductsLocalRepository().getAllProductsV2());
    runSync();
    QVERIFY(catalog.products().value(changed)->onelineDescription->endsWith(QStringLiteral(", rev. B")));
    for (const auto &product : await(ProductsLocalRepository().getAllProductsV2())) {
        const bool isChanged = product.modelId == changed;
        // Records are paired by id, so the check doesn't depend on the order in which the store
        // returns them.
        const auto old = std::find_if(othersBefore.cbegin(), othersBefore.cend(),
                                      [&](const ProductLocalModelV2 &p) { return p.modelId == product.modelId; });
        QVERIFY(old != othersBefore.cend());
        // Works in both directions: the changed product must have a new description and every
        // other product must have kept its own.
        QCOMPARE(product.onelineDescription != old->onelineDescription, isChanged);
        // Holds for the changed product as well: a regular run takes over the new record but
        // leaves its stamp alone.
        QCOMPARE(product.updatedAt, old->updatedAt);
    }
    QCOMPARE(catalogFiles(m_data), before);

    // Server changes between two polls: a guide changed, a product added, one removed.
    TestSupport::await(catalog.favoriteProduct(removed));
    await(changeServerCatalog(QStringLiteral("change-guide"), guideChanged, QStringLiteral("cli")));
    // The id of the new product is taken from the server's answer; the one sent along is a
    // different, existing value as far as the later checks are concerned.
    const QString added = await(changeServerCatalog(QStringLiteral("add-product"), QStringLiteral("vw-i101")))
                              .value(QStringLiteral("model_id"))
                              .toString();
    await(changeServerCatalog(QStringLiteral("remove-product"), removed));
    const FileMap last = catalogFiles(m_data);
    const QStringList removedFiles = pathsOf(removed, last);
    // Keeps the loop over these files from passing on an empty list. A router should have its
    // image and at least three CLI pages, 1 + 3 = 4, which is just above the limit.
    QVERIFY(removedFiles.size() > 3);

    QVERIFY(await(poll.updateData()));
    // The run has to be over by the time the poll answers; otherwise the file map taken next could
    // show a half-finished state.
    QVERIFY(!AppController::instance().isSyncing());
    const FileMap now = catalogFiles(m_data);

    // The removed product went with its record, files and favourite.
    QVERIFY(!catalog.products().contains(removed));
    QVERIFY(!await(ProductsLocalRepository().getProductByIdV2(removed)).has_value());
    for (const QString &path : removedFiles)
        QVERIFY2(!now.contains(path), qPrintable(path));
    // Asked for separately because the file map lists files only, so an empty folder left behind
    // wouldn't show up in it.
    QVERIFY(!QFileInfo::exists(m_data.filePath(QStringLiteral("guides/guides/cli/") + removed)));
    QVERIFY(!catalog.favorites().contains(removed));
    // Repeated until it holds, as the stored favourite may go a little later than the one in
    // memory. An empty list is the right result because this case marked only one favourite.
    QTRY_VERIFY(await(FavoriteProductsLocalRepository().getAllFavoriteProducts()).isEmpty());
    // The added product came with its image and guides.
    const auto newcomer = await(ProductsLocalRepository().getProductByIdV2(added));
    QVERIFY(newcomer && newcomer->hasGUI && newcomer->hasDatasheet && newcomer->updatedAt);
    QVERIFY(!pathsOf(added, now).isEmpty());
    // The changed guide's pages were fetched again; nothing else was rewritten.
    const QStringList changedGuidePages = pathsOf(guideChanged, last).filter(QStringLiteral("/cli/"));
    // Makes sure there are pages to compare; with an empty list the loop below would demand that
    // no file had changed.
    QVERIFY(changedGuidePages.size() >= 3);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (pathsOf(added, now).contains(it.key()))
            continue;
        // A file that doesn't belong to the added product must have been there before the poll.
        QVERIFY2(last.contains(it.key()), qPrintable(it.key()));
        const FileState &old = last.value(it.key());
        // Content must differ for the CLI pages of the changed guide and for no other file.
        QCOMPARE(old.digest != it.value().digest, changedGuidePages.contains(it.key()));
        // Only the changed product was refreshed: its image is fetched again with its guide.
        if (old.modified != it.value().modified)
            QVERIFY2(it.key().contains(guideChanged), qPrintable(it.key()));
    }
    // The loop can't see files that vanished, so the count does. With 100 files before, 5 removed
    // and 6 added, 101 must remain.
    QCOMPARE(now.size(), last.size() - removedFiles.size() + pathsOf(added, now).size());
    const auto refreshed = await(GuideLocalStore<CLIGuideLocalModelV2>().byGuideId(guideChanged));
    // The first section's date must fall within the last ten minutes, which shows that the guide's
    // record was renewed along with its pages.
    QVERIFY(refreshed && refreshed->sections.first().updateDate > QDateTime::currentDateTime().addSecs(-600));
    QVERIFY(await(ProductsLocalRepository().getProductByIdV2(guideChanged))->hasCLI);

    // The same server state again starts nothing.
    QVERIFY(!await(poll.updateData()));
    // Equal times as well as digests: the idle poll may not even rewrite a file.
    QCOMPARE(catalogFiles(m_data), now);
}

QTEST_MAIN(TestCatalogSyncSampleBackend)
#include "test_catalog_sync_sample_backend.moc"
