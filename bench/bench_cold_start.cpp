// Cold start with 10,000 stored products: the host program started as a whole process under the
// offscreen platform and timed from its start to its first painted window, against an empty Qt
// Widgets window (empty_widgets_window) started and timed the same way. Both report their first
// paint on their standard output (VTX_QUIT_AT_FIRST_PAINT) and quit. Prints the ratio of the
// medians; the goal is 2.
#include "bench_catalog_products.h"

#include "app/local_data_folder_chooser.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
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

// Starts the program and gives the milliseconds until it reported its first paint; a program that
// fails to report ends the benchmark with an error.
double msToFirstPaint(const QString &program, const ColdStartHome &home, benchmark::State &state)
{
    QProcess child;
    child.setProcessEnvironment(home.environment());
    child.setWorkingDirectory(home.work);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    QByteArray output;
    double ms = -1;
    while (ms < 0 && child.waitForReadyRead(60000)) {
        output += child.readAllStandardOutput();
        if (output.contains("first paint\n"))
            ms = double(clock.nsecsElapsed()) / 1e6;
    }
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
    }
    if (ms < 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 did not report its first paint").arg(program)));
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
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
    const QString host = QStringLiteral(VTX_HOST_PROGRAM);
    const QString empty = QStringLiteral(VTX_EMPTY_WINDOW_PROGRAM);
    std::vector<double> hostMs, emptyMs;
    for (auto _ : state) {
        // One untimed start of each fills the file caches; then the two take turns.
        msToFirstPaint(host, home, state);
        msToFirstPaint(empty, home, state);
        for (int run = 0; run < timedRuns && !state.error_occurred(); ++run) {
            hostMs.push_back(msToFirstPaint(host, home, state));
            emptyMs.push_back(msToFirstPaint(empty, home, state));
        }
    }
    const double hostMedian = median(hostMs);
    const double emptyMedian = median(emptyMs);
    const double ratio = hostMedian / qMax(emptyMedian, 1e-3);
    state.counters["host_first_paint_ms"] = hostMedian;
    state.counters["empty_window_first_paint_ms"] = emptyMedian;
    state.counters["host_vs_empty_ratio"] = ratio;
    std::printf("cold start with %d stored products to the first paint: host %.1f ms, empty Qt Widgets window "
                "%.1f ms (medians of %d): ratio %.2f (goal 2)\n",
                productCount, hostMedian, emptyMedian, timedRuns, ratio);
}

} // namespace

BENCHMARK(BM_ColdStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(1);
