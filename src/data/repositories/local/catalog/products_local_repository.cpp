/*
 * Stores the products and the open-order lines, and moves whole catalogs in and out of the store.
 * Small jobs are lambdas given to StoreQueue, which runs them as reads or writes of the record
 * types named. The whole-catalog jobs go to StoreWorker instead, and the bulk saves among them
 * hold a StoreQueue::PendingWrite so that queued reads of products wait for them. Where a change
 * depends on what is stored, the reading and the writing share one job, so no other write comes in
 * between.
 */
#include "products_local_repository.h"

#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/store/object_store.h"
#include "data/store/store_queue.h"
#include "data/store/store_worker.h"

#include <QSet>

namespace {

// Shared by the lookups and the delete by index, so that they name the same index.
const QString modelIdIndex = QStringLiteral("modelId");

} // namespace

QCoro::Task<QList<ProductLocalModelV2>> ProductsLocalRepository::getAllProductsV2()
{
    // On the worker thread, behind any write queued before.
    const auto db = m_db.get();
    QList<ProductLocalModelV2> all = co_await StoreWorker::findAll<ProductLocalModelV2>(db);
    co_return all;
}

QCoro::Task<QList<ProductLocalModelV2>> ProductsLocalRepository::getAllProductsOnlyV2(QStringList properties)
{
    // The fields not named are left unread in the returned records, so such a record must not be
    // saved back: the put would replace the whole stored product.
    const auto readOnly = [properties](ObjectStore &worker) {
        return worker.collection<ProductLocalModelV2>().findAllOnly(properties);
    };
    co_return co_await StoreWorker::onWorker<QList<ProductLocalModelV2>>(m_db.get(), readOnly);
}

QCoro::Task<ProductsCatalogMap> ProductsLocalRepository::getStoredCatalog()
{
    // The encoded records and the offset tables are taken in the same job, so the tables are those
    // of the store the bytes came from.
    const auto readStored = [](ObjectStore &worker) {
        return ProductsCatalogMap::ofStored(worker.collection<ProductLocalModelV2>().readEncoded(),
                                            worker.offsetTables());
    };
    co_return co_await StoreWorker::onWorker<ProductsCatalogMap>(m_db.get(), readStored);
}

