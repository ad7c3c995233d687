// The product search per keystroke over 10,000 generated products, typed letter by letter and
// pasted whole: the suggestion list (pins, facets, priority order) and the catalog lists' filter,
// each printed as a ratio against a plain substring scan of the same texts folded beforehand (the
// codes for the suggestions, which match only codes; codes and descriptions for the filter, which
// matches both), with both times.
#include "bench_main.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "functions/filters/product_search_texts.h"
#include "functions/filters/product_suggestion_assembly.h"
#include "functions/text_folding.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace {

constexpr int kSearchProducts = 10000;
const QStringList kKeystrokes{"v", "vs", "vs-", "vs-1", "vs-12", "vs-123", "vs-12", "vs-1"};
// Whole queries pasted into the field, each after it was cleared: every one starts from the full
// list, where a typed letter only narrows the hits of the one before.
const QStringList kPasted{"vs-123", "vs-45", "switch", "vs-9", "vs-1234", "vs-77"};

struct SearchFixture {
    QList<ProductLocalModelV2> products;
    QStringList folded;
    QStringList foldedDescriptions;
    // What a page folds when it takes its products.
    QList<ProductSearchTexts> texts;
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
            foldedDescriptions.append(TextFolding::searchCopy(*p.onelineDescription));
        }
        texts = ProductSearchTexts::of(products);
    }
};

const SearchFixture &searchFixture()
{
    static const SearchFixture f;
    return f;
}

enum class Scanned { codes, codesAndDescriptions };

double plainScanSeconds(const QString &query, Scanned scanned)
{
    const SearchFixture &f = searchFixture();
    QElapsedTimer timer;
    timer.start();
    int hits = 0;
    if (scanned == Scanned::codes) {
        for (const QString &code : f.folded)
            hits += code.contains(query) ? 1 : 0;
    } else {
        for (qsizetype i = 0; i < f.folded.size(); ++i)
            hits += f.folded.at(i).contains(query) || f.foldedDescriptions.at(i).contains(query) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    return double(timer.nsecsElapsed()) / 1e9;
}

void report(benchmark::State &state, double ours, double baseline, int keystrokes)
{
    state.counters["ratio_vs_plain_scan"] = baseline > 0 ? ours / baseline : 0;
    state.counters["keystroke_ms"] = keystrokes > 0 ? 1e3 * ours / keystrokes : 0;
    state.counters["plain_scan_ms"] = keystrokes > 0 ? 1e3 * baseline / keystrokes : 0;
}

// The filters read their facets from the store.
const BenchPreparation prepareStore([] { openBenchStore(); });

} // namespace

static void suggestionsPerKeystroke(benchmark::State &state, bool pasted)
{
    const SearchFixture &f = searchFixture();
    ProductSuggestionAssembly assembly;
    assembly.setCandidates(f.products);
    assembly.setPins(f.products.mid(100, 20));
    const ProductFacetPools::FacetMap managed{{0, {"managed"}}};
    assembly.setFacets(ProductFacetPools::pool(managed, {}, {}, {}, {}, {}, {}), true);
    (void)assembly.suggestions(QString()); // the narrowed, ordered list is made once
    const QStringList &queries = pasted ? kPasted : kKeystrokes;
    double ours = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        const QString query = queries.at(n++ % queries.size());
        if (pasted)
            benchmark::DoNotOptimize(assembly.suggestions(QString()).size());
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(assembly.suggestions(query).size());
        ours += double(timer.nsecsElapsed()) / 1e9;
        baseline += plainScanSeconds(query, Scanned::codes);
    }
    report(state, ours, baseline, n);
}

static void BM_SuggestionsPerKeystroke(benchmark::State &state)
{
    suggestionsPerKeystroke(state, false);
}
BENCHMARK(BM_SuggestionsPerKeystroke)->Unit(benchmark::kMillisecond);

static void BM_SuggestionsPasted(benchmark::State &state)
{
    suggestionsPerKeystroke(state, true);
}
BENCHMARK(BM_SuggestionsPasted)->Unit(benchmark::kMillisecond);

// The same keystrokes typed into the search field of a product page with the 10,000 products as
// its suggestions: from the field's text change to the open list holding its new rows.
static void suggestionListPerKeystroke(benchmark::State &state, bool pasted)
{
    const SearchFixture &f = searchFixture();
    FiltersManagerController::instance().setCategoryCountSource([] { return 1; });
    QWidget window;
    window.resize(1200, 800);
    ProductsInPageSearchBarOptions options;
    options.pageLabel = QStringLiteral("Products");
    options.parentFocusScope = &window;
    for (const ProductLocalModelV2 &p : f.products)
        options.suggestions.append({p.partcode, QVariant::fromValue(p)});
    auto *bar = new ProductsInPageSearchBarWidget(std::move(options), &window);
    bar->move(40, 80);
    window.show();
    textfields::VDTextField *field = bar->bar()->field();
    field->focusInput();
    bar->bar()->showSuggestions();
    QCoreApplication::processEvents();
    const QStringList &queries = pasted ? kPasted : kKeystrokes;
    double ours = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        const QString query = queries.at(n++ % queries.size());
        if (pasted) {
            field->controller()->setText(QString());
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QElapsedTimer timer;
        timer.start();
        field->controller()->setText(query);
        ours += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(bar->bar()->suggestionList());
        baseline += plainScanSeconds(query, Scanned::codes);
        // The turn of the event loop after the keystroke: the first row's highlight, the old
        // rows' deletion (which processEvents alone leaves pending outside a running loop).
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    report(state, ours, baseline, n);
}

static void BM_SuggestionListPerKeystroke(benchmark::State &state)
{
    suggestionListPerKeystroke(state, false);
}
BENCHMARK(BM_SuggestionListPerKeystroke)->Unit(benchmark::kMillisecond);

static void BM_SuggestionListPasted(benchmark::State &state)
{
    suggestionListPerKeystroke(state, true);
}
BENCHMARK(BM_SuggestionListPasted)->Unit(benchmark::kMillisecond);

static void applyProductFiltersPerKeystroke(benchmark::State &state, bool pasted)
{
    const SearchFixture &f = searchFixture();
    FiltersManagerController &manager = FiltersManagerController::instance();
    manager.setCategoryCountSource([] { return 1; });
    FiltersController &page = FiltersController::instance(manager.currentPage());
    const QStringList &queries = pasted ? kPasted : kKeystrokes;
    double ours = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        const QString query = queries.at(n++ % queries.size());
        if (pasted)
            page.setSearchText(QString());
        page.setSearchText(query);
        QElapsedTimer timer;
        timer.start();
        const FiltersController::ProductChoices::Prepared passes = manager.productChoices().prepared();
        int kept = 0;
        for (qsizetype i = 0; i < f.products.size(); ++i)
            kept += passes.matches(f.products.at(i), f.texts.at(i)) ? 1 : 0;
        benchmark::DoNotOptimize(kept);
        ours += double(timer.nsecsElapsed()) / 1e9;
        baseline += plainScanSeconds(query, Scanned::codesAndDescriptions);
    }
    report(state, ours, baseline, n);
}

static void BM_ApplyProductFiltersPerKeystroke(benchmark::State &state)
{
    applyProductFiltersPerKeystroke(state, false);
}
BENCHMARK(BM_ApplyProductFiltersPerKeystroke)->Unit(benchmark::kMillisecond);

static void BM_ApplyProductFiltersPasted(benchmark::State &state)
{
    applyProductFiltersPerKeystroke(state, true);
}
BENCHMARK(BM_ApplyProductFiltersPasted)->Unit(benchmark::kMillisecond);
