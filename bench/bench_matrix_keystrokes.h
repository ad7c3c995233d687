#pragma once

// One keystroke of a matrix search as the list page does it (placeholders in place of the rows at
// the text change; then the feed's show: the folded test, the rows handed to the model, which
// tells the view), against its floor: one plain substring
// scan of the rows' texts folded beforehand. Typed: every query letter by letter, each keystroke
// after the one before (the page narrows the hits); pasted: each query whole into the full list.
#include "functions/text_folding.h"
#include "widgets/shared/list_page/list_page_feed.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace BenchMatrixKeystrokes {

struct Figures {
    double ours = 0;
    double scan = 0;
    int keystrokes = 0;
};

// Nanoseconds of the plain scan of every query in `queries`, the best of a few rounds.
inline double scanNanos(const QStringList &folded, const QStringList &queries)
{
    double best = -1;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const QString &query : queries) {
            const QString foldedQuery = TextFolding::searchCopy(query);
            int hits = 0;
            for (const QString &text : folded)
                hits += text.contains(foldedQuery) ? 1 : 0;
            benchmark::DoNotOptimize(hits);
        }
        const double each = double(timer.nsecsElapsed());
        best = best < 0 ? each : std::min(best, each);
    }
    return best;
}

// `show` runs one keystroke of the page for a query; with none it clears the search (untimed,
// before a pasted query or the first letter of a typed one).
inline Figures measure(const QStringList &folded, const QStringList &queries, bool typed,
                       const std::function<void(const std::optional<QString> &)> &show)
{
    QStringList keys;
    for (const QString &query : queries) {
        if (!typed) {
            keys.append(query);
            continue;
        }
        for (int n = 1; n <= query.size(); ++n)
            keys.append(query.left(n));
    }
    Figures figures;
    figures.keystrokes = int(keys.size());
    double best = -1;
    for (int round = 0; round < 7; ++round) {
        double total = 0;
        for (int i = 0; i < keys.size(); ++i) {
            // A pasted query, or the first letter of a typed one, starts from the full list.
            if (!typed || i == 0 || !keys.at(i).startsWith(keys.at(i - 1)))
                show(std::nullopt);
            QElapsedTimer timer;
            timer.start();
            show(keys.at(i).trimmed());
            total += double(timer.nsecsElapsed());
        }
        best = best < 0 ? total : std::min(best, total);
    }
    figures.ours = best;
    figures.scan = scanNanos(folded, keys);
    return figures;
}

inline void report(benchmark::State &state, const char *name, const Figures &f)
{
    const double ratio = f.scan > 0 ? f.ours / f.scan : 0;
    state.counters[std::string("ratio_vs_plain_scan_") + name] = ratio;
    std::printf(
        "search keystroke %s (folded test and model, no paint): %.3f ms a key, plain scan of folded texts %.3f ms, "
        "ratio %.2f (%d keys)\n",
        name, f.ours / f.keystrokes / 1e6, f.scan / f.keystrokes / 1e6, ratio, f.keystrokes);
}

} // namespace BenchMatrixKeystrokes
