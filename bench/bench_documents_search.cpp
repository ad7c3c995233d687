// The documents and favourites sections and the guide search with a large catalog: a change of
// the search text on each section with 10,000 products, to the repainted list (the pauses
// zeroed), against a QSortFilterProxyModel over as many rows in a QListView; and the search of a
// 1 MB guide section, to the first painted screen of its marked result in the guide's view (the
// marking, the view's markup and its document), against QTextDocument::setHtml of the same
// section, with the longest time the UI thread was kept from painting while a query was typed
// into the guide page's search field and its result shown. The ratios are printed.
#include "bench_main.h"
#include "bench_ui_stall.h"
#include "constants/guide_colors.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "functions/guide_markup.h"
#include "presentations/menu/documents/documents_home_page.h"
#include "presentations/menu/favorites/favorite_products_home_page.h"
#include "presentations/products/product_guide/product_guide.h"
#include "widgets/products/guide_workers.h"
#include "widgets/products/html_widget_viewer.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>

#include <QCoroSignal>
#include <QCoroTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDocumentsProducts = 10000;
constexpr int kDocumentsCategories = 10;
const QStringList kDocumentsQueries{"VX-1", "VX-12", "VX-123", "ports", "VX-0", "series 3"};

using DocumentsClock = std::chrono::steady_clock;

double documentsMsSince(DocumentsClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(DocumentsClock::now() - start).count();
}

