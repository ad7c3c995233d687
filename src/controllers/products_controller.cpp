#include "products_controller.h"

#include <QPointer>

#include "core/app_workers.h"
#include "core/failure_report.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "core/first_frame_gate.h"
#include "core/shared_task.h"
#include "core/local_data_folder.h"
#include "core/detached_task.h"
#include "core/request_failure.h"
#include "catalog_product_converter.h"
#include "controllers/catalog/catalog_setup_pipeline.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/product_process_entry.h"
#include "data/models/entities/product_process_queue.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/cli_guide_local_model_v2.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/models/local/catalog/gui_guide_local_model_v2.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/models/remote/catalog/product_sidebar_tile_data_remote_model.h"
#include "data/models/remote/catalog/products_list_remote_model.h"
#include "data/models/remote/catalog/vtx_guide_remote_model.h"
#include "data/repositories/local/catalog/catalog_local_path.h"
#include "data/repositories/local/catalog/catalog_path_resolver.h"
#include "data/repositories/local/catalog/favorite_products_local_repository.h"
#include "data/repositories/local/catalog/guide_local_store.h"
#include "data/store/object_store.h"
#include "data/repositories/local/catalog/partner_products_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/repositories/remote/catalog/products_remote_repository.h"
#include "data/repositories/remote/catalog/vtx_guides_remote_repository.h"
#include "data/models/remote/reply_reader.h"
#include "functions/product_priority_order.h"

#include <QPointer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <QCoroFuture>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <numeric>

using namespace std::chrono_literals;

struct ProductsController::State {
    ProductsRemoteRepository remote;
    VTXGuidesRemoteRepository guides;
    QList<ProductRemoteModel> prodsRemoteData;
    QList<ProductRemoteModel> authProdsRemoteData;
    ProductProcessQueue syncQueue;
    // The last regular fetch succeeded; the cross-check compares against nothing else.
    bool fetchSucceeded = false;
    bool signOutStepRegistered = false;
    bool initiallyLoaded = false;
    // The read of the stored catalog under way, if any (loadProducts).
    std::shared_ptr<SharedTask> productsRead;
};

namespace {

QString dataFolder()
{
    return LocalDataFolder::externalDirPath();
}
QString webBaseUrl()
{
    return Env::value(QStringLiteral("VTX_WEB_BASE_URL"));
}

bool blankModelId(const ProductLocalModelV2 &product)
{
    return product.modelId.trimmed().isEmpty();
}

// A download or request failure of one work item: reported to the log, the stage goes on.
bool isItemFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &) {
        return true;
    } catch (const ReplyFormatError &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Deletes the file when it lies inside the data folder.
void removeDataFile(const QString &path)
{
    const QFileInfo info(path);
    const auto inside = CatalogLocalPath::inside(
        dataFolder(), QDir(dataFolder()).relativeFilePath(info.absoluteFilePath()).split(QLatin1Char('/')));
    if (inside && QFileInfo(*inside).isFile())
        QFile::remove(*inside);
}

// Removes the empty folders from `folder` upwards, strictly below the data folder's "guides".
void removeEmptyGuideFolders(const QString &folder)
{
    const QString guides = QDir::cleanPath(QDir(dataFolder()).filePath(QStringLiteral("guides")));
    QString current = QDir::cleanPath(folder);
    while (current.startsWith(guides + QLatin1Char('/'))) {
        QDir dir(current);
        if (!dir.exists() || !dir.isEmpty())
            return;
        if (!dir.rmdir(current))
            return;
        current = QFileInfo(current).path();
    }
}

template<class G>
void deleteGuideFiles(const G &guide)
{
    for (const auto &section : guide.sections) {
        if (!section.localContentPath)
            continue;
        removeDataFile(*section.localContentPath);
        removeEmptyGuideFolders(QFileInfo(*section.localContentPath).path());
    }
}

template<class G>
QCoro::Task<void> deleteGuide(const G &guide, bool keepFiles)
{
    if (!keepFiles)
        deleteGuideFiles(guide);
    GuideLocalStore<G> store;
    co_await store.remove(guide.id);
}

// Deletes the stored guide of record type G of that product, when one is stored. A switch
// guide keeps its files while another product of its series stays (`seriesPresent`).
template<class G>
QCoro::Task<void> deleteProductGuide(QString modelId, bool seriesPresent)
{
    GuideLocalStore<G> store;
    const std::optional<G> guide = co_await store.byGuideId(modelId);
    if (!guide)
        co_return;
    const bool keepFiles = guide->details.category.value_or(QString()) == QLatin1String("Switch") && seriesPresent;
    co_await deleteGuide(*guide, keepFiles);
}

// Deletes image files older than 48 hours from each category folder, then the folders left empty.
void removeStaleImages(const QString &folder, const QStringList &categories)
{
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-172800);
    for (const QString &name : categories) {
        const auto path = CatalogLocalPath::inside(folder, {QStringLiteral("products"), name});
        if (!path || !QFileInfo(*path).isDir())
            continue;
        QDir dir(*path);
        for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (entry.lastModified() < limit)
                QFile::remove(entry.absoluteFilePath());
        }
        if (dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
            dir.rmdir(*path);
    }
}

struct GuideKindResult {
    bool flag = false;
    bool stored = false;
};

