#pragma once

#include "data/models/local/crm/crm_local_model.h"
#include "data/store/store_lookup.h"

#include <QCoroTask>

#include <optional>

// The stored CRM records on the app's open database (taken when the repository is made; it never
// opens or closes one). Each operation is one write transaction on the store's worker thread.
class CrmLocalRepository final {
public:
    // The record of the identity (compared trimmed, an absent part matching only an absent one),
    // or none.
    QCoro::Task<std::optional<CRMLocalModel>> loadCRMModel(std::optional<QString> partnerId,
                                                           std::optional<QString> role, std::optional<QString> userId);
    // Stores the record with its identity trimmed: a new record when its id is
    // ObjectStore::autoIncrement, else in place of that id; another record of the same identity is
    // replaced. Returns the stored record with the id it was stored under.
    QCoro::Task<CRMLocalModel> updateCrmModel(CRMLocalModel record);

private:
    StoreLookup _db;
};
