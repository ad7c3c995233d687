#pragma once

// Work over a long list cut into consecutive parts that run side by side on the shared thread pool:
// the calling thread takes the first part itself and then waits for the others, so a caller that
// is itself a pool thread never waits on a pool it keeps busy.
//
//     const QList<QList<Record>> parts = ParallelParts::run(items.size(), 256, [&](qsizetype from, qsizetype to) {
//         QList<Record> records;
//         for (qsizetype i = from; i < to; ++i)
//             records.append(convert(items.at(i)));
//         return records;
//     });

#include <QFuture>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "core/caught_outcome.h"

#include <type_traits>

namespace ParallelParts {

// part(from, to) for consecutive ranges covering [0, count), at least `smallestPart` long except
// the last, and about two per thread of the pool (so that one slow part does not leave the others
// idle). Returns the parts' results in order once every part has ended; when parts threw, what
// the first of them threw is rethrown then. No part runs when count is 0.
template<class F>
auto run(qsizetype count, qsizetype smallestPart, F part) -> QList<std::invoke_result_t<F &, qsizetype, qsizetype>>
{
    using Result = std::invoke_result_t<F &, qsizetype, qsizetype>;
    const auto runPart = [&part](qsizetype from, qsizetype to) {
        return caught<Result>([&] { return part(from, to); });
    };
    QList<Result> results;
    if (count <= 0)
        return results;
    const qsizetype threads = qMax(1, QThreadPool::globalInstance()->maxThreadCount());
    const qsizetype size = qMax(qMax<qsizetype>(1, smallestPart), (count + 2 * threads - 1) / (2 * threads));
    QList<QFuture<CaughtOutcome<Result>>> others;
    for (qsizetype from = size; from < count; from += size)
        others.append(QtConcurrent::run(runPart, from, qMin(count, from + size)));
    QList<CaughtOutcome<Result>> outcomes{runPart(0, qMin(count, size))};
    for (QFuture<CaughtOutcome<Result>> &other : others)
        outcomes.append(other.takeResult());
    results.reserve(outcomes.size());
    for (CaughtOutcome<Result> &outcome : outcomes)
        results.append(outcome.take());
    return results;
}

} // namespace ParallelParts
