#pragma once

#include "catalog_database_handle.h"

#include "data/store/store_queue.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The operations the three guide repositories share, on the collection of guide record type G
// (unique index "guideId"). Every write is one write transaction, on the store's worker thread
// (StoreQueue); reads see every write asked for before them; failures reach the caller.
template<class G>
class GuideLocalStore final {
public:
    QCoro::Task<QList<G>> all()
    {
        const auto work = [](ObjectStore &store) { return store.template collection<G>().findAll(); };
        co_return co_await StoreQueue::read<G>(m_db.get(), work);
    }

    QCoro::Task<std::optional<G>> byGuideId(QString guideId)
    {
        const auto work = [guideId](ObjectStore &store) {
            return store.template collection<G>().getByIndex(QStringLiteral("guideId"), guideId);
        };
        co_return co_await StoreQueue::read<G>(m_db.get(), work);
    }

    // Exact, case-sensitive comparison of the whole text.
    QCoro::Task<bool> exists(QString guideId)
    {
        const auto work = [guideId](ObjectStore &store) {
            return store.template collection<G>().countWhere(QStringLiteral("guideId"), guideId) > 0;
        };
        co_return co_await StoreQueue::read<G>(m_db.get(), work);
    }

    // A stored record of the same guideId is replaced.
    QCoro::Task<void> save(G record)
    {
        const auto work = [record](ObjectStore &store) mutable { store.template collection<G>().put(record); };
        co_await StoreQueue::write<G>(m_db.get(), work);
    }

    QCoro::Task<void> remove(qint64 id)
    {
        const auto work = [id](ObjectStore &store) { store.template collection<G>().remove(id); };
        co_await StoreQueue::write<G>(m_db.get(), work);
    }

    // An empty write transaction, kept for callers of the older record versions.
    QCoro::Task<void> emptyTransaction()
    {
        const auto work = [](ObjectStore &) {};
        co_await StoreQueue::write<>(m_db.get(), work);
    }

    QCoro::Task<void> clear()
    {
        const auto work = [](ObjectStore &store) { store.template collection<G>().clear(); };
        co_await StoreQueue::write<G>(m_db.get(), work);
    }

private:
    CatalogDatabaseHandle m_db;
};
