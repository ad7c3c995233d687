#pragma once

// Work over a long list cut into consecutive parts that run side by side on the app's worker pool:
// the calling thread and one helper per pool thread each take the next part not yet taken until
// none is left, so a caller that is itself a pool thread never waits on a pool it keeps busy (it
// does every part itself when no helper gets a thread), and no thread waits while parts remain.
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

#include "core/app_workers.h"
#include "core/caught_outcome.h"

#include <atomic>
#include <type_traits>
#include <vector>

namespace ParallelParts {

// Parts per thread of the pool: enough that the last ones to end are short (on two cores the
// calling thread and two helpers share them), few enough that a part outweighs its hand-over.
inline constexpr qsizetype partsPerThread = 4;

// part(from, to) for consecutive ranges covering [0, count), at least `smallestPart` long except
// the last. Returns the parts' results in order once every part has ended; when parts threw, what
// the first of them threw is rethrown then. No part runs when count is 0.
template<class F>
auto run(qsizetype count, qsizetype smallestPart, F part) -> QList<std::invoke_result_t<F &, qsizetype, qsizetype>>
{
    using Result = std::invoke_result_t<F &, qsizetype, qsizetype>;
    QList<Result> results;
    if (count <= 0)
        return results;
    const qsizetype threads = qMax(1, AppWorkers::pool().maxThreadCount());
    const qsizetype size =
        qMax(qMax<qsizetype>(1, smallestPart), (count + partsPerThread * threads - 1) / (partsPerThread * threads));
    const qsizetype parts = (count + size - 1) / size;
    std::vector<CaughtOutcome<Result>> outcomes(static_cast<size_t>(parts));
    std::atomic<qsizetype> next{0};
    const auto takeParts = [&] {
        for (qsizetype k = next.fetch_add(1); k < parts; k = next.fetch_add(1)) {
            const qsizetype from = k * size;
            outcomes[static_cast<size_t>(k)] = caught<Result>([&] { return part(from, qMin(count, from + size)); });
        }
    };
    QList<QFuture<void>> helpers;
    for (qsizetype t = 0; t < qMin(threads, parts - 1); ++t)
        helpers.append(AppWorkers::run(takeParts));
    takeParts();
    // A helper that has not started yet runs here, finding no part left.
    for (QFuture<void> &helper : helpers)
        helper.waitForFinished();
    results.reserve(parts);
    for (CaughtOutcome<Result> &outcome : outcomes)
        results.append(outcome.take());
    return results;
}

} // namespace ParallelParts
