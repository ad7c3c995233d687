#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>

// The result of a worker's future, taken out of the future. Awaiting a QFuture directly copies its
// result and leaves the future's own share of it in the future, which lives on in the watcher that
// awaited it until that watcher is deleted later on the awaiting thread. A large list of records
// let go before that (on a worker, as WorkerRelease does) is then freed by the watcher, on the UI
// thread, in one long stall. Taken, the result has no holder but the caller.
namespace WorkerResult {

// Waits for `future` and hands back its result, moved out of it; rethrows its failure. `future`
// is the caller's own: nobody else awaits or reads it.
template<class T>
QCoro::Task<T> taken(QFuture<T> future)
{
    co_await QFuture<void>(future);
    co_return future.takeResult();
}

} // namespace WorkerResult