template<class G>
void fillDetails(G &record, const VTXGuideRemoteModel &reply)
{
    auto &d = record.details;
    d.modelId = reply.details.modelId;
    if constexpr (requires { d.datasheetTitle; }) {
        d.datasheetTitle = reply.details.guideTitle;
        d.datasheetLink = reply.details.guideLink;
        d.datasheetPdf = reply.details.guidePdf;
    } else {
        d.guideTitle = reply.details.guideTitle;
        d.guideLink = reply.details.guideLink;
        d.guidePdf = reply.details.guidePdf;
    }
    if (!reply.sections.isEmpty()) {
        const auto &first = reply.sections.first();
        d.series = first.series;
        d.category = first.mainCategory;
        d.filter = first.filter;
    }
}

template<class S>
S sectionRecord(const VTXGuideSectionDataRemoteModel &section, const QString &localPath)
{
    S record;
    record.sectionname = section.sectionName;
    record.subContent = section.subcontent;
    record.content = section.content;
    if constexpr (requires { record.contentPdf; })
        record.contentPdf = section.contentPdf;
    record.updateDate = section.updateDate;
    record.uploadDate = section.uploadDate;
    record.sequence = section.sequence;
    record.contentHtmlPath = section.contentHtmlPath;
    record.localContentPath = localPath;
    return record;
}

} // namespace

ProductsController::ProductsController() : m_state(std::make_unique<State>()) {}
ProductsController::~ProductsController() = default;

CatalogPauses &ProductsController::pauses()
{
    static CatalogPauses values;
    return values;
}

void ProductsController::onInit()
{
    Controller::onInit();
    if (!m_state->signOutStepRegistered) {
        m_state->signOutStepRegistered = true;
        AuthController::instance().addSignOutStep([this]() -> QCoro::Task<void> { return signOutCleanup(); });
    }
    launchDetached(initialLoad(), QStringLiteral("ProductsController"), QStringLiteral("initial load"));
}

QCoro::Task<void> ProductsController::initialLoad()
{
    // The catalog is read on the store's worker thread; the controller may be gone by its end.
    QPointer<ProductsController> self(this);
    try {
        // The main window paints its first frame before the catalog takes the UI thread.
        co_await FirstFrameGate::instance().opened();
        if (!self)
            co_return;
        co_await loadProducts();
        if (!self)
            co_return;
        co_await getAllFavoriteProducts();
        if (!self)
            co_return;
        co_await loadOpenOrders();
        if (self)
            m_state->initiallyLoaded = true;
    } catch (...) {
        if (self)
            m_state->initiallyLoaded = true;
        reportUnexpectedError(std::current_exception(), QStringLiteral("ProductsController"), QStringLiteral("onInit"));
    }
}

bool ProductsController::isInitiallyLoaded() const
{
    return m_state->initiallyLoaded;
}

// --- Catalog -------------------------------------------------------------------------------------

