/*
 * Keeps the partner's product records in a single collection, each operation being a lambda that
 * StoreQueue runs against the store. Lookups go through its read call and changes through its
 * write call, so a lookup made after a save sees the saved record.
 */
#include "partner_products_local_repository.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/store/store_queue.h"

QCoro::Task<void> PartnerProductsLocalRepository::saveProductLocalModel(PartnerProductLocalModel record)
{
    // The lambda is mutable because put is given the captured copy, which would otherwise be
    // const.
    const auto work = [record](ObjectStore &store) mutable {
        store.collection<PartnerProductLocalModel>().put(record);
    };
    co_await StoreQueue::write<PartnerProductLocalModel>(m_db.get(), work);
}

QCoro::Task<std::optional<PartnerProductLocalModel>> PartnerProductsLocalRepository::getProductById(QString modelId)
{
    const auto work = [modelId](ObjectStore &store) {
        return store.collection<PartnerProductLocalModel>().getByIndex(QStringLiteral("modelId"), modelId);
    };
    co_return co_await StoreQueue::read<PartnerProductLocalModel>(m_db.get(), work);
}

QCoro::Task<QList<PartnerProductLocalModel>> PartnerProductsLocalRepository::getAllProducts()
{
    const auto work = [](ObjectStore &store) { return store.collection<PartnerProductLocalModel>().findAll(); };
    co_return co_await StoreQueue::read<PartnerProductLocalModel>(m_db.get(), work);
}

QCoro::Task<void> PartnerProductsLocalRepository::deleteProduct(qint64 id)
{
    // This is the record's own id, not the model id that getProductById takes.
    const auto work = [id](ObjectStore &store) { store.collection<PartnerProductLocalModel>().remove(id); };
    co_await StoreQueue::write<PartnerProductLocalModel>(m_db.get(), work);
}

QCoro::Task<void> PartnerProductsLocalRepository::clearAll()
{
    const auto work = [](ObjectStore &store) { store.collection<PartnerProductLocalModel>().clear(); };
    co_await StoreQueue::write<PartnerProductLocalModel>(m_db.get(), work);
}
