// Memory of the loaded catalog: 10,000 products stored, then loaded into the catalog holder the way
// the app loads them. Prints the growth of the resident set against the stored records' bytes; the
// goal is a resident set within twice those bytes plus what the app held before loading.
#include "controllers/products_controller.h"
#include "core/local_data_folder.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int productCount = 10000;

ProductLocalModelV2 product(int i)
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("vx-%1").arg(i, 5, 10, QLatin1Char('0'));
    p.partcode = p.modelId.toUpper();
    p.onelineDescription = QStringLiteral("Managed switch %1, 24 gigabit ports").arg(p.partcode);
    p.category = QStringLiteral("Switches");
    p.subCategory = QStringLiteral("Switches Series %1").arg(i % 7 + 1);
    p.webImageUrl = QStringLiteral("/media/products/switches/%1.png").arg(p.modelId);
    for (auto *text : {&p.chinaStock, &p.uaeStock, &p.usaStock, &p.indiaStock, &p.transitToUae, &p.cartonQty,
                       &p.cartonWeight, &p.productWeight, &p.uaeStockColor, &p.chinaStockColor})
        *text = QString::number(i % 300);
    ProductFilterLocalModel filter;
    filter.priority = QStringLiteral("1.%1.%2").arg(i % 7 + 1).arg(i);
    filter.series = p.subCategory;
    p.filter = filter;
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("usd");
    usd.symbol = QStringLiteral("$");
    usd.l1 = QString::number(50 + i % 400);
    usd.l2 = QString::number(45 + i % 400);
    ProductLevelPriceLocalModel level;
    level.country = QStringLiteral("uae");
    level.iso2 = QStringLiteral("AE");
    level.prices = {usd, usd, usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {level, level};
    p.priceV2 = price;
    return p;
}

template <class T>
void await(QCoro::Task<T> task)
{
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
    };
    auto running = run();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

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
    {
        QList<ProductLocalModelV2> products;
        for (int i = 0; i < productCount; ++i)
            products.append(product(i));
        await(ProductsLocalRepository().saveProductsV2(products));
    }
    const double storedBytes =
        double(store->writeTxn([&] { return store->collection<ProductLocalModelV2>().readEncoded().buffer.size(); }));
    auto &catalog = ProductsController::instance();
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
