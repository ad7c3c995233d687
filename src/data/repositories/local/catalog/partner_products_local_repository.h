#pragma once

#include "catalog_database_handle.h"

#include <QCoroTask>
#include <QList>

#include <optional>

struct PartnerProductLocalModel;

// The signed-in partner's own price list (PartnerProductLocalModel). The records belong to the
// partner who is signed in: clearAll runs at sign-out so the next user never sees them.
class PartnerProductsLocalRepository final {
public:
    // Puts the record, replacing the stored one of the same model id.
    QCoro::Task<void> saveProductLocalModel(PartnerProductLocalModel record);
    // The record of that model id, or none.
    QCoro::Task<std::optional<PartnerProductLocalModel>> getProductById(QString modelId);
    // All records in record-id order.
    QCoro::Task<QList<PartnerProductLocalModel>> getAllProducts();
    // Deletes the record of that id; nothing happens when none is stored.
    QCoro::Task<void> deleteProduct(qint64 id);
    // Empties the collection (sign-out).
    QCoro::Task<void> clearAll();

private:
    CatalogDatabaseHandle m_db;
};
