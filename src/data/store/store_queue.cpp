/*
 * Counts queued writes per store and collection, so a read can tell whether to queue behind them.
 * A PendingWrite adds one for each of its collections and takes it off once, in release() or at
 * the latest in its destructor. One mutex guards the counts and the released flag, as both ends
 * may run on different threads.
 */
#include "store_queue.h"

#include <QHash>
#include <QPair>

#include <mutex>

namespace {

using PendingKey = QPair<const ObjectStore *, const SchemaInfo *>;

std::mutex pendingLock;

// Queued writes per store and collection; guarded by pendingLock.
QHash<PendingKey, int> &pendingCounts()
{
    static QHash<PendingKey, int> counts;
    return counts;
}

} // namespace

namespace StoreQueue {

PendingWrite::PendingWrite(const ObjectStore &store, QList<const SchemaInfo *> collections)
    : m_store(&store), m_collections(std::move(collections))
{
    const std::lock_guard lock(pendingLock);
    for (const SchemaInfo *collection : std::as_const(m_collections))
        ++pendingCounts()[{m_store, collection}];
}

PendingWrite::~PendingWrite()
{
    release();
}

void PendingWrite::release()
{
    const std::lock_guard lock(pendingLock);
    if (m_released)
        return;
    m_released = true;
    auto &counts = pendingCounts();
    for (const SchemaInfo *collection : std::as_const(m_collections)) {
        const auto found = counts.find({m_store, collection});
        // The entry must go at zero, because writePending() tests only whether it exists.
        if (found != counts.end() && --*found <= 0)
            counts.erase(found);
    }
}

bool writePending(const ObjectStore &store, const SchemaInfo &collection)
{
    const std::lock_guard lock(pendingLock);
    return pendingCounts().contains({&store, &collection});
}

} // namespace StoreQueue
