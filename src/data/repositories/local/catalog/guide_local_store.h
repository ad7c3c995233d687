#pragma once

#include "catalog_database_handle.h"

#include "data/store/store_queue.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The stored guides of record type G (the command-line and web-interface guides and the
// datasheets), one collection per type with the unique index "guideId", one record per product
// model id. Every write is one write transaction, on the store's worker thread (StoreQueue);
// reads see every write asked for before them; failures reach the caller.
template<class G>
class GuideLocalStore final {
public:
    // All stored records in record-id order.
    QCoro::Task<QList<G>> all()
    {
        const auto work = [](ObjectStore &store) { return store.template collection<G>().findAll(); };
        co_return co_await StoreQueue::read<G>(m_db.get(), work);
    }

    // The record of that guide id, or none.
    QCoro::Task<std::optional<G>> byGuideId(QString guideId)
    {
        const auto work = [guideId](ObjectStore &store) {
            return store.template collection<G>().getByIndex(QStringLiteral("guideId"), guideId);
        };
        co_return co_await StoreQueue::read<G>(m_db.get(), work);
    }

    // Whether a record of exactly that guide id is stored (a case-sensitive comparison of the
    // whole text).
    QCoro::Task<bool> exists(QString guideId)
    {
        const auto work = [guideId](ObjectStore &store) {
            return store.template collection<G>().countWhere(QStringLiteral("guideId"), guideId) > 0;
        };
        co_return co_await StoreQueue::read<G>(m_db.get(), work);
    }

    // Puts the record, replacing the stored one of the same guide id.
    QCoro::Task<void> save(G record)
    {
        const auto work = [record](ObjectStore &store) mutable { store.template collection<G>().put(record); };
        co_await StoreQueue::write<G>(m_db.get(), work);
    }

    // Deletes the record of that id; nothing happens when none is stored.
    QCoro::Task<void> remove(qint64 id)
    {
        const auto work = [id](ObjectStore &store) { store.template collection<G>().remove(id); };
        co_await StoreQueue::write<G>(m_db.get(), work);
    }

    // An empty write transaction, kept for callers of the older record versions; changes nothing.
    QCoro::Task<void> emptyTransaction()
    {
        const auto work = [](ObjectStore &) {};
        co_await StoreQueue::write<>(m_db.get(), work);
    }

    // Empties this collection only.
    QCoro::Task<void> clearAll()
    {
        const auto work = [](ObjectStore &store) { store.template collection<G>().clear(); };
        co_await StoreQueue::write<G>(m_db.get(), work);
    }

private:
    CatalogDatabaseHandle m_db;
};
