#include "partner_products_local_repository.h"

#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/store/object_store.h"

QCoro::Task<void> PartnerProductsLocalRepository::saveProductLocalModel(PartnerProductLocalModel record)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<PartnerProductLocalModel>().put(record); });
    co_return;
}

QCoro::Task<std::optional<PartnerProductLocalModel>> PartnerProductsLocalRepository::getProductById(QString modelId)
{
    const auto db = m_db.get();
    co_return db->writeTxn(
        [&] { return db->collection<PartnerProductLocalModel>().getByIndex(QStringLiteral("modelId"), modelId); });
}

QCoro::Task<QList<PartnerProductLocalModel>> PartnerProductsLocalRepository::getAllProducts()
{
    const auto db = m_db.get();
    co_return db->writeTxn([&] { return db->collection<PartnerProductLocalModel>().findAll(); });
}

QCoro::Task<void> PartnerProductsLocalRepository::deleteProduct(qint64 id)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<PartnerProductLocalModel>().remove(id); });
    co_return;
}

QCoro::Task<void> PartnerProductsLocalRepository::clearAll()
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<PartnerProductLocalModel>().clear(); });
    co_return;
}
