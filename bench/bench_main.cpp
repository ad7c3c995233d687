/*
 * Gathers steps that static objects in other files register before main starts, then runs them
 * around the benchmarks. Main walks the preparation list forwards and the cleanup list backwards.
 */
#include "bench_main.h"

#include "data/store/app_database.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

// A function-local static is built on first use, so a registering object in any file finds a ready
// list, whatever the initialization order between files.
std::vector<std::function<void()>> &preparationSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::vector<std::function<void()>> &cleanupSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace

BenchCleanup::BenchCleanup(std::function<void()> step)
{
    cleanupSteps().push_back(std::move(step));
}

BenchPreparation::BenchPreparation(std::function<void()> step)
{
    preparationSteps().push_back(std::move(step));
}

void openBenchStore()
{
    static QTemporaryDir folder;
    AppDatabase::load(folder.path());
}

int main(int argc, char **argv)
{
    // QApplication picks its platform plugin while being constructed, so the variable must be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const std::function<void()> &step : preparationSteps())
        step();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto step = cleanupSteps().rbegin(); step != cleanupSteps().rend(); ++step)
        (*step)();
    return 0;
}
