#pragma once

#include "catalog_database_handle.h"

#include "data/store/object_store.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The operations the three guide repositories share, on the collection of guide record type G
// (unique index "guideId"). Every write is one write transaction; failures reach the caller.
template <class G>
class GuideLocalStore final {
public:
    QCoro::Task<QList<G>> all()
    {
        const auto db = m_db.get();
        co_return db->writeTxn([&] { return db->template collection<G>().findAll(); });
    }

    QCoro::Task<std::optional<G>> byGuideId(QString guideId)
    {
        const auto db = m_db.get();
        co_return db->template collection<G>().getByIndex(QStringLiteral("guideId"), guideId);
    }

    // Exact, case-sensitive comparison of the whole text.
    QCoro::Task<bool> exists(QString guideId)
    {
        const auto db = m_db.get();
        co_return db->template collection<G>().countWhere(QStringLiteral("guideId"), guideId) > 0;
    }

    // A stored record of the same guideId is replaced.
    QCoro::Task<void> save(G record)
    {
        const auto db = m_db.get();
        db->writeTxn([&] { db->template collection<G>().put(record); });
        co_return;
    }

    QCoro::Task<void> remove(qint64 id)
    {
        const auto db = m_db.get();
        db->writeTxn([&] { db->template collection<G>().remove(id); });
        co_return;
    }

    // An empty write transaction, kept for callers of the older record versions.
    QCoro::Task<void> emptyTransaction()
    {
        const auto db = m_db.get();
        db->writeTxn([] {});
        co_return;
    }

    QCoro::Task<void> clear()
    {
        const auto db = m_db.get();
        db->writeTxn([&] { db->template collection<G>().clear(); });
        co_return;
    }

private:
    CatalogDatabaseHandle m_db;
};
