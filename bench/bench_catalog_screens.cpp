// The catalog screens with 10,000 products in the catalog: opening the products section, and a
// list/grid switch on the largest series page and on the largest card page, each measured to its
// next painted frame. Printed against the same frame budget (16 ms) and against filling a plain
// QListView with as many rows and painting one frame.
#include "bench_main.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/products_page.h"
#include "presentations/products/products_routes.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"

#include <QCoreApplication>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int productCount = 10000;
// Used only as a divisor for the printed shares; going over it fails nothing.
constexpr double frameBudgetMs = 16.0;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paints the widget's next frame at once.
void paintNow(QWidget &widget)
{
    widget.repaint();
    QCoreApplication::processEvents();
}

// The value joins parent and machine name with three underscores, as in cat0___c0s1. The title is
// simply the machine name.
ProductSidebarTileDataEntity leaf(const QString &machine, const QString &parentValue, const QString &priority)
{
    ProductSidebarTileDataEntity node;
    node.title = machine;
    node.machineName = machine;
    node.value = parentValue + QStringLiteral("___") + machine;
    node.priority = priority;
    node.isSeriesPage = true;
    return node;
}

// Ten categories of four series; the first series holds a quarter of the catalog.
void fillCatalog()
{
    ProductSidebarEntity tree;
    for (int c = 0; c < 10; ++c) {
        ProductSidebarTileDataEntity category;
        category.machineName = QStringLiteral("cat%1").arg(c);
        category.title = QStringLiteral("Category %1").arg(c + 1);
        category.value = category.machineName;
        category.priority = QString::number(c + 1);
        // A category is not a series page, unlike its leaves; measure() opens one of each kind to
        // time the two page types.
        category.isSeriesPage = false;
        for (int s = 0; s < 4; ++s) {
            category.children.append(leaf(QStringLiteral("c%1s%2").arg(c).arg(s), category.value,
                                          QStringLiteral("%1.%2").arg(c + 1).arg(s + 1)));
            // Reads the child just appended, so it has to follow the append above.
            category.keywords.append(category.children.last().value);
        }
        // The tree receives a copy, so the category must have all its children and keywords by
        // now.
        tree.children.append(category);
        tree.categoryFilters.append(category.machineName);
        tree.productTabs.append(category.title);
    }
    QList<ProductLocalModelV2> products;
    products.reserve(productCount);
    for (int i = 0; i < productCount; ++i) {
        // The first 2,500 products go to series 0 and the rest are spread over all 40. Product
        // 2500 gets series 20, which is category 5 and its series 0. Series 0 also takes its share
        // of the rest and ends with 2,687 products, while the others hold 187 or 188.
        const int series = i < productCount / 4 ? 0 : i % 40;
        const int c = series / 4;
        ProductLocalModelV2 p;
        p.modelId = QStringLiteral("m%1").arg(i);
        p.partcode = QStringLiteral("VX-%1").arg(i, 5, 10, QLatin1Char('0'));
        p.onelineDescription = QStringLiteral("Managed switch with %1 ports and a long description").arg(8 + i % 40);
        ProductFilterLocalModel facets;
        facets.category = QStringLiteral("cat%1").arg(c);
        // These names must be built exactly as the tree's machine names are in the loop above,
        // since they are what ties a product to its leaf.
        facets.series = QStringLiteral("c%1s%2").arg(c).arg(series % 4);
        facets.type = facets.series;
        // The first two numbers repeat the leaf's priority and the third counts products: product
        // 2500 gets 6.1.2501 under the leaf 6.1.
        facets.priority = QStringLiteral("%1.%2.%3").arg(c + 1).arg(series % 4 + 1).arg(i + 1);
        p.filter = facets;
        products.append(p);
    }
    SettingsController::instance().setProductSidebar(tree);
    ProductsController::instance().setProducts(ProductsCatalogMap(products));
    AppController::instance().setFirstSyncDone(true);
}

