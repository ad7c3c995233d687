/*
 * Keeps a partner's price list in three forms: the products last fetched, a working list of store
 * records, and the published map built from it. A synchronisation has to fetch first, then store
 * and publish the fetched products, then delete stored ones the fetch lacks, because these steps
 * pass data on through remoteProducts, localProducts and m_fetchedListHeld. Loading at start and
 * saving edits refill the same working list and publish it the same way. The coroutines that touch
 * members after a wait check a guarded pointer first, since the controller may be gone by then.
 */
#include "my_price_list_controller.h"

#include "controllers/price_list/price_list_controller.h"
#include "core/detached_task.h"
#include "data/models/remote/my_price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_figure_params_model.h"
#include "data/repositories/local/catalog/partner_products_local_repository.h"
#include "data/repositories/remote/my_price_list/my_price_list_remote_repository.h"

#include <QCoroTimer>
#include <QPointer>

namespace {

constexpr std::chrono::milliseconds kPriceListCheckPause{200};

// Assigning through the shared base copies the fields both models have; whatever the local record
// adds keeps its default-constructed state.
PartnerProductLocalModel localOf(const PartnerProductRemoteModel &remote)
{
    PartnerProductLocalModel record;
    static_cast<PartnerProductFields &>(record) = remote;
    return record;
}

} // namespace

MyPriceListController::MyPriceListController()
    : m_remote(std::make_unique<MyPriceListRemoteRepository>()),
      m_local(std::make_unique<PartnerProductsLocalRepository>())
{
}

// Defaulted here and not in the header, because destroying the two unique_ptr members needs the
// repository types complete and the header only forward-declares them.
MyPriceListController::~MyPriceListController() = default;

AppTextStyle MyPriceListController::tableHeaderStyle()
{
    return PriceListController::tableHeaderStyle();
}

AppTextStyle MyPriceListController::tableValueStyle()
{
    return PriceListController::tableValueStyle();
}

void MyPriceListController::onInit()
{
    launchDetached(loadProducts(), QStringLiteral("my price list"), QStringLiteral("loading"));
}

void MyPriceListController::logout()
{
    // Nothing of the previous partner stays in memory: a phase of the next user's run starts
    // from its own fetch and the store.
    m_editMode = false;
    m_products = ProductsMap();
    setFilteredProducts({});
    setSelectedProducts({});
    localProducts.clear();
    remoteProducts.clear();
    // With the flag down, a cross-check that runs before the next completed fetch deletes nothing.
    m_fetchedListHeld = false;
    // The stored list is the signed-out partner's too: nobody else may see or edit it.
    launchDetached(m_local->clearAll(), QStringLiteral("my price list"), QStringLiteral("sign-out"));
}

void MyPriceListController::setRemoteRepository(std::unique_ptr<MyPriceListRemoteRepository> repository)
{
    m_remote = std::move(repository);
}

// A repeated model id keeps its first position but takes the last record: ids A, B, A give A
// (third record), then B. Each record is looked up by a linear scan.
MyPriceListController::ProductsMap MyPriceListController::mapOf(const QList<PartnerProductLocalModel> &records)
{
    ProductsMap map;
    for (const PartnerProductLocalModel &record : records) {
        auto it =
            std::find_if(map.begin(), map.end(), [&](const auto &entry) { return entry.first == record.modelId; });
        if (it != map.end())
            it->second = record;
        else
            map.append({record.modelId, record});
    }
    return map;
}

QList<PartnerProductLocalModel>
MyPriceListController::currentRecordsOf(const QList<PartnerProductLocalModel> &copies) const
{
    const ProductsMap listed = m_products.value();
    QList<PartnerProductLocalModel> current;
    for (const PartnerProductLocalModel &copy : copies) {
        auto it =
            std::find_if(listed.begin(), listed.end(), [&](const auto &entry) { return entry.first == copy.modelId; });
        // The code is tried only after no id matched, so a copy with id 7 and code X1 finds a
        // reloaded record with id 9 and code X1.
        if (it == listed.end())
            it = std::find_if(listed.begin(), listed.end(),
                              [&](const auto &entry) { return entry.second.partcode == copy.partcode; });
        if (it != listed.end())
            current.append(it->second);
    }
    return current;
}

QCoro::Task<void> MyPriceListController::fetchProductsFromApi(QString countryIso, QString partnerId)
{
    // Everything is reset before the request, so a fetch that throws leaves both lists empty and
    // the flag false; the published map stays as it was.
    remoteProducts.clear();
    localProducts.clear();
    m_fetchedListHeld = false;
    QPointer<MyPriceListController> self(this);
    QList<PartnerProductRemoteModel> fetched = co_await m_remote->fetchProductsList(countryIso, partnerId);
    if (!self)
        co_return;
    remoteProducts = std::move(fetched);
    m_fetchedListHeld = true;
}

