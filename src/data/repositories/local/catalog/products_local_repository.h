#pragma once

#include "catalog_database_handle.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class ObjectStore;
class ProductsCatalogMap;
struct EncodedBatch;
struct OpenOrderLocalModel;
struct ProductLocalModelV2;

// The stored products (ProductLocalModelV2) and open-order lines (OpenOrderLocalModel). Every
// write is one write transaction on the store's worker thread with its own connection (StoreQueue),
// and so are the whole-catalog read and write, encoding, decoding and file work alike, so they
// never hold the UI thread. Reads see every write asked for before them; failures reach the caller.
class ProductsLocalRepository final {
public:
    ProductsLocalRepository() = default;

    // All stored products in record-id order.
    QCoro::Task<QList<ProductLocalModelV2>> getAllProductsV2();
    // All stored products in record-id order with only the named properties (and the id) read.
    QCoro::Task<QList<ProductLocalModelV2>> getAllProductsOnlyV2(QStringList properties);
    // All stored products as a catalog, in record-id order, their bytes taken over as stored where
    // the layouts agree: no product is decoded to load it.
    QCoro::Task<ProductsCatalogMap> getStoredCatalog();
    // The product of that model id, or none.
    QCoro::Task<std::optional<ProductLocalModelV2>> getProductByIdV2(QString modelId);
    // Puts the product; a stored product of the same model id is replaced.
    QCoro::Task<void> saveProductLocalModelV2(ProductLocalModelV2 product);
    // Puts all products, all or nothing.
    QCoro::Task<void> saveProductsV2(QList<ProductLocalModelV2> products);
    // Puts products already encoded by the in-memory catalog (ProductsCatalogMap::encodedOf), all
    // or nothing, when the store keeps the catalog's layout; false, with nothing stored, when not.
    QCoro::Task<bool> saveEncodedProductsV2(EncodedBatch products);
    // Deletes the product of that model id; nothing happens when none is stored.
    QCoro::Task<void> deleteProductV2(QString modelId);
    // Deletes every stored product whose model id is not in the given list, all or nothing.
    QCoro::Task<void> deleteProductsMissingFrom(QStringList modelIds);
    // Sets the guide flags and next refresh time of the stored product of that model id; nothing
    // is written when none is stored.
    QCoro::Task<void> saveProductGuidesData(bool hasCLI, bool hasDatasheet, bool hasGUI, QString modelId,
                                            std::optional<QDateTime> updatedAt);
    // Deletes the products whose model id is exactly the empty text.
    QCoro::Task<void> removeRedundantProductsWithEmptyModelIdV2();
    // Kept for callers of the older record versions: an empty write transaction.
    QCoro::Task<void> deletePrevVersionsProducts();
    // Empties the products and the open-order lines in one transaction.
    QCoro::Task<void> clearAll();

    // Replaces all open-order lines with the given ones, in list order.
    QCoro::Task<void> saveOpenOrders(QList<OpenOrderLocalModel> lines);
    // The open-order lines in the order they were saved.
    QCoro::Task<QList<OpenOrderLocalModel>> getOpenOrders();
    QCoro::Task<void> deleteOpenOrders();

    // The store the products live in, for work that writes them in its own transaction on the
    // store's worker thread (the catalog set-up).
    [[nodiscard]] std::shared_ptr<ObjectStore> store() const { return m_db.get(); }

private:
    CatalogDatabaseHandle m_db;
};