QCoro::Task<std::optional<ProductLocalModelV2>> ProductsLocalRepository::getProductByIdV2(QString modelId)
{
    const auto work = [modelId](ObjectStore &store) {
        return store.collection<ProductLocalModelV2>().getByIndex(modelIdIndex, modelId);
    };
    co_return co_await StoreQueue::read<ProductLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::saveProductLocalModelV2(ProductLocalModelV2 product)
{
    const auto work = [product](ObjectStore &store) mutable { store.collection<ProductLocalModelV2>().put(product); };
    co_await StoreQueue::write<ProductLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::saveProductsV2(QList<ProductLocalModelV2> products)
{
    const auto db = m_db.get();
    // Reads of the products queue behind the batch until it is stored, so they see it.
    const StoreQueue::PendingWrite pending(*db, {&ProductLocalModelV2::storeSchema()});
    // The pending mark is a local of this coroutine, so it lasts until the batch is stored and
    // also goes away when the save throws.
    co_await StoreWorker::putAll(db, std::move(products));
}

QCoro::Task<bool> ProductsLocalRepository::saveEncodedProductsV2(EncodedBatch products)
{
    const auto db = m_db.get();
    const StoreQueue::PendingWrite pending(*db, {&ProductLocalModelV2::storeSchema()});
    // The batch sits behind a shared pointer, so copying the lambda copies a pointer and not the
    // encoded products.
    const auto work = [batch = std::make_shared<EncodedBatch>(std::move(products))](ObjectStore &worker) {
        // The bytes are stored as they come, so the layouts have to agree first. The check stands
        // before the transaction, and a mismatch returns false with nothing written.
        if (!ProductsCatalogMap::holdsCatalogLayout(worker.offsetTables()))
            return false;
        auto collection = worker.collection<ProductLocalModelV2>();
        // This job goes to the worker directly, so it opens its own write transaction around the
        // put.
        worker.writeTxn([&] { collection.putEncoded(*batch); });
        return true;
    };
    co_return co_await StoreWorker::onWorker<bool>(db, work);
}

QCoro::Task<void> ProductsLocalRepository::deleteProductV2(QString modelId)
{
    const auto work = [modelId](ObjectStore &store) {
        store.collection<ProductLocalModelV2>().removeByIndex(modelIdIndex, modelId);
    };
    co_await StoreQueue::write<ProductLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::deleteProductsMissingFrom(QStringList modelIds)
{
    // The whole catalog's model ids are read: on the worker thread, in the transaction that deletes.
    const auto work = [modelIds](ObjectStore &store) {
        // With A, B and C stored and A and C listed, just B's id is collected and deleted. An
        // empty list matches no product, so it deletes them all; unlike the pruning of favourites,
        // there is no early return for it.
        const QSet<QString> listed(modelIds.cbegin(), modelIds.cend());
        auto products = store.collection<ProductLocalModelV2>();
        QList<qint64> missing;
        for (const auto &product : products.findAllOnly({QStringLiteral("modelId")})) {
            if (!listed.contains(product.modelId))
                missing.append(product.id);
        }
        products.removeAll(missing);
    };
    co_await StoreQueue::write<ProductLocalModelV2>(m_db.get(), work);
}

// The three flags are neighbouring bools in the order CLI, datasheet, GUI, so a call with two of
// them swapped still compiles.
QCoro::Task<void> ProductsLocalRepository::saveProductGuidesData(bool hasCLI, bool hasDatasheet, bool hasGUI,
                                                                 QString modelId, std::optional<QDateTime> updatedAt)
{
    // Read and written in one transaction: a change of the product meanwhile is not undone.
    const auto work = [=](ObjectStore &store) {
        auto products = store.collection<ProductLocalModelV2>();
        auto product = products.getByIndex(modelIdIndex, modelId);
        if (!product)
            return;
        // All four values are overwritten, whatever was stored: an absent updatedAt clears the
        // stored time.
        product->hasDatasheet = hasDatasheet;
        product->hasCLI = hasCLI;
        product->hasGUI = hasGUI;
        product->updatedAt = updatedAt;
        // The record still carries the id it was read with and its other fields as read, so the
        // put replaces it without losing them.
        products.put(*product);
    };
    co_await StoreQueue::write<ProductLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::removeRedundantProductsWithEmptyModelIdV2()
{
    const auto work = [](ObjectStore &store) {
        store.collection<ProductLocalModelV2>().removeWhere(QStringLiteral("modelId"), QString());
    };
    co_await StoreQueue::write<ProductLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::deletePrevVersionsProducts()
{
    const auto work = [](ObjectStore &) {};
    co_await StoreQueue::write<>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::clearAll()
{
    const auto work = [](ObjectStore &store) {
        store.collection<ProductLocalModelV2>().clear();
        store.collection<OpenOrderLocalModel>().clear();
    };
    // Both record types are named because the work changes both collections; the other jobs here
    // likewise name what they touch.
    co_await StoreQueue::write<ProductLocalModelV2, OpenOrderLocalModel>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::saveOpenOrders(QList<OpenOrderLocalModel> lines)
{
    const auto work = [lines](ObjectStore &store) mutable {
        auto orders = store.collection<OpenOrderLocalModel>();
        // Clearing and refilling share one transaction, so a reader never finds the lines half
        // replaced. An empty list simply leaves no lines.
        orders.clear();
        orders.putAll(lines);
    };
    co_await StoreQueue::write<OpenOrderLocalModel>(m_db.get(), work);
}

QCoro::Task<QList<OpenOrderLocalModel>> ProductsLocalRepository::getOpenOrders()
{
    const auto work = [](ObjectStore &store) { return store.collection<OpenOrderLocalModel>().findAll(); };
    co_return co_await StoreQueue::read<OpenOrderLocalModel>(m_db.get(), work);
}

QCoro::Task<void> ProductsLocalRepository::deleteOpenOrders()
{
    const auto work = [](ObjectStore &store) { store.collection<OpenOrderLocalModel>().clear(); };
    co_await StoreQueue::write<OpenOrderLocalModel>(m_db.get(), work);
}
