#pragma once

// How the local repositories reach the store without the UI thread ever waiting on a writer.
// Writes run on the store's worker thread (StoreWorker::onWorker: one thread, in the order they
// were queued), each in one write transaction of its own, and are awaited: what the write returned
// or threw reaches the awaiting caller. Reads run on the calling thread's connection, which in WAL
// mode never waits for the writer, unless a write of a collection they read has been queued and
// has not ended: then they queue behind it, so a read always sees the writes asked for before it,
// awaited or not.
//
//     co_await StoreQueue::write<FavoriteProducts>(db, [product](ObjectStore &store) mutable {
//         store.collection<FavoriteProducts>().put(product);
//     });
//     const auto all = co_await StoreQueue::read<FavoriteProducts>(db, [](ObjectStore &store) {
//         return store.collection<FavoriteProducts>().findAll();
//     });

#include "data/store/object_store.h"
#include "data/store/store_worker.h"

#include <QList>
#include <QScopeGuard>

#include <QCoroTask>

#include <memory>
#include <type_traits>

class SchemaInfo;

namespace StoreQueue {

// Marks writes of the collections as queued, from construction until release() or the end of the
// object, whichever comes first. Safe on any thread.
class PendingWrite final {
public:
    PendingWrite(const ObjectStore &store, QList<const SchemaInfo *> collections);
    ~PendingWrite();
    PendingWrite(const PendingWrite &) = delete;
    PendingWrite &operator=(const PendingWrite &) = delete;

    void release();

private:
    const ObjectStore *m_store;
    QList<const SchemaInfo *> m_collections;
    bool m_released = false;
};

// Whether a write of the collection has been queued on the store and has not ended.
[[nodiscard]] bool writePending(const ObjectStore &store, const SchemaInfo &collection);

template<class F>
using ResultOf = std::invoke_result_t<F &, ObjectStore &>;

// Runs work(ObjectStore &) in one write transaction on the worker thread, then ended() there once
// the transaction has ended, committed or rolled back, before the awaiting caller resumes. The
// collections it writes are marked as written from this call until its transaction has ended.
//
// Like StoreWorker::onWorker, the work is taken by reference and copied before the first
// suspension, so that no closure is a temporary of the caller's co_await.
template<class... Collections, class F, class E>
QCoro::Task<ResultOf<F>> write(std::shared_ptr<ObjectStore> store, const F &work, const E &ended)
{
    using R = ResultOf<F>;
    using Carried = std::conditional_t<std::is_void_v<R>, bool, R>;
    auto pending = std::make_shared<PendingWrite>(
        *store, QList<const SchemaInfo *>{static_cast<const SchemaInfo *>(&Collections::storeSchema())...});
    // Held through pointers: the worker calls a const copy, and work may change what it captured.
    auto job = std::make_shared<F>(work);
    auto settle = std::make_shared<E>(ended);
    auto inTransaction = [job, settle, pending](ObjectStore &worker) -> Carried {
        const auto settled = qScopeGuard([&] {
            pending->release();
            (*settle)();
        });
        return worker.writeTxn([&]() -> Carried {
            if constexpr (std::is_void_v<R>) {
                (*job)(worker);
                return true;
            } else {
                return (*job)(worker);
            }
        });
    };
    if constexpr (std::is_void_v<R>)
        co_await StoreWorker::onWorker<Carried>(std::move(store), inTransaction);
    else
        co_return co_await StoreWorker::onWorker<Carried>(std::move(store), inTransaction);
}

template<class... Collections, class F>
QCoro::Task<ResultOf<F>> write(std::shared_ptr<ObjectStore> store, const F &work)
{
    const auto nothing = [] {};
    return write<Collections...>(std::move(store), work, nothing);
}

// Runs work(ObjectStore &), which only reads the collections, at once on this thread's connection;
// on the worker thread behind the queued writes when one of them writes any of the collections.
template<class... Collections, class F>
QCoro::Task<ResultOf<F>> read(std::shared_ptr<ObjectStore> store, const F &work)
{
    if (!(writePending(*store, Collections::storeSchema()) || ...))
        co_return work(*store);
    co_return co_await StoreWorker::onWorker<ResultOf<F>>(std::move(store), work);
}

} // namespace StoreQueue
