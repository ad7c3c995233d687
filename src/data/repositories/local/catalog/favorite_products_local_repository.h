#pragma once

#include "catalog_database_handle.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

struct FavoriteProducts;

// The user's favourites (FavoriteProducts). Writes are one write transaction each, on the store's worker
// thread (StoreQueue); reads see every write asked for before them.
class FavoriteProductsLocalRepository final {
public:
    // Puts the record; one with the auto-increment id is added under a new id.
    QCoro::Task<void> favoriteProduct(FavoriteProducts product);
    // Deletes every record of exactly that model id; deleting nothing is no failure.
    QCoro::Task<void> unFavoriteProduct(QString modelId);
    // Every record in the order it was first stored.
    QCoro::Task<QList<FavoriteProducts>> getAllFavoriteProducts();
    // Deletes the favourites whose model id is not in the catalog, and gives their model ids.
    // An empty catalog prunes nothing: it is taken as a failed or missing synchronisation, not
    // as a catalog without products. Call it only after a successful full synchronisation.
    QCoro::Task<QStringList> pruneFavoritesMissingFrom(QStringList catalogModelIds);

private:
    CatalogDatabaseHandle m_db;
};
