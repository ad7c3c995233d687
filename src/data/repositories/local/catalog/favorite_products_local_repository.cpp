#include "favorite_products_local_repository.h"

#include "data/models/local/catalog/favorite_products.h"
#include "data/store/object_store.h"

#include <QSet>

QCoro::Task<void> FavoriteProductsLocalRepository::favoriteProduct(FavoriteProducts product)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<FavoriteProducts>().put(product); });
    co_return;
}

QCoro::Task<void> FavoriteProductsLocalRepository::unFavoriteProduct(QString modelId)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<FavoriteProducts>().removeWhere(QStringLiteral("modelId"), modelId); });
    co_return;
}

QCoro::Task<QList<FavoriteProducts>> FavoriteProductsLocalRepository::getAllFavoriteProducts()
{
    const auto db = m_db.get();
    co_return db->writeTxn([&] { return db->collection<FavoriteProducts>().findAll(); });
}

QCoro::Task<QStringList> FavoriteProductsLocalRepository::pruneFavoritesMissingFrom(QStringList catalogModelIds)
{
    const auto db = m_db.get();
    QStringList pruned;
    if (catalogModelIds.isEmpty())
        co_return pruned;
    const QSet<QString> catalog(catalogModelIds.cbegin(), catalogModelIds.cend());
    db->writeTxn([&] {
        auto favorites = db->collection<FavoriteProducts>();
        QList<qint64> missing;
        for (const auto &favorite : favorites.findAll()) {
            if (!catalog.contains(favorite.modelId)) {
                missing.append(favorite.id);
                if (!pruned.contains(favorite.modelId))
                    pruned.append(favorite.modelId);
            }
        }
        favorites.removeAll(missing);
    });
    co_return pruned;
}
