#pragma once

// Bulk reads and writes of one collection, run on the store's worker thread with its own connection
// (ObjectStore::worker) on copied records: the encoding or decoding and the file work alike, so a
// batch of thousands of records leaves the window responsive. A failure reaches the awaiting
// caller as thrown.
//
//     co_await StoreWorker::putAll(store, products);            // one transaction, all or nothing
//     const QList<ProductLocalModelV2> all = co_await StoreWorker::findAll<ProductLocalModelV2>(store);

#include "core/app_workers.h"
#include "core/caught_outcome.h"
#include "data/store/object_store.h"

#include <QFuture>
#include <QScopeGuard>

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <memory>

namespace StoreWorker {

// How many records one encoding task of a batch takes: enough that a task outweighs its
// hand-over, few enough that the first is ready soon and the others spread over the cores.
inline constexpr qsizetype encodedChunkRecords = 256;

// Encodes the records in chunks on the app's worker pool, and stores each chunk on the worker
// connection as soon as it and those before it are encoded, all in one write transaction: all or
// nothing, so a kill in the middle loses only this batch, and the inserts of one chunk overlap the
// encoding of the next. The transaction starts once the first chunk is encoded. Every chunk task
// has ended when this returns, whatever failed.
template<class T>
CaughtOutcome<QList<qint64>> putCaught(std::shared_ptr<ObjectStore> store, QList<T> records)
{
    return caught<QList<qint64>>([&] {
        ObjectStore &worker = store->worker();
        auto collection = worker.collection<T>();
        const OffsetTables &tables = worker.offsetTables();
        // Each task moves its own records out: disjoint elements of a list detached here, once.
        T *const all = records.data();
        QList<QFuture<CaughtOutcome<EncodedBatch>>> chunks;
        const auto waitForAll = qScopeGuard([&] {
            for (auto &chunk : chunks) {
                if (chunk.isValid())
                    chunk.waitForFinished();
            }
        });
        for (qsizetype from = 0; from < records.size(); from += encodedChunkRecords) {
            const qsizetype to = qMin(records.size(), from + encodedChunkRecords);
            chunks.append(AppWorkers::run([all, from, to, &tables] {
                return caught<EncodedBatch>([&] {
                    QList<T> part;
                    part.reserve(to - from);
                    for (qsizetype i = from; i < to; ++i)
                        part.append(std::move(all[i]));
                    return ObjectCollection<T>::encode(part, tables);
                });
            }));
        }
        const auto encoded = [](QFuture<CaughtOutcome<EncodedBatch>> &chunk) { return chunk.takeResult().take(); };
        if (chunks.isEmpty())
            return worker.writeTxn([&] { return collection.putEncoded({}); });
        // The first chunk is awaited before the write begins, so the file is not locked for it.
        EncodedBatch first = encoded(chunks.first());
        return worker.writeTxn([&] {
            QList<qint64> ids = collection.putEncoded(first);
            first = {};
            ids.reserve(records.size());
            for (qsizetype c = 1; c < chunks.size(); ++c)
                ids += collection.putEncoded(encoded(chunks[c]));
            return ids;
        });
    });
}

// Stores the records in one write transaction of their own; a record whose unique key is stored
// replaces the stored one. The encoding runs on the app's worker pool and the file work on the
// store's worker thread, side by side (putCaught).
template<class T>
QCoro::Task<void> putAll(std::shared_ptr<ObjectStore> store, QList<T> records)
{
    // The records are moved into the call: QtConcurrent::run hands the arguments it was given to
    // the function as copies, and a copy of the list shares its records, which putCaught's first
    // write access would then copy one by one before any encoding starts.
    QFuture<CaughtOutcome<QList<qint64>>> storing = AppWorkers::runOn(
        ObjectStore::workerThread(), [store = std::move(store), records = std::move(records)]() mutable {
            return putCaught<T>(std::move(store), std::move(records));
        });
    const CaughtOutcome<QList<qint64>> stored = co_await storing;
    if (stored.failure)
        std::rethrow_exception(stored.failure);
}

// Runs work(ObjectStore &) on the store's worker thread with the worker connection; its result, or
// what it threw, reaches the awaiting caller.
// The result comes back through a holder of its own, not as the future's result: the awaited
// future's copy would stay with its watcher until a later turn of the event loop deletes it, which
// for a read of the whole catalog is a second catalog in memory.
// The work is taken by reference and copied before the first suspension: a closure passed by value
// would be a temporary of the caller's co_await, which g++ 12 destroys twice.
template<class R, class F>
QCoro::Task<R> onWorker(std::shared_ptr<ObjectStore> store, const F &work)
{
    const auto outcome = std::make_shared<CaughtOutcome<R>>();
    QFuture<void> running = AppWorkers::runOn(ObjectStore::workerThread(), [store, work, outcome] {
        *outcome = caught<R>([&] { return work(store->worker()); });
    });
    co_await running;
    co_return outcome->take();
}

// Every stored record in id order, read and decoded on the store's worker thread.
template<class T>
QCoro::Task<QList<T>> findAll(std::shared_ptr<ObjectStore> store)
{
    const auto readAll = [](ObjectStore &worker) {
        return ObjectCollection<T>::decode(worker.collection<T>().readEncoded(), worker.offsetTables());
    };
    co_return co_await onWorker<QList<T>>(std::move(store), readAll);
}

} // namespace StoreWorker