QCoro::Task<void> MyPriceListController::setupProducts()
{
    QPointer<MyPriceListController> self(this);
    // The loop waits on the store, and a fetch or sign-out in the meantime may clear
    // remoteProducts; iterating a copy keeps the loop valid.
    const QList<PartnerProductRemoteModel> fetched = remoteProducts;
    for (const PartnerProductRemoteModel &remote : fetched) {
        const std::optional<PartnerProductLocalModel> stored = co_await m_local->getProductById(remote.modelId);
        if (!self)
            co_return;
        PartnerProductLocalModel record = localOf(remote);
        // Takes out the earlier entry so that the append below leaves one record per repeated id,
        // at its latest place in the fetched order.
        if (stored)
            localProducts.removeIf([&](const auto &p) { return p.modelId == remote.modelId; });
        co_await m_local->saveProductLocalModel(record);
        if (!self)
            co_return;
        localProducts.append(record);
    }
    // Published once after the loop, so watchers see the finished list and not each saved product.
    m_products = mapOf(localProducts);
}

QCoro::Task<void> MyPriceListController::crossCheckProductsForDeletedItems()
{
    // Without a list the last fetch returned whole, nothing tells which stored products are gone.
    if (!m_fetchedListHeld) {
        co_await QCoro::sleepFor(kPriceListCheckPause);
        co_return;
    }
    QPointer<MyPriceListController> self(this);
    const QList<PartnerProductLocalModel> stored = co_await m_local->getAllProducts();
    if (!self)
        co_return;
    QSet<QString> fetched;
    for (const auto &remote : remoteProducts)
        fetched.insert(remote.modelId);
    QList<PartnerProductLocalModel> stale;
    for (const auto &record : stored)
        if (!fetched.contains(record.modelId))
            stale.append(record);
    // With A, B and C stored and A and C fetched, only B is stale. The working list is matched by
    // model id, the store deletes by the record's own id.
    for (const auto &record : stale) {
        localProducts.removeIf([&](const auto &p) { return p.modelId == record.modelId; });
        co_await m_local->deleteProduct(record.id);
        if (!self)
            co_return;
    }
    if (!stale.isEmpty()) {
        // Publishes what the store holds after the deletions; when nothing was stale, the
        // published map is left alone.
        const QList<PartnerProductLocalModel> remaining = co_await m_local->getAllProducts();
        if (!self)
            co_return;
        m_products = mapOf(remaining);
    }
    co_await QCoro::sleepFor(kPriceListCheckPause);
}

QCoro::Task<void> MyPriceListController::loadProducts()
{
    localProducts.clear();
    QPointer<MyPriceListController> self(this);
    QList<PartnerProductLocalModel> stored = co_await m_local->getAllProducts();
    if (!self)
        co_return;
    localProducts = std::move(stored);
    m_products = mapOf(localProducts);
}

QCoro::Task<void> MyPriceListController::updateProductsData(QList<PartnerProductLocalModel> records)
{
    // Starts from the published map, so the edited records keep the order the page shows.
    localProducts.clear();
    for (const auto &entry : m_products.value())
        localProducts.append(entry.second);
    QPointer<MyPriceListController> self(this);
    for (const PartnerProductLocalModel &record : records) {
        const std::optional<PartnerProductLocalModel> stored = co_await m_local->getProductById(record.modelId);
        if (!self)
            co_return;
        // Remembers the slot of the replaced record: editing B in A, B, C gives 1, the removal
        // leaves A, C and the insert restores A, B, C. It stays -1 when the record is not stored
        // or not listed, and the record then goes to the end.
        qsizetype position = -1;
        if (stored) {
            for (qsizetype i = 0; i < localProducts.size(); ++i) {
                if (localProducts.at(i).modelId == record.modelId) {
                    position = i;
                    localProducts.removeAt(i);
                    break;
                }
            }
        }
        co_await m_local->saveProductLocalModel(record);
        if (!self)
            co_return;
        if (position >= 0)
            localProducts.insert(position, record);
        else
            localProducts.append(record);
    }
    m_products = mapOf(localProducts);
}

// No exception is caught here, so a failed request surfaces at the caller's co_await, with the
// lists and the store untouched.
QCoro::Task<void> MyPriceListController::updateProductPriceData(MyPriceListProductFigureParamsModel params)
{
    co_await m_remote->updateProductPriceData(params);
}

QCoro::Task<void> MyPriceListController::updateProductStocksData(MyPriceListProductFigureParamsModel params)
{
    co_await m_remote->updateProductStocksData(params);
}

QCoro::Task<MyPriceListDownloadedFileResponseRemoteModel>
MyPriceListController::download(MyPriceListDownloadFileParamsModel params)
{
    MyPriceListDownloadedFileResponseRemoteModel file = co_await m_remote->download(params);
    co_return file;
}
