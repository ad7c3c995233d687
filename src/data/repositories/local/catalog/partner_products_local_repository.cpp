#include "partner_products_local_repository.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/store/store_queue.h"

QCoro::Task<void> PartnerProductsLocalRepository::saveProductLocalModel(PartnerProductLocalModel record)
{
    co_await StoreQueue::write<PartnerProductLocalModel>(m_db.get(), [record](ObjectStore &store) mutable {
        store.collection<PartnerProductLocalModel>().put(record);
    });
}

QCoro::Task<std::optional<PartnerProductLocalModel>> PartnerProductsLocalRepository::getProductById(QString modelId)
{
    co_return co_await StoreQueue::read<PartnerProductLocalModel>(m_db.get(), [modelId](ObjectStore &store) {
        return store.collection<PartnerProductLocalModel>().getByIndex(QStringLiteral("modelId"), modelId);
    });
}

QCoro::Task<QList<PartnerProductLocalModel>> PartnerProductsLocalRepository::getAllProducts()
{
    co_return co_await StoreQueue::read<PartnerProductLocalModel>(
        m_db.get(), [](ObjectStore &store) { return store.collection<PartnerProductLocalModel>().findAll(); });
}

QCoro::Task<void> PartnerProductsLocalRepository::deleteProduct(qint64 id)
{
    co_await StoreQueue::write<PartnerProductLocalModel>(
        m_db.get(), [id](ObjectStore &store) { store.collection<PartnerProductLocalModel>().remove(id); });
}

QCoro::Task<void> PartnerProductsLocalRepository::clearAll()
{
    co_await StoreQueue::write<PartnerProductLocalModel>(
        m_db.get(), [](ObjectStore &store) { store.collection<PartnerProductLocalModel>().clear(); });
}