namespace {

// The catalog of the list, in catalog order when asked: run in a worker, as sorting and encoding
// ten thousand products would hold the window for several frames.
ProductsCatalogMap catalogOfList(QList<ProductLocalModelV2> list, bool sort)
{
    // Positions are sorted and each record encoded in its turn, with no sorted copy of the list:
    // ten thousand decoded records are large, and a copy that size stays with the heap after it
    // is freed.
    QList<qsizetype> order;
    if (sort) {
        order = ProductPriorityOrder::catalogOrder(list);
    } else {
        order.resize(list.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
    }
    ProductsCatalogMap catalog;
    for (const qsizetype position : std::as_const(order))
        catalog.insert(list.at(position));
    return catalog;
}

// The catalog's products decoded in a worker: all ten thousand take the UI thread too long.
QFuture<QList<ProductLocalModelV2>> catalogDecodedInWorker(const ProductsCatalogValues &values)
{
    return AppWorkers::run([values] { return values.toList(); });
}

} // namespace

QCoro::Task<void> ProductsController::publish(QList<ProductLocalModelV2> list, bool sort)
{
    QPointer<ProductsController> self(this);
    QFuture<ProductsCatalogMap> making = AppWorkers::run(catalogOfList, std::move(list), sort);
    ProductsCatalogMap catalog = co_await making;
    if (self)
        m_products = std::move(catalog);
}

namespace {

// The catalog in catalog order (without blank model ids when asked): only the model id and the
// filter's priority of each product are read, and the catalog keeps its bytes.
ProductsCatalogMap catalogInPriorityOrder(const ProductsCatalogMap &catalog, bool withoutBlankModelIds)
{
    const QList<int> modelIdField{ProductLocalModelV2::storeSchema().propertyId(u"modelId")};
    const QList<int> priorityField{ProductFilterLocalModel::storeSchema().propertyId(u"priority")};
    QList<qsizetype> order;
    order.reserve(catalog.size());
    QStringList priorities(catalog.size());
    for (qsizetype i = 0; i < catalog.size(); ++i) {
        if (withoutBlankModelIds && blankModelId(catalog.valueOnly(i, modelIdField)))
            continue;
        order.append(i);
        const std::optional<ProductFilterLocalModel> filter = catalog.filterOnly(i, priorityField);
        priorities[i] = filter && filter->priority ? *filter->priority : QStringLiteral("0");
    }
    std::stable_sort(order.begin(), order.end(), [&priorities](qsizetype a, qsizetype b) {
        return ProductPriorityOrder::comparePriorities(priorities.at(a), priorities.at(b)) < 0;
    });
    return catalog.reordered(order);
}

// The stored catalog without blank model ids, in catalog order.
ProductsCatalogMap storedCatalogInOrder(const ProductsCatalogMap &stored)
{
    return catalogInPriorityOrder(stored, true);
}

// A catalog with edited products in it, put in catalog order, and the edited products' encoding
// taken from it for the store.
struct EditedCatalog {
    ProductsCatalogMap catalog;
    EncodedBatch edited;
    // What encoding the edited products threw, rethrown on the caller's thread.
    std::exception_ptr failure;
};

} // namespace

QCoro::Task<void> ProductsController::loadProducts()
{
    QPointer<ProductsController> self(this);
    // One read at a time, each after the one before it has published: reads side by side (the
    // start-up's and a synchronisation's) would each hold a whole catalog at once, and the older
    // one finishing last would put back what it read before the newer one.
    while (m_state->productsRead && !m_state->productsRead->isFinished()) {
        try {
            co_await SharedTask::wait(m_state->productsRead);
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    const std::shared_ptr<SharedTask> read = SharedTask::pending();
    m_state->productsRead = read;
    const auto finishRead = qScopeGuard([read] { read->finish(); });
    ProductsLocalRepository repository;
    ProductsCatalogMap stored = co_await repository.getStoredCatalog();
    if (!self)
        co_return;
    // Handed back through a holder rather than the future, whose copy would outlive this read
    // (see StoreWorker::onWorker): a reload equal to the catalog shown is dropped at once.
    const auto ordered = std::make_shared<ProductsCatalogMap>();
    QFuture<void> ordering =
        AppWorkers::run([ordered, stored = std::move(stored)] { *ordered = storedCatalogInOrder(stored); });
    co_await ordering;
    if (self)
        m_products = std::move(*ordered);
}

QCoro::Task<void> ProductsController::saveProductLocalModelV2(ProductLocalModelV2 product)
{
    ProductsLocalRepository repository;
    co_await repository.saveProductLocalModelV2(product);
}

QCoro::Task<void> ProductsController::storeProducts(QList<ProductLocalModelV2> list, EncodedBatch encoded,
                                                    std::optional<QDateTime> serverUpdatedAt,
                                                    std::optional<ProductsCatalogMap> listSource)
{
    ProductsLocalRepository repository;
    // Stamped only when the list itself is stored: the encoded bytes carry the stamp already.
    const auto stamped = [&list, &serverUpdatedAt]() -> QList<ProductLocalModelV2> & {
        if (serverUpdatedAt) {
            for (auto &product : list)
                product.serverUpdatedAt = *serverUpdatedAt;
            serverUpdatedAt.reset();
        }
        return list;
    };
    bool storedAtOnce = true;
    try {
        // Bytes the catalog has already encoded are stored as they are, when the store's layout
        // is the catalog's: encoding the products a second time took most of a store.
        bool stored = false;
        if (!encoded.objects.isEmpty())
            stored = co_await repository.saveEncodedProductsV2(std::move(encoded));
        if (!stored) {
            if (listSource) {
                list = co_await catalogDecodedInWorker(listSource->values());
                listSource.reset();
            }
            co_await repository.saveProductsV2(stamped());
        }
    } catch (...) {
        storedAtOnce = false;
        qWarning() << "Storing the catalog at once failed; storing product by product";
    }
    if (storedAtOnce)
        co_return;
    if (listSource)
        list = co_await catalogDecodedInWorker(listSource->values());
    for (const auto &product : std::as_const(stamped())) {
        bool stored = true;
        try {
            co_await repository.saveProductLocalModelV2(product);
        } catch (...) {
            stored = false;
        }
        if (!stored) {
            co_await repository.deleteProductV2(product.modelId);
            co_await repository.saveProductLocalModelV2(product);
        }
    }
}

QCoro::Task<void> ProductsController::saveAllProductsToLocalDb()
{
    // The catalog's own bytes go to the store as they are: only each product's keys are read,
    // where every record was decoded and then encoded again.
    const ProductsCatalogMap catalog = m_products.value();
    QFuture<EncodedBatch> keying = AppWorkers::run([catalog] { return catalog.encodedAll(); });
    EncodedBatch encoded = co_await keying;
    QList<ProductLocalModelV2> decodedOnlyWhenNeeded;
    co_await storeProducts(std::move(decodedOnlyWhenNeeded), std::move(encoded), std::nullopt, catalog);
}

QCoro::Task<void> ProductsController::clearAllProducts()
{
    ProductsLocalRepository repository;
    co_await repository.clearAll();
}

QCoro::Task<void> ProductsController::updateProductsData(QList<ProductLocalModelV2> editedProducts)
{
    ProductsCatalogMap map = m_products.value();
    // In UTC: a local time is looked up in the time-zone data again each time it is encoded.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QPointer<ProductsController> self(this);
    // Encoded on every core and ordered by the priorities alone, without decoding and encoding the
    // whole catalog again; the edited products are stamped as they are encoded, not copied.
    const auto made = std::make_shared<EditedCatalog>();
    QFuture<void> making = AppWorkers::run([made, map = std::move(map), edited = editedProducts, now]() mutable {
        try {
            map.insertAll(edited, now);
            made->catalog = catalogInPriorityOrder(map, false);
            made->edited = made->catalog.encodedOf(edited);
        } catch (...) {
            made->failure = std::current_exception();
        }
    });
    co_await making;
    if (made->failure)
        std::rethrow_exception(made->failure);
    if (!self)
        co_return;
    m_products = std::move(made->catalog);
    co_await storeProducts(std::move(editedProducts), std::move(made->edited), now);
}

namespace {

struct StrippedCatalog {
    ProductsCatalogMap catalog;
    QList<ProductLocalModelV2> products;
};

StrippedCatalog strippedOfSignedInData(QList<ProductLocalModelV2> m_products)
{
    for (auto &product : m_products)
        product.reset();
    StrippedCatalog stripped{ProductsCatalogMap(m_products), m_products};
    return stripped;
}

QFuture<StrippedCatalog> strippedInWorker(const ProductsCatalogValues &values)
{
    return AppWorkers::run([values] { return strippedOfSignedInData(values.toList()); });
}

} // namespace

void ProductsController::logout()
{
    // The products were chosen with the previous user's prices and stock.
    m_selectedProductsForEdit = QList<ProductLocalModelV2>();
}

QCoro::Task<void> ProductsController::reset()
{
    // The products are stripped in a worker; the UI thread only swaps the new catalog in. Should
    // the catalog change meanwhile, that one is stripped (here, at once) instead.
    QPointer<ProductsController> self(this);
    ProductsCatalogMap before = m_products.value();
    QFuture<StrippedCatalog> stripping = strippedInWorker(before.values());
    StrippedCatalog stripped = co_await stripping;
    if (!self)
        co_return;
    ProductsCatalogMap previous = m_products.value();
    if (!(previous == before))
        stripped = strippedOfSignedInData(previous.values());
    before = {};
    // Published, so no screen keeps showing the previous user's prices and stock.
    m_products = std::move(stripped.catalog);
    // The previous user's catalog is freed in the worker too: ten thousand records take a while.
    const QFuture<void> freed = AppWorkers::run([released = std::move(previous)]() mutable { released = {}; });
    Q_UNUSED(freed)
    // One batch, encoded and written on the store's worker thread: product by product, a large
    // catalog held the window for most of a second.
    ProductsLocalRepository repository;
    co_await repository.saveProductsV2(std::move(stripped.products));
}

QCoro::Task<void> ProductsController::signOutCleanup()
{
    // Each step runs whatever the others do; the first failure goes to the caller at the end.
    QPointer<ProductsController> self(this);
    const auto resetAll = [this] { return reset(); };
    const std::exception_ptr resetFailure = co_await RequestFailure::of(resetAll);
    if (!self)
        co_return;
    m_openOrders.clear();
    m_state->authProdsRemoteData.clear();
    const auto deleteOrders = [this] { return deleteOpenOrders(); };
    const std::exception_ptr openOrdersFailure = co_await RequestFailure::of(deleteOrders);
    PartnerProductsLocalRepository partnerProducts;
    const auto clearPartnerProducts = [&partnerProducts] { return partnerProducts.clearAll(); };
    const std::exception_ptr partnerProductsFailure = co_await RequestFailure::of(clearPartnerProducts);
    for (const std::exception_ptr &failure : {resetFailure, openOrdersFailure, partnerProductsFailure}) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

// --- Open orders -----------------------------------------------------------------------------------

QCoro::Task<void> ProductsController::loadOpenOrders()
{
    QPointer<ProductsController> self(this);
    ProductsLocalRepository repository;
    QList<OpenOrderLocalModel> stored = co_await repository.getOpenOrders();
    if (!self)
        co_return;
    m_openOrders = std::move(stored);
}

QCoro::Task<void> ProductsController::updateOpenOrders(QList<OpenOrderRemoteModel> entries)
{
    QList<OpenOrderLocalModel> lines;
    for (const auto &entry : entries) {
        OpenOrderLocalModel line;
        line.partcode = entry.partcode;
        line.modelId = entry.modelId;
        line.dubai = entry.dubai;
        line.china = entry.china;
        line.india = entry.india;
        lines.append(line);
    }
    m_openOrders = lines;
    ProductsLocalRepository repository;
    co_await repository.saveOpenOrders(lines);
}

QCoro::Task<void> ProductsController::deleteOpenOrders()
{
    ProductsLocalRepository repository;
    co_await repository.deleteOpenOrders();
}

// --- Favourites ------------------------------------------------------------------------------------

QCoro::Task<void> ProductsController::getAllFavoriteProducts()
{
    QPointer<ProductsController> self(this);
    FavoriteProductsLocalRepository repository;
    const QList<FavoriteProducts> stored = co_await repository.getAllFavoriteProducts();
    if (!self)
        co_return;
    QMap<QString, FavoriteProducts> map;
    for (const auto &favorite : stored)
        map.insert(favorite.modelId, favorite);
    // Favourites are pruned only after a complete synchronisation (pruneFavorites): a catalog
    // that failed to load must not cost the user their favourites.
    m_favorites = map;
}

QCoro::Task<void> ProductsController::favoriteProduct(QString modelId)
{
    FavoriteProducts favorite;
    favorite.modelId = modelId;
    QMap<QString, FavoriteProducts> map = m_favorites.value();
    map.insert(modelId, favorite);
    m_favorites = map;
    FavoriteProductsLocalRepository repository;
    co_await repository.favoriteProduct(favorite);
}

QCoro::Task<void> ProductsController::unFavoriteProduct(QString modelId)
{
    QMap<QString, FavoriteProducts> map = m_favorites.value();
    map.remove(modelId);
    m_favorites = map;
    FavoriteProductsLocalRepository repository;
    co_await repository.unFavoriteProduct(modelId);
}

QCoro::Task<void> ProductsController::pruneFavorites()
{
    const QStringList catalog = m_products.value().keys();
    if (catalog.isEmpty())
        co_return;
    QPointer<ProductsController> self(this);
    FavoriteProductsLocalRepository repository;
    const QStringList pruned = co_await repository.pruneFavoritesMissingFrom(catalog);
    if (!self || pruned.isEmpty())
        co_return;
    QMap<QString, FavoriteProducts> map = m_favorites.value();
    for (const QString &modelId : pruned)
        map.remove(modelId);
    m_favorites = map;
}

// --- Catalog position --------------------------------------------------------------------------------

void ProductsController::updateSideBarEnumInfo(std::optional<QString> value, std::optional<QString> route,
                                               std::optional<ProductSidebarTileDataEntity> tile)
{
    if (value)
        m_selectedSideBarValue = value;
    if (tile)
        m_selectedSideBarTile = tile;
    if (route)
        m_selectedSideBarRoute = route;
}

// --- Stores, for the change poll ----------------------------------------------------------------------

QCoro::Task<std::optional<ProductLocalModelV2>> ProductsController::getProductByModelIdV2(QString modelId)
{
    ProductsLocalRepository repository;
    std::optional<ProductLocalModelV2> product = co_await repository.getProductByIdV2(modelId);
    co_return product;
}

template<class G>
QCoro::Task<QList<G>> ProductsController::storedGuides()
{
    GuideLocalStore<G> store;
    QList<G> all = co_await store.all();
    co_return all;
}

template<class G>
QCoro::Task<void> ProductsController::deleteStoredGuide(qint64 id)
{
    GuideLocalStore<G> store;
    co_await store.remove(id);
}

template QCoro::Task<QList<CLIGuideLocalModelV2>> ProductsController::storedGuides<CLIGuideLocalModelV2>();
template QCoro::Task<QList<GUIGuideLocalModelV2>> ProductsController::storedGuides<GUIGuideLocalModelV2>();
template QCoro::Task<QList<DatasheetLocalModelV2>> ProductsController::storedGuides<DatasheetLocalModelV2>();
template QCoro::Task<void> ProductsController::deleteStoredGuide<CLIGuideLocalModelV2>(qint64);
template QCoro::Task<void> ProductsController::deleteStoredGuide<GUIGuideLocalModelV2>(qint64);
template QCoro::Task<void> ProductsController::deleteStoredGuide<DatasheetLocalModelV2>(qint64);

// --- Fetch -------------------------------------------------------------------------------------------

namespace {

struct GuidePresence {
    QSet<QString> datasheets;
    QSet<QString> cliGuides;
    QSet<QString> guiGuides;
};

// The model ids of every stored guide of one kind; a failed read passes on.
template<class G>
QCoro::Task<QSet<QString>> guideIdsOf()
{
    GuideLocalStore<G> store;
    const QList<G> all = co_await store.all();
    QSet<QString> ids;
    for (const auto &guide : all)
        ids.insert(guide.guideId);
    co_return ids;
}

// The same for the quick publish, where a failed read counts as no guide.
template<class G>
QCoro::Task<QSet<QString>> storedGuideIds()
{
    QSet<QString> ids;
    try {
        ids = co_await guideIdsOf<G>();
    } catch (...) {
        qWarning() << "Reading the stored guides failed; the catalog shows them as missing";
    }
    co_return ids;
}

// Converts in a worker; stops at the first product that cannot be converted and gives the ones
// before it.
QList<ProductLocalModelV2> convertQuickly(const QList<ProductRemoteModel> &m_products,
                                          const QList<CatalogProductConverter::GuideFlags> &flags,
                                          const QString &folder, const QString &base)
{
    CatalogProductConverter::ConvertedProducts converted =
        CatalogProductConverter::toLocalModels(m_products, flags, folder, base);
    if (!converted.error.empty())
        qWarning() << "A fetched product could not be shown:" << converted.error.c_str();
    CatalogProductConverter::sortByPriority(converted.records);
    return std::move(converted.records);
}

QList<ProductPriceV2ColumnFilterDataEntity> priceColumns(const QList<ProductRemoteModel> &list)
{
    QList<ProductPriceV2ColumnFilterDataEntity> columns;
    for (const auto &product : list) {
        if (!product.priceV2)
            continue;
        for (const auto &level : product.priceV2->levelPrice) {
            const auto column = ProductPriceV2ColumnFilterDataEntity::of(level.country, level.iso2, level.prices);
            if (!columns.contains(column))
                columns.append(column);
        }
    }
    return columns;
}

} // namespace

QCoro::Task<void> ProductsController::fetchProductsFromApi(QString partnerId, QString role, bool authUpdate)
{
    if (authUpdate) {
        m_state->authProdsRemoteData.clear();
    } else {
        m_state->prodsRemoteData.clear();
        m_state->syncQueue.clear();
        m_state->fetchSucceeded = false;
        m_processedProductsCount = 0;
        m_totalProductsCount = 0;
    }

    // Either controller may go while a request or a write is pending (tests clear the controllers).
    QPointer<ProductsController> self(this);
    QPointer<SettingsController> settings(&SettingsController::instance());
    const auto gone = [&self, &settings] { return !self || !settings; };
    const QList<ProductSidebarTileDataRemoteModel> menu = co_await m_state->remote.getDynamicProductMenu();
    if (gone())
        co_return;
    const ProductSidebarEntity tree = ProductSidebarEntity::fromMenu(menu);
    co_await settings->setProductSidebarData(tree);
    if (gone())
        co_return;

    ProductsListRemoteModel reply = co_await m_state->remote.fetchProductsList(partnerId, role);
    QFuture<QList<ProductPriceV2ColumnFilterDataEntity>> collecting = AppWorkers::run(priceColumns, reply.products);
    const QList<ProductPriceV2ColumnFilterDataEntity> columns = co_await collecting;
    if (gone())
        co_return;
    co_await settings->setProductPricesFilterData(columns);
    if (gone())
        co_return;
    if (reply.openOrders) {
        co_await updateOpenOrders(*reply.openOrders);
        if (gone())
            co_return;
    }
    if (reply.hasRates)
        settings->setExchangeRates(reply.aedRate, reply.rmbRate, reply.inrRate);
    const ProductFiltersLocalModel facets = ProductFiltersLocalModel::fromRemote(reply.facetsFor(tree.categoryFilters));
    co_await FiltersManagerController::instance().updateFilters(facets.filtersList);
    co_await QCoro::sleepFor(pauses().afterProductList);
    if (!self)
        co_return;

    if (authUpdate) {
        m_state->authProdsRemoteData = reply.products;
    } else {
        m_totalProductsCount = int(reply.products.size());
        m_state->prodsRemoteData = reply.products;
        m_state->fetchSucceeded = true;
    }

    // Quick publish: the fetched catalog shows at once, before it is set up.
    GuidePresence presence;
    presence.datasheets = co_await storedGuideIds<DatasheetLocalModelV2>();
    presence.cliGuides = co_await storedGuideIds<CLIGuideLocalModelV2>();
    presence.guiGuides = co_await storedGuideIds<GUIGuideLocalModelV2>();
    QList<CatalogProductConverter::GuideFlags> flags;
    flags.reserve(reply.products.size());
    for (const auto &product : reply.products) {
        CatalogProductConverter::GuideFlags productFlags;
        productFlags.hasDatasheet = presence.datasheets.contains(product.modelId);
        productFlags.hasCLI = presence.cliGuides.contains(product.modelId);
        productFlags.hasGUI = presence.guiGuides.contains(product.modelId);
        flags.append(productFlags);
    }
    QFuture<ProductsCatalogMap> converting = AppWorkers::run(
        [](const QList<ProductRemoteModel> &list, const QList<CatalogProductConverter::GuideFlags> &guideFlags,
           const QString &folder,
           const QString &base) { return ProductsCatalogMap(convertQuickly(list, guideFlags, folder, base)); },
        reply.products, flags, dataFolder(), webBaseUrl());
    ProductsCatalogMap shown = co_await converting;
    if (self)
        m_products = std::move(shown);
}

// --- Set-up ------------------------------------------------------------------------------------------

namespace {

void warnSetupStoredAgain()
{
    qWarning() << "Storing the set-up catalog at once failed; storing it again";
}

} // namespace

QCoro::Task<void> ProductsController::setupProducts(bool authUpdate, bool force)
{
    QPointer<ProductsController> self(this);
    const QDateTime now = QDateTime::currentDateTime();
    const QList<ProductRemoteModel> source = authUpdate ? m_state->authProdsRemoteData : m_state->prodsRemoteData;
    CatalogSetupPipeline::Input input;
    input.shown = m_products.value();

    // One read of the store for the whole list (not one query per product), of only what the
    // set-up reads of a stored product.
    ProductsLocalRepository repository;
    // (Named first: g++ 12 cannot keep a braced list alive across a co_await.)
    QStringList read;
    read << QStringLiteral("modelId") << QStringLiteral("updatedAt") << QStringLiteral("hasCLI")
         << QStringLiteral("hasGUI") << QStringLiteral("hasDatasheet") << QStringLiteral("savedImagePath");
    const QList<ProductLocalModelV2> storedList = co_await repository.getAllProductsOnlyV2(read);
    if (!self)
        co_return;
    QHash<QString, ProductLocalModelV2> storedById;
    storedById.reserve(storedList.size());
    for (const auto &product : storedList)
        storedById.insert(product.modelId, product);
    std::optional<GuidePresence> presence;
    input.setups.reserve(source.size());
    for (const auto &remote : source) {
        const auto found = storedById.constFind(remote.modelId);
        const ProductLocalModelV2 *stored = found != storedById.cend() ? &*found : nullptr;
        CatalogSetupPipeline::ProductSetup setup;
        setup.due = !stored || !stored->updatedAt || now.msecsTo(*stored->updatedAt) <= 0;
        if (stored) {
            setup.flags.hasCLI = stored->hasCLI;
            setup.flags.hasGUI = stored->hasGUI;
            setup.flags.hasDatasheet = stored->hasDatasheet;
            input.replaced.insert(remote.modelId);
        }
        if (force || (setup.due && !authUpdate)) {
            if (!presence) {
                GuidePresence guides;
                guides.datasheets = co_await guideIdsOf<DatasheetLocalModelV2>();
                if (!self)
                    co_return;
                guides.cliGuides = co_await guideIdsOf<CLIGuideLocalModelV2>();
                if (!self)
                    co_return;
                guides.guiGuides = co_await guideIdsOf<GUIGuideLocalModelV2>();
                if (!self)
                    co_return;
                presence = guides;
            }
            setup.flags.hasDatasheet = presence->datasheets.contains(remote.modelId);
            setup.flags.hasCLI = presence->cliGuides.contains(remote.modelId);
            setup.flags.hasGUI = presence->guiGuides.contains(remote.modelId);
        }
        if (authUpdate) {
            setup.keepsStoredImage = true;
            setup.storedImagePath = stored ? stored->savedImagePath : std::nullopt;
            setup.updatedAt = stored ? stored->updatedAt : std::nullopt;
        } else if (stored && !force && !setup.due) {
            // A product that is not due keeps its next refresh time: it is not refreshed now.
            setup.updatedAt = stored->updatedAt;
        }
        input.setups.append(std::move(setup));
    }
    input.products = source;
    input.queues = !authUpdate;
    input.stripsSignedInData = !AuthController::instance().isLoggedIn();
    input.dataFolder = dataFolder();
    input.webBaseUrl = webBaseUrl();
    // The local time of now as a fixed offset from UTC: the same instant and reading, without the
    // time-zone look-up that encoding a local time makes for every record.
    input.builtAt = now.toOffsetFromUtc(now.offsetFromUtc());

    CatalogSetupPipeline::Outcome outcome = co_await CatalogSetupPipeline::run(repository.store(), std::move(input));
    if (!self)
        co_return;
    if (!authUpdate)
        m_state->syncQueue = std::move(outcome.queue);
    m_products = outcome.catalog;
    if (outcome.stored)
        co_return;
    if (outcome.storeFailure)
        warnSetupStoredAgain();
    co_await saveAllProductsToLocalDb();
}

// --- Cross-check ---------------------------------------------------------------------------------------

QCoro::Task<void> ProductsController::crossCheckProductsForDeletedItems()
{
    // A failed or empty fetch says nothing about what the server serves: nothing is deleted.
    if (!m_state->fetchSucceeded || m_state->prodsRemoteData.isEmpty())
        co_return;
    QPointer<ProductsController> self(this);
    ProductsLocalRepository repository;
    QList<ProductLocalModelV2> snapshot = co_await repository.getAllProductsV2();
    if (!self)
        co_return;
    QSet<QString> served;
    for (const auto &remote : m_state->prodsRemoteData)
        served.insert(remote.modelId);

    const auto isSwitch = [](const ProductLocalModelV2 &p) {
        return p.filter && p.filter->category.value_or(QString()) == QLatin1String("Switch");
    };
    QSet<QString> vanished;
    for (const auto &product : snapshot) {
        if (served.contains(product.modelId))
            continue;
        vanished.insert(product.modelId);
        const QString key = isSwitch(product) ? product.filter->series.value_or(QString()) : product.partcode;
        bool seriesPresent = false;
        for (const auto &other : snapshot) {
            if (isSwitch(other) && other.filter->series && !key.isEmpty()
                && other.filter->series->compare(key, Qt::CaseInsensitive) == 0) {
                seriesPresent = true;
                break;
            }
        }
        if (product.hasDatasheet)
            co_await deleteProductGuide<DatasheetLocalModelV2>(product.modelId, seriesPresent);
        if (product.hasCLI)
            co_await deleteProductGuide<CLIGuideLocalModelV2>(product.modelId, seriesPresent);
        if (product.hasGUI)
            co_await deleteProductGuide<GUIGuideLocalModelV2>(product.modelId, seriesPresent);
        if (product.savedImagePath)
            removeDataFile(*product.savedImagePath);
        co_await repository.deleteProductV2(product.modelId);
        if (!self)
            co_return;
        if (m_favorites.value().contains(product.modelId))
            co_await unFavoriteProduct(product.modelId);
    }
    if (!self || vanished.isEmpty())
        co_return;
    snapshot.removeIf([&](const ProductLocalModelV2 &p) { return vanished.contains(p.modelId) || blankModelId(p); });
    co_await publish(snapshot, true);
}

// --- Images and guides -----------------------------------------------------------------------------------

template<class G>
QCoro::Task<bool> ProductsController::refreshGuideKind(const QString &kind, const ProductProcessEntry &item, bool flag)
{
    QPointer<ProductsController> self(this);
    std::optional<VTXGuideRemoteModel> reply;
    try {
        if (kind == QLatin1String("datasheet"))
            reply = co_await m_state->guides.getDatasheet(item.modelId);
        else
            reply = co_await m_state->guides.getCliGuiGuide(kind, item.modelId);
    } catch (...) {
        if (self) {
            m_progressLabel = QString();
            m_progressValue = -1.0;
        }
        throw;
    }
    GuideLocalStore<G> store;
    const std::optional<G> stored = co_await store.byGuideId(item.modelId);
    if (!self || !reply)
        co_return false;

    G record;
    record.guideId = item.modelId;
    fillDetails(record, *reply);
    QList<VTXGuideSectionDataRemoteModel> sections = reply->sections;
    sections.removeIf([](const VTXGuideSectionDataRemoteModel &s) {
        return !s.sequence || *s.sequence == QLatin1String("0") || !s.contentHtmlPath;
    });
    if (sections.isEmpty())
        co_return flag;

    using Section = typename decltype(record.sections)::value_type;
    const QString category = item.category;
    for (const auto &section : sections) {
        const auto localPath = CatalogLocalPath::guideSectionPath(dataFolder(), *section.contentHtmlPath);
        if (!localPath) {
            if (!section.contentHtmlPath->trimmed().isEmpty())
                qWarning() << "A guide section of" << item.modelId << "points outside the guides folder; skipped";
            continue;
        }
        if (stored) {
            for (const auto &old : stored->sections) {
                if (old.sectionname == section.sectionName) {
                    if (old.updateDate != section.updateDate)
                        QFile::remove(*localPath);
                    break;
                }
            }
        }
        if (!QFileInfo::exists(*localPath)) {
            m_progressLabel = QStringLiteral("Downloading ") + category + QLatin1Char(' ')
                              + section.sectionName.value_or(QString()) + QStringLiteral(".html");
            auto onProgress = [self](double fraction) {
                if (self)
                    self->m_progressValue = fraction;
            };
            try {
                co_await m_state->guides.downloadGuideData(onProgress, *localPath, *section.contentHtmlPath);
            } catch (...) {
                if (self) {
                    m_progressLabel = QString();
                    m_progressValue = -1.0;
                }
                throw;
            }
            co_await QCoro::sleepFor(pauses().afterGuideSection);
            if (!self)
                co_return false;
            m_progressLabel = QString();
            m_progressValue = -1.0;
        }
        record.sections.append(sectionRecord<Section>(section, *localPath));
    }
    if (record.sections.isEmpty())
        co_return flag;
    record.updatedAt = QDateTime::currentDateTime();
    co_await store.save(record);
    co_return true;
}

QCoro::Task<void> ProductsController::processProducts(bool force, bool skipCleanup)
{
    QPointer<ProductsController> self(this);
    m_processedProductsCount = 0;
    const QDateTime nextRefresh = QDateTime(QDate::currentDate(), QTime(5, 0)).addSecs(24 * 3600);
    ProductsLocalRepository repository;
    const ProductProcessQueue queue = m_state->syncQueue;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        const ProductProcessEntry &item = queue.at(i);
        bool hasCLI = item.hasCLI;
        bool hasGUI = item.hasGUI;
        bool hasDatasheet = item.hasDatasheet;
        std::optional<QDateTime> refreshedUntil = item.updatedAt;
        if (force || item.canUpdateByTime) {
            try {
                if (item.imageUrl && !item.imageUrl->isEmpty() && item.savedPath && !item.savedPath->isEmpty()) {
                    m_progressLabel = QStringLiteral("Downloading ") + item.imageUrl->section(QLatin1Char('/'), -1);
                    auto onProgress = [self](double fraction) {
                        if (self)
                            self->m_progressValue = fraction;
                    };
                    co_await m_state->remote.downloadPhoto(*item.imageUrl, *item.savedPath, onProgress);
                    co_await QCoro::sleepFor(pauses().afterImage);
                    if (!self)
                        co_return;
                }
                m_progressLabel = QString();
                m_progressValue = -1.0;
                hasCLI = co_await refreshGuideKind<CLIGuideLocalModelV2>(QStringLiteral("cli"), item, hasCLI);
                if (!self)
                    co_return;
                hasGUI = co_await refreshGuideKind<GUIGuideLocalModelV2>(QStringLiteral("gui"), item, hasGUI);
                if (!self)
                    co_return;
                hasDatasheet =
                    co_await refreshGuideKind<DatasheetLocalModelV2>(QStringLiteral("datasheet"), item, hasDatasheet);
                refreshedUntil = nextRefresh;
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                if (!self || !isItemFailure(error))
                    std::rethrow_exception(error);
                m_progressLabel = QString();
                m_progressValue = -1.0;
                // Left due: the next run tries this product again.
                hasCLI = item.hasCLI;
                hasGUI = item.hasGUI;
                hasDatasheet = item.hasDatasheet;
                refreshedUntil = std::nullopt;
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception &failure) {
                    qWarning() << "Images and guides of" << item.modelId << "were not refreshed:" << failure.what();
                }
            }
        }
        // The set-up stored this item's flags and refresh time already; only what changed is written.
        const bool unchanged = hasCLI == item.hasCLI && hasGUI == item.hasGUI && hasDatasheet == item.hasDatasheet
                               && refreshedUntil == item.updatedAt;
        if (!self)
            co_return;
        if (!unchanged) {
            co_await repository.saveProductGuidesData(hasCLI, hasDatasheet, hasGUI, item.modelId, refreshedUntil);
            if (!self)
                co_return;
        }
        m_processedProductsCount = m_processedProductsCount.value() + 1;
    }

    if (!skipCleanup) {
        co_await repository.removeRedundantProductsWithEmptyModelIdV2();
        if (!self)
            co_return;
        // Named as the image folders are: trimmed and lower-cased.
        QStringList categories;
        const auto addCategory = [&categories](const QString &category) {
            const QString name = category.trimmed().toLower();
            if (!name.isEmpty() && !categories.contains(name))
                categories.append(name);
        };
        for (const auto &remote : m_state->prodsRemoteData)
            addCategory(remote.category);
        if (const auto tree = SettingsController::instance().productSidebar()) {
            for (const QString &machineName : tree->categoryFilters)
                addCategory(machineName);
        }
        if (!categories.isEmpty())
            deleteUnwantedCategoryProductsImages(categories);
        if (m_state->fetchSucceeded && !m_state->prodsRemoteData.isEmpty())
            co_await pruneFavorites();
        if (!self)
            co_return;
    }
    m_state->prodsRemoteData.clear();
    m_state->syncQueue.clear();
}

void ProductsController::deleteUnwantedCategoryProductsImages(QStringList categoryNames)
{
    const QString folder = dataFolder();
    if (folder.isEmpty())
        return;
    QFuture<void> cleaning = AppWorkers::run(removeStaleImages, folder, categoryNames);
    Q_UNUSED(cleaning)
}
