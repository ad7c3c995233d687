/*
 * Keeps the favourite products by handing StoreQueue small lambdas that work on the ObjectStore
 * they are given. Changes go through its write call and the plain listing through its read call.
 * The lambdas capture their arguments by value, since they run on the worker thread while the
 * calling coroutine is suspended.
 */
#include "favorite_products_local_repository.h"

#include "data/models/local/catalog/favorite_products.h"
#include "data/store/store_queue.h"

#include <QSet>

QCoro::Task<void> FavoriteProductsLocalRepository::favoriteProduct(FavoriteProducts product)
{
    // The put works on the captured copy, so an id assigned there does not reach the caller.
    const auto work = [product](ObjectStore &store) mutable { store.collection<FavoriteProducts>().put(product); };
    co_await StoreQueue::write<FavoriteProducts>(m_db.get(), work);
}

QCoro::Task<void> FavoriteProductsLocalRepository::unFavoriteProduct(QString modelId)
{
    const auto work = [modelId](ObjectStore &store) {
        store.collection<FavoriteProducts>().removeWhere(QStringLiteral("modelId"), modelId);
    };
    co_await StoreQueue::write<FavoriteProducts>(m_db.get(), work);
}

QCoro::Task<QList<FavoriteProducts>> FavoriteProductsLocalRepository::getAllFavoriteProducts()
{
    const auto work = [](ObjectStore &store) { return store.collection<FavoriteProducts>().findAll(); };
    co_return co_await StoreQueue::read<FavoriteProducts>(m_db.get(), work);
}

QCoro::Task<QStringList> FavoriteProductsLocalRepository::pruneFavoritesMissingFrom(QStringList catalogModelIds)
{
    const auto db = m_db.get();
    if (catalogModelIds.isEmpty())
        co_return QStringList();
    const QSet<QString> catalog(catalogModelIds.cbegin(), catalogModelIds.cend());
    // Read and deleted in one transaction: a favourite added meanwhile is either seen or kept.
    const auto work = [catalog](ObjectStore &store) {
        auto favorites = store.collection<FavoriteProducts>();
        QStringList pruned;
        QList<qint64> missing;
        for (const auto &favorite : favorites.findAll()) {
            if (!catalog.contains(favorite.modelId)) {
                missing.append(favorite.id);
                // Two records can share a model id: with favourites A, B, B and a catalog of A,
                // both B records are deleted but B is reported once.
                if (!pruned.contains(favorite.modelId))
                    pruned.append(favorite.modelId);
            }
        }
        favorites.removeAll(missing);
        return pruned;
    };
    co_return co_await StoreQueue::write<FavoriteProducts>(db, work);
}
