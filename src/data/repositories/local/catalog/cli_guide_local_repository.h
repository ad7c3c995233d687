#pragma once

#include "guide_local_store.h"

#include "data/models/local/catalog/cli_guide_local_model_v2.h"

// The stored command-line guides (collection CLIGuideLocalModelV2), one per product model id.
class CLIGuideLocalRepository final {
public:
    // All stored records in record-id order.
    QCoro::Task<QList<CLIGuideLocalModelV2>> getAllCLIGuidesV2() { return m_store.all(); }
    // The record of that guide id, or none.
    QCoro::Task<std::optional<CLIGuideLocalModelV2>> getCLIGuideFromGuideIdV2(QString guideId)
    {
        return m_store.byGuideId(std::move(guideId));
    }
    // Whether a record of exactly that guide id is stored.
    QCoro::Task<bool> checkCLIGuideLocalModelExistsV2(QString guideId) { return m_store.exists(std::move(guideId)); }
    // Puts the record, replacing the stored one of the same guide id.
    QCoro::Task<void> saveCLIGuideLocalModelV2(CLIGuideLocalModelV2 record) { return m_store.save(std::move(record)); }
    // Deletes the record of that id; nothing happens when none is stored.
    QCoro::Task<void> deleteCLIGuideV2(qint64 id) { return m_store.remove(id); }
    // An empty write transaction; changes nothing.
    QCoro::Task<void> deletePrevVersionsCLIs() { return m_store.emptyTransaction(); }
    // Empties this collection only.
    QCoro::Task<void> clearAll() { return m_store.clear(); }

private:
    GuideLocalStore<CLIGuideLocalModelV2> m_store;
};
