#pragma once

#include "guide_local_store.h"

#include "data/models/local/catalog/datasheet_local_model_v2.h"

// The stored datasheets (collection DatasheetLocalModelV2), one per product model id.
class DatasheetLocalRepository final {
public:
    // All stored records in record-id order.
    QCoro::Task<QList<DatasheetLocalModelV2>> getAllDatasheetsV2() { return m_store.all(); }
    // The record of that guide id, or none.
    QCoro::Task<std::optional<DatasheetLocalModelV2>> getDatasheetFromGuideIdV2(QString guideId)
    {
        return m_store.byGuideId(std::move(guideId));
    }
    // Whether a record of exactly that guide id is stored.
    QCoro::Task<bool> checkDatasheetLocalModelExistsV2(QString guideId) { return m_store.exists(std::move(guideId)); }
    // Puts the record, replacing the stored one of the same guide id.
    QCoro::Task<void> saveDatasheetLocalModelV2(DatasheetLocalModelV2 record)
    {
        return m_store.save(std::move(record));
    }
    // Deletes the record of that id; nothing happens when none is stored.
    QCoro::Task<void> deleteDatasheetV2(qint64 id) { return m_store.remove(id); }
    // An empty write transaction; changes nothing.
    QCoro::Task<void> deletePrevVersionsDatasheets() { return m_store.emptyTransaction(); }
    // Empties this collection only.
    QCoro::Task<void> clearAll() { return m_store.clear(); }

private:
    GuideLocalStore<DatasheetLocalModelV2> m_store;
};
