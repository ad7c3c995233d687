// Two years of generated order lines (as the sample back-end serves them, about 50,000 with the
// quotes): the back-end's aggregation of them into one analysis, and the app's decoding of that
// reply. Each prints its ratio against a plain loop summing the same values and volumes.
#include "analysis_aggregation.h"
#include "data/models/remote/orders_analysis/order_other_tab_detail_analysis_model.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QJsonDocument>

#include <cstdio>
#include <functional>

namespace {

QList<const SampleOrderLine *> benchOrderLines()
{
    QList<const SampleOrderLine *> lines;
    for (const SampleOrderLine &line : sampleOrderLines(QStringLiteral("admin")))
        if (!line.quote)
            lines.append(&line);
    return lines;
}

QByteArray benchReply(const QList<const SampleOrderLine *> &lines)
{
    QJsonObject reply{{"status", "1"},
                      {"message", "Success"},
                      {"grand_total", 0},
                      {"date_range", QJsonObject{{"start_date", "01-01-2025"}, {"end_date", "31-12-2026"}}},
                      {"analysis", analysisDimensions(lines, true)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// The baseline: what any aggregation must at least do, one pass summing values and volumes.
double benchPlainSums(const QList<const SampleOrderLine *> &lines)
{
    double value = 0;
    double volume = 0;
    for (const SampleOrderLine *line : lines) {
        value += line->value;
        volume += line->volume;
    }
    return value + volume;
}

// Nanoseconds per run, the best of a few rounds.
double benchNanos(const std::function<void()> &run, int repeats)
{
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < repeats; ++i)
            run();
        const double each = double(timer.nsecsElapsed()) / repeats;
        best = round == 0 ? each : std::min(best, each);
    }
    return best;
}

void benchReportRatio(benchmark::State &state, const char *name, double measured, double baseline)
{
    state.counters["ratio_vs_plain_loop"] = measured / baseline;
    std::printf("%s: %.0f us, plain loop %.1f us, ratio %.1f\n", name, measured / 1000, baseline / 1000,
                measured / baseline);
}

void BM_BackendAggregation(benchmark::State &state)
{
    const QList<const SampleOrderLine *> lines = benchOrderLines();
    state.SetLabel(std::to_string(lines.size()) + " order lines");
    for (auto _ : state)
        benchmark::DoNotOptimize(analysisDimensions(lines, true));
    double sink = 0;
    const double baseline = benchNanos([&] { sink += benchPlainSums(lines); }, 200);
    benchmark::DoNotOptimize(sink);
    const double measured = benchNanos([&] { benchmark::DoNotOptimize(analysisDimensions(lines, true)); }, 5);
    benchReportRatio(state, "aggregation", measured, baseline);
}
BENCHMARK(BM_BackendAggregation)->Unit(benchmark::kMillisecond);

void BM_AppDecoding(benchmark::State &state)
{
    const QList<const SampleOrderLine *> lines = benchOrderLines();
    const QByteArray reply = benchReply(lines);
    state.SetLabel(std::to_string(reply.size()) + " reply bytes");
    const auto decode = [&reply] {
        return OrderOtherTabDetailAnalysisModel::fromMap(QJsonDocument::fromJson(reply).object());
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(decode());
    double sink = 0;
    const double baseline = benchNanos([&] { sink += benchPlainSums(lines); }, 200);
    benchmark::DoNotOptimize(sink);
    const double measured = benchNanos([&] { benchmark::DoNotOptimize(decode()); }, 50);
    benchReportRatio(state, "decoding", measured, baseline);
}
BENCHMARK(BM_AppDecoding)->Unit(benchmark::kMicrosecond);

} // namespace
