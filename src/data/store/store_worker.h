#pragma once

// Bulk reads and writes of one collection with the encoding or decoding done in a worker thread on
// copied records; only the file work runs on the calling thread, so a batch of thousands of records
// leaves the window responsive. A failure on either side reaches the awaiting caller as thrown.
//
//     co_await StoreWorker::putAll(store, products);            // one transaction, all or nothing
//     const QList<ProductLocalModelV2> all = co_await StoreWorker::findAll<ProductLocalModelV2>(store);

#include "data/store/object_store.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

#include <exception>
#include <memory>

namespace StoreWorker {

template <class R>
struct Outcome {
    R value;
    std::exception_ptr failure;
};

// The work's result, or what it threw: a worker thread hands either back to the awaiting caller.
template <class R, class F>
Outcome<R> caught(F work)
{
    Outcome<R> outcome;
    try {
        outcome.value = work();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

template <class T>
Outcome<EncodedBatch> encodeCaught(const QList<T> &records, const OffsetTables &tables)
{
    return caught<EncodedBatch>([&] { return ObjectCollection<T>::encode(records, tables); });
}

template <class T>
Outcome<QList<T>> decodeCaught(const EncodedBatch &batch, const OffsetTables &tables)
{
    return caught<QList<T>>([&] { return ObjectCollection<T>::decode(batch, tables); });
}

// Stores the records in one write transaction of their own; a record whose unique key is stored
// replaces the stored one.
template <class T>
QCoro::Task<void> putAll(std::shared_ptr<ObjectStore> store, QList<T> records)
{
    QFuture<Outcome<EncodedBatch>> encoding =
        QtConcurrent::run(&encodeCaught<T>, std::move(records), store->offsetTables());
    const Outcome<EncodedBatch> encoded = co_await encoding;
    if (encoded.failure)
        std::rethrow_exception(encoded.failure);
    store->writeTxn([&] { store->collection<T>().putEncoded(encoded.value); });
}

// Every stored record in id order, read in one transaction.
template <class T>
QCoro::Task<QList<T>> findAll(std::shared_ptr<ObjectStore> store)
{
    EncodedBatch batch = store->writeTxn([&] { return store->collection<T>().readEncoded(); });
    QFuture<Outcome<QList<T>>> decoding = QtConcurrent::run(&decodeCaught<T>, std::move(batch), store->offsetTables());
    Outcome<QList<T>> decoded = co_await decoding;
    if (decoded.failure)
        std::rethrow_exception(decoded.failure);
    co_return std::move(decoded.value);
}

} // namespace StoreWorker