QString documentsPartcode(int i)
{
    return QStringLiteral("VX-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Ten categories; every product has a document and is a favourite, so both sections list them all.
void fillDocumentsCatalog()
{
    ProductSidebarEntity tree;
    for (int c = 0; c < kDocumentsCategories; ++c) {
        ProductSidebarTileDataEntity category;
        category.machineName = QStringLiteral("cat%1").arg(c);
        category.title = QStringLiteral("Category %1").arg(c + 1);
        category.value = category.machineName;
        category.priority = QString::number(c + 1);
        category.isSeriesPage = true;
        tree.children.append(category);
        tree.categoryFilters.append(category.machineName);
        tree.productTabs.append(category.title);
    }
    QList<ProductLocalModelV2> products;
    QMap<QString, FavoriteProducts> favourites;
    products.reserve(kDocumentsProducts);
    for (int i = 0; i < kDocumentsProducts; ++i) {
        ProductLocalModelV2 p;
        p.modelId = QStringLiteral("m%1").arg(i);
        p.partcode = documentsPartcode(i);
        p.onelineDescription = QStringLiteral("Managed switch with %1 ports").arg(8 + i % 40);
        p.hasDatasheet = true;
        p.hasCLI = i % 2 == 0;
        ProductFilterLocalModel facets;
        // The first category holds most of the catalog: the tab a user searches first.
        facets.category = QStringLiteral("cat%1").arg(i < kDocumentsProducts * 3 / 4 ? 0 : i % kDocumentsCategories);
        facets.series = QStringLiteral("series %1").arg(i % 7);
        facets.type = facets.series;
        facets.priority = QStringLiteral("1.%1").arg(i + 1);
        p.filter = facets;
        products.append(p);
        FavoriteProducts favourite;
        favourite.id = i;
        favourite.modelId = p.modelId;
        favourites.insert(p.modelId, favourite);
    }
    SettingsController::instance().setProductSidebar(tree);
    ProductsController::instance().setProducts(ProductsCatalogMap(products));
    ProductsController::instance().setFavorites(favourites);
    AppController::instance().setFirstSyncDone(true);
    AppController::instance().setSyncing(false);
}

void settleDocumentsPage(CatalogTabsHomePage *page)
{
    while (page->isBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The mean time of a search change on the section's page, to its repainted list.
double sectionSearchMs(bool documents)
{
    FiltersManagerController::instance().setCurrentPage(documents ? SideBarEnum::documents : SideBarEnum::favorites);
    FiltersController &filters =
        FiltersController::instance(documents ? QStringLiteral("documents") : QStringLiteral("favorites"));
    filters.setSearchText(std::nullopt);
    QWidget window;
    window.resize(1600, 1000);
    auto *layout = new QVBoxLayout(&window);
    CatalogTabsHomePage *page = documents ? static_cast<CatalogTabsHomePage *>(new DocumentsHomePage)
                                          : static_cast<CatalogTabsHomePage *>(new FavoriteProductsHomePage);
    layout->addWidget(page);
    window.show();
    settleDocumentsPage(page);
    window.repaint();
    double total = 0;
    for (const QString &query : kDocumentsQueries) {
        const auto start = DocumentsClock::now();
        filters.setSearchText(query);
        QCoreApplication::processEvents();
        settleDocumentsPage(page);
        window.repaint();
        total += documentsMsSince(start);
    }
    filters.setSearchText(std::nullopt);
    return total / kDocumentsQueries.size();
}

// The same search changes on a proxy model over as many rows in a plain list view.
double proxyModelSearchMs()
{
    QStringList rows;
    rows.reserve(kDocumentsProducts);
    for (int i = 0; i < kDocumentsProducts; ++i)
        rows.append(documentsPartcode(i) + QStringLiteral(" Managed switch with %1 ports").arg(8 + i % 40));
    QStringListModel model(rows);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QListView list;
    list.setModel(&proxy);
    list.resize(1600, 1000);
    list.show();
    list.repaint();
    double total = 0;
    for (const QString &query : kDocumentsQueries) {
        const auto start = DocumentsClock::now();
        proxy.setFilterFixedString(query);
        list.repaint();
        QCoreApplication::processEvents();
        total += documentsMsSince(start);
    }
    return total / kDocumentsQueries.size();
}

// A guide section of about 1 MB: headings, paragraphs with strong text and entities, tables,
// a style and a script.
QString megabyteSection()
{
    QString html = QStringLiteral("<html><head><style>p { margin: 0 }</style></head><body>"
                                  "<script>var support = 'Support';</script>");
    int n = 0;
    while (html.size() < 1024 * 1024) {
        html += QStringLiteral("<h2>Support topic %1</h2><p>Configure the <strong>VLAN</strong> &amp; port "
                               "settings of the Caf\u00e9 switch %1 before you call Support.</p>"
                               "<table><tr><td>Port %1</td><td>1G &lt;copper&gt;</td></tr></table>")
                    .arg(++n);
    }
    return html + QStringLiteral("</body></html>");
}

void BM_DocumentsAndFavouritesSearch(benchmark::State &state)
{
    double documents = 0;
    double favourites = 0;
    double proxy = 0;
    for (auto _ : state) {
        documents = sectionSearchMs(true);
        favourites = sectionSearchMs(false);
        proxy = proxyModelSearchMs();
        state.SetIterationTime((documents + favourites) / 2000.0);
    }
    state.counters["documents_ms"] = documents;
    state.counters["favourites_ms"] = favourites;
    state.counters["proxy_model_ms"] = proxy;
    std::printf("search change, %d products: documents %.1f ms (%.2f x QSortFilterProxyModel), favourites %.1f ms "
                "(%.2f x); QSortFilterProxyModel %.1f ms\n",
                kDocumentsProducts, documents, documents / proxy, favourites, favourites / proxy, proxy);
}
BENCHMARK(BM_DocumentsAndFavouritesSearch)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Whether the view's document is still being laid out in steps.
bool guideLayoutRunning(const HtmlWidgetViewer &viewer)
{
    return viewer.isLayingOut();
}

// The search as the guide page runs it, to the view showing its result: the marking in a worker,
// the view's document of its first screen built in a worker and taken by the view, and that
// screen painted (the whole document follows).
QCoro::Task<void> searchToFirstScreen(HtmlWidgetViewer *viewer, const QString &section, QString query, double *markedMs,
                                      double *firstScreenMs)
{
    const auto start = DocumentsClock::now();
    QFuture<GuideMarkup::SearchRendering> searching = QtConcurrent::run(
        &GuideWorkers::pool(), &GuideMarkup::searchAndRender, section, std::move(query), GuideColors::hitColor());
    GuideMarkup::SearchRendering found = co_await searching;
    *markedMs = documentsMsSince(start);
    // The first screen is up when the view has built its first document and painted it.
    bool painted = false;
    const QMetaObject::Connection shown = QObject::connect(viewer, &HtmlWidgetViewer::built, viewer, [&] {
        if (painted)
            return;
        viewer->repaint();
        *firstScreenMs = documentsMsSince(start);
        painted = true;
    });
    co_await viewer->showRenderable(std::move(found.shown), std::move(found.firstScreen));
    QObject::disconnect(shown);
}

void BM_GuideSectionSearch(benchmark::State &state)
{
    const QString section = megabyteSection();
    QWidget window;
    window.resize(1280, 800);
    auto *viewer = new HtmlWidgetViewer(&window);
    viewer->setGeometry(window.rect());
    window.show();
    double ours = 0;
    double marking = 0;
    double setHtml = 0;
    double stall = 0;
    int hits = 0;
    int runs = 0;
    for (auto _ : state) {
        double markedMs = 0;
        double firstScreenMs = 0;
        stall = std::max(stall, BenchUiStall::longestStall(searchToFirstScreen(
                                    viewer, section, QStringLiteral("support"), &markedMs, &firstScreenMs)));
        hits = viewer->hitCount();
        auto start = DocumentsClock::now();
        QTextDocument document;
        document.setHtml(section);
        benchmark::DoNotOptimize(document.characterCount());
        setHtml += documentsMsSince(start);
        ours += firstScreenMs;
        marking += markedMs;
        ++runs;
        state.SetIterationTime(firstScreenMs / 1000.0);
        // The next search starts on a settled view.
        while (guideLayoutRunning(*viewer))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    state.counters["first_screen_ms"] = ours / runs;
    state.counters["marking_ms"] = marking / runs;
    state.counters["sethtml_ms"] = setHtml / runs;
    state.counters["ui_stall_ms"] = stall;
    std::printf("1 MB section, %d hits: first screen of marked results %.1f ms (%.2f x QTextDocument::setHtml %.1f ms; "
                "marking alone %.1f ms, %.2f x); longest UI stall meanwhile %.1f ms\n",
                hits, ours / runs, ours / setHtml, setHtml / runs, marking / runs, marking / setHtml, stall);
}
BENCHMARK(BM_GuideSectionSearch)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Types the query one key at a time into the guide page's search field, a frame apart, and
// waits for its result to be shown and the view's document laid out.
QCoro::Task<void> typeIntoGuideSearch(ProductGuide *page, QString query)
{
    QPointer guard(page);
    page->openSearch();
    for (const QChar key : query) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(page->searchField(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(page->searchField(), &release);
        co_await QCoro::sleepFor(std::chrono::milliseconds(16));
    }
    co_await qCoro(page, &ProductGuide::searchApplied);
    while (guard && guideLayoutRunning(*page->viewer()))
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

void BM_GuideSearchTyping(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("section.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(megabyteSection().toUtf8()) < 0) {
        state.SkipWithError("cannot write the section");
        return;
    }
    file.close();
    ProductGuide::setSearchWait(std::chrono::milliseconds(100));
    ProductGuide page({QStringLiteral("CLI Guide"),
                       QStringLiteral("m1"),
                       QStringLiteral("VX-1"),
                       {QStringLiteral("Support")},
                       {path}});
    page.resize(1280, 800);
    page.show();
    // The section shown in the view (its document made in a worker and taken) and laid out.
    while (page.content() != ProductGuide::Content::section || page.viewer()->document()->characterCount() <= 1
           || guideLayoutRunning(*page.viewer()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QStringList queries{QStringLiteral("support"), QStringLiteral("port 1")};
    double stall = 0;
    double ownStall = 0;
    double processorStall = 0;
    int i = 0;
    for (auto _ : state) {
        page.searchField()->clear();
        while (page.isSearching() || guideLayoutRunning(*page.viewer()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const BenchUiStall::Stalls once =
            BenchUiStall::longestStalls(typeIntoGuideSearch(&page, queries[i++ % queries.size()]));
        stall = std::max(stall, once.wallMs);
        ownStall = std::max(ownStall, once.ownMs);
        processorStall = std::max(processorStall, once.processorMs);
        state.SetIterationTime(once.wallMs / 1000.0);
    }
    state.counters["ui_stall_ms"] = stall;
    state.counters["ui_stall_own_ms"] = ownStall;
    state.counters["ui_stall_processor_ms"] = processorStall;
    std::printf("typing into the guide search over a 1 MB section: longest UI stall %.1f ms (%.2f frames); less the "
                "thread's waits for a core %.1f ms (%.2f frames); the most processor time it took within "
                "one of those gaps %.1f ms (%.2f frames)\n",
                stall, stall / BenchUiStall::frameMs, ownStall, ownStall / BenchUiStall::frameMs, processorStall,
                processorStall / BenchUiStall::frameMs);
}
BENCHMARK(BM_GuideSearchTyping)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The store and the catalog every benchmark here reads, filled once before the first.
const BenchPreparation prepareDocumentsSearch([] {
    static QTemporaryDir data;
    AppDatabase::load(data.path());
    CatalogTabsHomePage::preparePause() = std::chrono::milliseconds(0);
    CatalogTabsHomePage::filterPause() = std::chrono::milliseconds(0);
    isGridView() = false;
    fillDocumentsCatalog();
});

} // namespace
