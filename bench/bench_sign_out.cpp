// Sign-out with 10,000 stored products: the catalog's sign-out step strips every product's
// signed-in data and stores the catalog again. A 1 ms timer on the UI thread measures the longest
// gap between its ticks while the step runs: the longest time the window could not have painted.
// Prints that stall against one 60 Hz frame (16 ms), the goal.
#include "bench_catalog_products.h"
#include "bench_ui_stall.h"

#include "controllers/products_controller.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using BenchCatalog::await;

constexpr int productCount = 10000;
using BenchUiStall::frameMs;
using BenchUiStall::longestStall;

void BM_SignOutLongestStall(benchmark::State &state)
{
    QTemporaryDir folder;
    LocalDataFolder::setExternalDirPath(folder.path());
    AppDatabase::load(folder.path());
    const QList<ProductLocalModelV2> products = BenchCatalog::products(productCount);
    auto &catalog = ProductsController::instance();
    ProductsLocalRepository repository;
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        await(repository.saveProductsV2(products));
        await(catalog.loadProducts());
        state.ResumeTiming();
        worst = qMax(worst, longestStall(catalog.reset()));
    }
    state.counters["longest_ui_stall_ms"] = worst;
    state.counters["stall_vs_frame_ratio"] = worst / frameMs;
    std::printf("sign-out of %d products: longest UI-thread stall %.1f ms, one 60 Hz frame %.1f ms: ratio %.2f "
                "(goal 1)\n",
                productCount, worst, frameMs, worst / frameMs);
    AppDatabase::instance()->close();
}

} // namespace

BENCHMARK(BM_SignOutLongestStall)->Unit(benchmark::kMillisecond)->Iterations(3);