// All values are in milliseconds. The two switch times are the mean of one change to the list and
// one back to the grid.
struct Timings {
    double openSection = 0;
    double seriesSwitch = 0;
    double cardSwitch = 0;
    double listView = 0;
};

// Each call builds a fresh window and page. The grid/list choice is shared state outside this
// function: it is set to grid at the start and is grid again at the end, so runs begin alike.
Timings measure()
{
    Timings t;
    // Declared before the page and the list view, which are its children: they are destroyed first
    // and leave the window's child list, so nothing is deleted twice.
    QWidget window;
    window.resize(1600, 1000);
    window.show();
    RootController::instance().updateSideBarEnum(SideBarEnum::products);
    FiltersManagerController::instance().setCurrentPage(SideBarEnum::products);
    isGridView() = true;

    // The window is already shown, so this time covers only making, showing and painting the page.
    auto start = Clock::now();
    auto page = std::make_unique<ProductsPage>(&window);
    page->resize(window.size());
    page->show();
    paintNow(window);
    t.openSection = msSince(start);

    const ProductSidebarEntity tree = *SettingsController::instance().productSidebar();
    // The first leaf is c0s0, the series with 2,687 products.
    ProductsRoutes::openCatalogNode(tree.children.first().children.first());
    // Ending the transition and painting once before the clock starts keeps the page's opening out
    // of the switch time.
    page->navigator()->finishTransitions();
    paintNow(window);
    start = Clock::now();
    isGridView() = false;
    // Painted between the two changes; otherwise the second would undo the first before any frame
    // showed it.
    paintNow(window);
    isGridView() = true;
    paintNow(window);
    t.seriesSwitch = msSince(start) / 2;

    // The first category itself, whose four series together hold 3,248 products.
    ProductsRoutes::openCatalogNode(tree.children.first());
    page->navigator()->finishTransitions();
    paintNow(window);
    start = Clock::now();
    isGridView() = false;
    paintNow(window);
    isGridView() = true;
    paintNow(window);
    t.cardSwitch = msSince(start) / 2;

    QStringList rows;
    rows.reserve(productCount);
    for (int i = 0; i < productCount; ++i)
        rows.append(QStringLiteral("VX-%1").arg(i, 5, 10, QLatin1Char('0')));
    // The row texts are made before the clock starts, so the baseline covers the model, the view
    // and one paint.
    start = Clock::now();
    QStringListModel model(rows);
    QListView list(&window);
    list.setModel(&model);
    list.resize(window.size());
    list.show();
    paintNow(window);
    t.listView = msSince(start);
    return t;
}

void BM_CatalogScreens(benchmark::State &state)
{
    Timings last;
    for (auto _ : state) {
        last = measure();
        // The sum of the three screen times, in seconds; the list view's time is left out.
        state.SetIterationTime((last.openSection + last.seriesSwitch + last.cardSwitch) / 1000.0);
    }
    // The counters and the printed line show the last run only, not a mean over the runs.
    state.counters["open_ms"] = last.openSection;
    state.counters["series_switch_ms"] = last.seriesSwitch;
    state.counters["card_switch_ms"] = last.cardSwitch;
    state.counters["listview_ms"] = last.listView;
    std::printf("open %.1f ms (%.2f of the %.0f ms frame, %.2f x QListView), series switch %.1f ms (%.2f), "
                "card switch %.1f ms (%.2f); QListView of %d rows %.1f ms\n",
                last.openSection, last.openSection / frameBudgetMs, frameBudgetMs, last.openSection / last.listView,
                last.seriesSwitch, last.seriesSwitch / frameBudgetMs, last.cardSwitch, last.cardSwitch / frameBudgetMs,
                productCount, last.listView);
}
BENCHMARK(BM_CatalogScreens)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The store and the catalog every benchmark here reads, filled once before the first.
const BenchPreparation prepareCatalogScreens([] {
    // Static, so that the folder outlives this function: the store opened in it is still in use
    // while the benchmarks run.
    static QTemporaryDir data;
    AppDatabase::load(data.path());
    fillCatalog();
});

} // namespace
