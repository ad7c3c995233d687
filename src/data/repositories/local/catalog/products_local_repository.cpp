#include "products_local_repository.h"

#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/store/object_store.h"
#include "data/store/store_worker.h"

#include <QSet>

namespace {

const QString modelIdIndex = QStringLiteral("modelId");

} // namespace

QCoro::Task<QList<ProductLocalModelV2>> ProductsLocalRepository::getAllProductsV2()
{
    const auto db = m_db.get();
    QList<ProductLocalModelV2> all = co_await StoreWorker::findAll<ProductLocalModelV2>(db);
    co_return all;
}

QCoro::Task<ProductsCatalogMap> ProductsLocalRepository::getStoredCatalog()
{
    const auto readStored = [](ObjectStore &worker) {
        return ProductsCatalogMap::ofStored(worker.collection<ProductLocalModelV2>().readEncoded(), worker.offsetTables());
    };
    co_return co_await StoreWorker::onWorker<ProductsCatalogMap>(m_db.get(), readStored);
}

QCoro::Task<std::optional<ProductLocalModelV2>> ProductsLocalRepository::getProductByIdV2(QString modelId)
{
    const auto db = m_db.get();
    co_return db->writeTxn([&] { return db->collection<ProductLocalModelV2>().getByIndex(modelIdIndex, modelId); });
}

QCoro::Task<void> ProductsLocalRepository::saveProductLocalModelV2(ProductLocalModelV2 product)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<ProductLocalModelV2>().put(product); });
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::saveProductsV2(QList<ProductLocalModelV2> products)
{
    const auto db = m_db.get();
    co_await StoreWorker::putAll(db, std::move(products));
}

QCoro::Task<void> ProductsLocalRepository::deleteProductV2(QString modelId)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<ProductLocalModelV2>().removeByIndex(modelIdIndex, modelId); });
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::deleteProductsMissingFrom(QStringList modelIds)
{
    const auto db = m_db.get();
    const QSet<QString> listed(modelIds.cbegin(), modelIds.cend());
    db->writeTxn([&] {
        auto products = db->collection<ProductLocalModelV2>();
        QList<qint64> missing;
        for (const auto &product : products.findAllOnly({QStringLiteral("modelId")})) {
            if (!listed.contains(product.modelId))
                missing.append(product.id);
        }
        products.removeAll(missing);
    });
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::saveProductGuidesData(bool hasCLI, bool hasDatasheet, bool hasGUI,
                                                                 QString modelId,
                                                                 std::optional<QDateTime> updatedAt)
{
    const auto db = m_db.get();
    db->writeTxn([&] {
        auto products = db->collection<ProductLocalModelV2>();
        auto product = products.getByIndex(modelIdIndex, modelId);
        if (!product)
            return;
        product->hasDatasheet = hasDatasheet;
        product->hasCLI = hasCLI;
        product->hasGUI = hasGUI;
        product->updatedAt = updatedAt;
        products.put(*product);
    });
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::removeRedundantProductsWithEmptyModelIdV2()
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<ProductLocalModelV2>().removeWhere(QStringLiteral("modelId"), QString()); });
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::deletePrevVersionsProducts()
{
    const auto db = m_db.get();
    db->writeTxn([] {});
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::clearAll()
{
    const auto db = m_db.get();
    db->writeTxn([&] {
        db->collection<ProductLocalModelV2>().clear();
        db->collection<OpenOrderLocalModel>().clear();
    });
    co_return;
}

QCoro::Task<void> ProductsLocalRepository::saveOpenOrders(QList<OpenOrderLocalModel> lines)
{
    const auto db = m_db.get();
    db->writeTxn([&] {
        auto orders = db->collection<OpenOrderLocalModel>();
        orders.clear();
        orders.putAll(lines);
    });
    co_return;
}

QCoro::Task<QList<OpenOrderLocalModel>> ProductsLocalRepository::getOpenOrders()
{
    const auto db = m_db.get();
    co_return db->writeTxn([&] { return db->collection<OpenOrderLocalModel>().findAll(); });
}

QCoro::Task<void> ProductsLocalRepository::deleteOpenOrders()
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<OpenOrderLocalModel>().clear(); });
    co_return;
}
