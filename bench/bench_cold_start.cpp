// Cold start with 10,000 stored products: the host program started as a whole process under the
// offscreen platform and timed from its start to its first painted window, against an empty Qt
// Widgets window (empty_widgets_window) started and timed the same way. Both report their first
// paint on their standard output (VTX_QUIT_AT_FIRST_PAINT), with the processor time they used until
// then, and quit. Prints the ratio of the medians (the goal is 2) and the floor under it: the
// start-up's fixed pause, which only waits, plus the empty window. The wall times follow the load
// on the machine (both whole processes, loader and libraries included); the processor times hardly
// do, and show the work itself.
// VTX_COLD_START_OTHER_HOST may name the host program of another bundle (a copy of an older build):
// it is then started in turn with the two and its figures are printed beside the host's, so that
// two builds are compared in the same minutes. VTX_COLD_START_HOST may name the host program to time
// in place of this build's own (a copy of it, to be timed beside a copy of another build: a copied
// program starts slower than the linker's own output).
#include "bench_catalog_products.h"

#include "app/app_main.h"
#include "app/local_data_folder_chooser.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int productCount = 10000;
constexpr int timedRuns = 7;

// A home of its own for the started programs: their working folder, whose parent holds the data
// folder the app picks when none was chosen before, and empty platform folders.
struct ColdStartHome {
    QTemporaryDir root;
    QString work = root.filePath(QStringLiteral("work"));
    QString dataFolder = root.filePath(QString::fromLatin1(LocalDataFolderChooser::hiddenFolderName));

    ColdStartHome()
    {
        for (const QString &folder : {work, dataFolder, root.filePath(QStringLiteral("home"))})
            QDir().mkpath(folder);
    }

    [[nodiscard]] QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VTX_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home/data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home/config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("home/cache")));
        return environment;
    }
};

struct FirstPaint {
    double wallMs = -1; // from the start of the process to the report, as seen by this program
    double cpuMs = -1;  // the processor time of the started program until then, as it reports it
};

// Starts the program and times its first paint; a program that fails to report ends the benchmark
// with an error.
FirstPaint timeFirstPaint(const QString &program, const ColdStartHome &home, benchmark::State &state)
{
    static const QRegularExpression report(QStringLiteral("first paint cpu_ms=([0-9.]+)\n"));
    QProcess child;
    child.setProcessEnvironment(home.environment());
    child.setWorkingDirectory(home.work);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    QString output;
    FirstPaint paint;
    while (paint.wallMs < 0 && child.waitForReadyRead(60000)) {
        output += QString::fromLatin1(child.readAllStandardOutput());
        if (const QRegularExpressionMatch match = report.match(output); match.hasMatch()) {
            paint.wallMs = double(clock.nsecsElapsed()) / 1e6;
            paint.cpuMs = match.captured(1).toDouble();
        }
    }
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    if (paint.wallMs < 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 did not report its first paint").arg(program)));
    return paint;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double lowest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double highest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void BM_ColdStartToFirstPaint(benchmark::State &state)
{
    ColdStartHome home;
    {
        LocalDataFolder::setExternalDirPath(home.dataFolder);
        AppDatabase::load(home.dataFolder);
        BenchCatalog::await(ProductsLocalRepository().saveProductsV2(BenchCatalog::products(productCount)));
        AppDatabase::instance()->close();
    }
    const QString host = qEnvironmentVariable("VTX_COLD_START_HOST", QStringLiteral(VTX_HOST_PROGRAM));
    const QString empty = QStringLiteral(VTX_EMPTY_WINDOW_PROGRAM);
    const QString other = qEnvironmentVariable("VTX_COLD_START_OTHER_HOST");
    std::vector<double> hostMs, emptyMs, hostCpuMs, emptyCpuMs, otherMs, otherCpuMs;
    for (auto _ : state) {
        // One untimed start of each fills the file caches; then they take turns.
        timeFirstPaint(host, home, state);
        timeFirstPaint(empty, home, state);
        if (!other.isEmpty())
            timeFirstPaint(other, home, state);
        for (int run = 0; run < timedRuns && !state.error_occurred(); ++run) {
            // The two hosts go first in turn, so that neither always follows the empty window.
            const auto timeOther = [&] {
                const FirstPaint otherPaint = timeFirstPaint(other, home, state);
                otherMs.push_back(otherPaint.wallMs);
                otherCpuMs.push_back(otherPaint.cpuMs);
            };
            if (!other.isEmpty() && run % 2 == 1)
                timeOther();
            const FirstPaint hostPaint = timeFirstPaint(host, home, state);
            const FirstPaint emptyPaint = timeFirstPaint(empty, home, state);
            hostMs.push_back(hostPaint.wallMs);
            hostCpuMs.push_back(hostPaint.cpuMs);
            emptyMs.push_back(emptyPaint.wallMs);
            emptyCpuMs.push_back(emptyPaint.cpuMs);
            if (!other.isEmpty() && run % 2 == 0)
                timeOther();
        }
    }
    const double hostMedian = median(hostMs);
    const double emptyMedian = median(emptyMs);
    const double ratio = hostMedian / qMax(emptyMedian, 1e-3);
    // The host cannot paint before its fixed pause has passed on top of what any Qt Widgets window
    // needs: the lowest time the start-up's order allows.
    const double pauseMs = double(AppMain::forceLogoutDelay.count());
    const double floorMs = pauseMs + emptyMedian;
    const double floorRatio = floorMs / qMax(emptyMedian, 1e-3);
    const double hostCpuMedian = median(hostCpuMs);
    const double emptyCpuMedian = median(emptyCpuMs);
    state.counters["host_first_paint_ms"] = hostMedian;
    state.counters["empty_window_first_paint_ms"] = emptyMedian;
    state.counters["host_vs_empty_ratio"] = ratio;
    state.counters["floor_ms"] = floorMs;
    state.counters["floor_vs_empty_ratio"] = floorRatio;
    state.counters["host_cpu_ms"] = hostCpuMedian;
    state.counters["empty_window_cpu_ms"] = emptyCpuMedian;
    std::printf("cold start with %d stored products to the first paint: host %.1f ms, empty Qt Widgets window "
                "%.1f ms (medians of %d): ratio %.2f (goal 2)\n",
                productCount, hostMedian, emptyMedian, timedRuns, ratio);
    std::printf("floor: the fixed %.0f ms pause plus the empty window, %.1f ms: ratio %.2f; the host %.1f ms above "
                "it (goal: within 15), its fastest start %.1f ms above, its slowest %.1f ms above\n",
                pauseMs, floorMs, floorRatio, hostMedian - floorMs, lowest(hostMs) - floorMs,
                highest(hostMs) - floorMs);
    std::printf("processor time to the first paint: host %.1f ms, empty window %.1f ms (medians): ratio %.2f\n",
                hostCpuMedian, emptyCpuMedian, hostCpuMedian / qMax(emptyCpuMedian, 1e-3));
    if (!otherMs.empty()) {
        const double otherMedian = median(otherMs);
        state.counters["other_host_first_paint_ms"] = otherMedian;
        std::printf("the other host (%s) in the same turns: %.1f ms, %.1f ms above the floor; processor time "
                    "%.1f ms (medians); its fastest start %.1f ms above, its slowest %.1f ms above\n",
                    qPrintable(other), otherMedian, otherMedian - floorMs, median(otherCpuMs),
                    lowest(otherMs) - floorMs, highest(otherMs) - floorMs);
    }
}

} // namespace

BENCHMARK(BM_ColdStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
