// Memory of the loaded catalog: 10,000 products stored, then loaded into the catalog holder the way
// the app loads them. Prints the growth of the resident set against the stored records' bytes; the
// goal is a resident set within twice those bytes plus what the app held before loading.
#include "bench_catalog_products.h"

#include "controllers/products_controller.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace {

using BenchCatalog::await;
using BenchCatalog::products;

constexpr int productCount = 10000;

// The resident set in bytes, after the heap has given back what it holds free.
double residentBytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

void BM_LoadedCatalogResidentSet(benchmark::State &state)
{
    QTemporaryDir folder;
    LocalDataFolder::setExternalDirPath(folder.path());
    AppDatabase::load(folder.path());
    const auto store = AppDatabase::instance();
    // The catalog holder starts its own first load when it is made: made while the store is still
    // empty, and that load ended, so that the one measured below is the only one under way.
    auto &catalog = ProductsController::instance();
    while (!catalog.isInitiallyLoaded()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    {
        await(ProductsLocalRepository().saveProductsV2(products(productCount)));
    }
    const double storedBytes =
        double(store->writeTxn([&] { return store->collection<ProductLocalModelV2>().readEncoded().buffer.size(); }));
    double before = 0, after = 0;
    for (auto _ : state) {
        before = residentBytes();
        await(catalog.loadProducts());
        after = residentBytes();
    }
    const double ratio = (after - before) / qMax(storedBytes, 1.0);
    state.counters["stored_MB"] = storedBytes / 1e6;
    state.counters["loaded_growth_MB"] = (after - before) / 1e6;
    state.counters["growth_vs_stored_ratio"] = ratio;
    std::printf("memory with %d products loaded: resident set grew %.1f MB over %.1f MB before loading; stored "
                "records %.1f MB: ratio %.2f (goal 2)\n",
                productCount, (after - before) / 1e6, before / 1e6, storedBytes / 1e6, ratio);
    store->close();
}

} // namespace

BENCHMARK(BM_LoadedCatalogResidentSet)->Unit(benchmark::kMillisecond)->Iterations(1);
