// The product search per keystroke over 10,000 generated products: the suggestion list (pins,
// facets, priority order) and the catalog lists' filter, each printed as a ratio against a plain
// substring scan of the same codes folded beforehand.
#include "bench_main.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "functions/filters/product_suggestion_assembly.h"
#include "functions/text_folding.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

namespace {

constexpr int kSearchProducts = 10000;
const QStringList kKeystrokes{"v", "vs", "vs-", "vs-1", "vs-12", "vs-123", "vs-12", "vs-1"};

struct SearchFixture {
    QList<ProductLocalModelV2> products;
    QStringList folded;
    SearchFixture()
    {
        for (int i = 0; i < kSearchProducts; ++i) {
            ProductLocalModelV2 p;
            p.modelId = QStringLiteral("m%1").arg(i);
            p.partcode = QStringLiteral("VS-%1").arg(i);
            p.onelineDescription = QStringLiteral("Switch %1 ports").arg(8 << (i % 3));
            ProductFilterLocalModel f;
            f.category = QStringLiteral("switches");
            f.type = i % 2 ? QStringLiteral("managed") : QStringLiteral("plain");
            f.series = QStringLiteral("S%1").arg(i % 10);
            f.priority = QStringLiteral("%1.%2").arg(i % 50).arg(i % 7);
            p.filter = f;
            products.append(p);
            folded.append(TextFolding::searchCopy(p.partcode));
        }
    }
};

const SearchFixture &searchFixture()
{
    static const SearchFixture f;
    return f;
}

double plainScanSeconds(const QString &query)
{
    QElapsedTimer timer;
    timer.start();
    int hits = 0;
    for (const QString &code : searchFixture().folded)
        hits += code.contains(query) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    return double(timer.nsecsElapsed()) / 1e9;
}

// The filters read their facets from the store.
const BenchPreparation prepareStore([] { openBenchStore(); });

} // namespace

static void BM_SuggestionsPerKeystroke(benchmark::State &state)
{
    const SearchFixture &f = searchFixture();
    ProductSuggestionAssembly assembly;
    assembly.setCandidates(f.products);
    assembly.setPins(f.products.mid(100, 20));
    const ProductFacetPools::FacetMap managed{{0, {"managed"}}};
    assembly.setFacets(ProductFacetPools::pool(managed, {}, {}, {}, {}, {}, {}), true);
    (void)assembly.suggestions(QString()); // the narrowed, ordered list is made once
    double ours = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        const QString query = kKeystrokes.at(n++ % kKeystrokes.size());
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(assembly.suggestions(query).size());
        ours += double(timer.nsecsElapsed()) / 1e9;
        baseline += plainScanSeconds(query);
    }
    state.counters["ratio_vs_plain_scan"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_SuggestionsPerKeystroke)->Unit(benchmark::kMillisecond);

static void BM_ApplyProductFiltersPerKeystroke(benchmark::State &state)
{
    const SearchFixture &f = searchFixture();
    FiltersManagerController &manager = FiltersManagerController::instance();
    manager.setCategoryCountSource([] { return 1; });
    FiltersController &page = FiltersController::instance(manager.currentPage());
    double ours = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        const QString query = kKeystrokes.at(n++ % kKeystrokes.size());
        page.setSearchText(query);
        QElapsedTimer timer;
        timer.start();
        const FiltersController::ProductChoices choices = manager.productChoices();
        int kept = 0;
        for (const ProductLocalModelV2 &p : f.products)
            kept += choices.matches(p) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
        ours += double(timer.nsecsElapsed()) / 1e9;
        baseline += plainScanSeconds(query);
    }
    state.counters["ratio_vs_plain_scan"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_ApplyProductFiltersPerKeystroke)->Unit(benchmark::kMillisecond);
