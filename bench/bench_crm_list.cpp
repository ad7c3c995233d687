// The CRM customer list over 10,000 leads appended in pages of 200 as the list is scrolled: the
// list page with its row widgets, sub-tabs, header and totals, shown and painted at the first
// page, then scrolled to its end page by page and painted there; against a QTableView over a
// QStandardItemModel of the same cell texts, filled page by page, painted at the first page and
// at the end. The pages come from memory at once (the list's waits are set to none), so what is
// measured is what the list does with them. Every list and table opens in one window, up and
// painted before the first of them, as the app's lists open in its window. Prints the ratio.
#include "bench_crm_leads.h"
#include "bench_main.h"
#include "constants/app_scroll_behavior.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/root_controller.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/vantorix_desk_app.h"
#include "presentations/menu/crm/home/crm_customer_list_list_view_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

namespace {

constexpr int kCrmBenchLeads = 10000;
constexpr int kCrmBenchPage = 200;
const QStringList kCrmBenchManagers{"Daniel Okafor", "Lena Brandt", "Priya Raman"};

const QList<CrmLeadRemoteModel> &crmBenchAllLeads()
{
    static const QList<CrmLeadRemoteModel> leads =
        BenchCrmLeads::leads(kCrmBenchLeads, [](int i, CrmLeadRemoteModel &lead) {
            lead.amName = kCrmBenchManagers.at(i % kCrmBenchManagers.size());
            lead.lastStatus = lead.cusStatus;
        });
    return leads;
}

// The texts a row shows, in column order.
QStringList crmBenchCells(int index, const CrmLeadRemoteModel &lead)
{
    return {QString::number(index + 1) + QLatin1Char('.'),
            lead.customerName.value_or(QString()),
            lead.country.value_or(QString()),
            lead.amName.value_or(QString()),
            lead.cusStatus.value_or(QString()),
            lead.lastFollowup ? lead.lastFollowup->followupStatus.value_or(QString()) : QString(),
            QLocale(QLocale::English).toString(*lead.lastInteractedDate, QStringLiteral("MMM dd, yyyy"))};
}

QCoro::Task<CrmCustomerListResult> crmBenchPage(CrmCustomerListApiParamsModel params)
{
    co_return BenchCrmLeads::page(crmBenchAllLeads(), params);
}

struct CrmBenchTimes {
    double firstPaint = 0;
    double total = 0;
};

CrmBenchTimes crmListRun()
{
    QWidget *host = BenchCrmLeads::openHostPage();
    CrmCustomerListInputs inputs;
    inputs.tabValue = QStringLiteral("All");
    inputs.subTab = {QStringLiteral("All"), QStringLiteral("All"), false};
    CrmCustomerListSource::Fetching fetching;
    fetching.fetch = &crmBenchPage;
    fetching.firstWait = std::chrono::milliseconds(0);
    fetching.debounce = std::chrono::milliseconds(0);

    CrmBenchTimes times;
    QElapsedTimer timer;
    timer.start();
    auto *list = new CrmCustomerListInnerList(inputs, fetching, host);
    host->layout()->addWidget(list);
    BenchCrmLeads::waitFor([list] { return list->skip() >= kCrmBenchPage; });
    benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
    times.firstPaint = double(timer.nsecsElapsed()) / 1e9;
    QScrollBar *bar = list->listView()->verticalScrollBar();
    for (int loaded = kCrmBenchPage; loaded < kCrmBenchLeads; loaded += kCrmBenchPage) {
        bar->setValue(bar->maximum());
        BenchCrmLeads::waitFor([list, loaded] { return list->skip() > loaded; });
    }
    bar->setValue(bar->maximum());
    benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
    times.total = double(timer.nsecsElapsed()) / 1e9;
    if (list->skip() < kCrmBenchLeads)
        std::printf("the list stopped at %d leads\n", list->skip());
    BenchCrmLeads::closeHostPage(host);
    return times;
}

CrmBenchTimes plainTableRun()
{
    const QList<CrmLeadRemoteModel> &all = crmBenchAllLeads();
    QStandardItemModel model;
    QWidget *host = BenchCrmLeads::openHostPage();
    QTableView *table = BenchCrmLeads::addBaselineTable(host, &model);
    CrmBenchTimes times;
    QElapsedTimer timer;
    timer.start();
    model.setColumnCount(7);
    for (int page = 0; page < kCrmBenchLeads; page += kCrmBenchPage) {
        if (page > 0)
            table->scrollToBottom();
        for (int i = page; i < page + kCrmBenchPage; ++i) {
            QList<QStandardItem *> row;
            for (const QString &text : crmBenchCells(i, all.at(i)))
                row.append(new QStandardItem(text));
            model.appendRow(row);
        }
        QCoreApplication::processEvents();
        if (page == 0) {
            benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
            times.firstPaint = double(timer.nsecsElapsed()) / 1e9;
        }
    }
    table->scrollToBottom();
    benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
    times.total = double(timer.nsecsElapsed()) / 1e9;
    BenchCrmLeads::closeHostPage(host);
    return times;
}

// The list's filters read their facets from the store.
const BenchPreparation prepareStore([] { openBenchStore(); });
// The controllers the list reads, there before it as in the app: the CRM's filters with the home
// page around the list.
const BenchPreparation prepareControllers([] {
    BenchCrmLeads::prepareControllers();
    (void)FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
});
// The app's fonts made ready as its start makes them before any list is opened: the first
// window's during its pause, the later screens' in idle time after the first paint (with their
// common glyphs drawn). The first list measured does not register, open or render them.
const BenchPreparation prepareFonts([] {
    AppTheme::prepareFonts(VantorixDeskApp::firstWindowFonts());
    for (const QFont &font : AppTheme::laterFonts())
        for (int step = 0; step < AppTheme::laterFontSteps; ++step)
            AppTheme::prepareLaterFont(font, step);
});
// Every scroll area with the app's scroll behaviour, as its start installs it: a list at rest
// shows no scroll bar.
const BenchPreparation prepareScrolling([] { AppScrollBehavior::install(); });
// The window the lists open in, up and painted before the first, as the app's window is.
const BenchPreparation prepareWindow([] { BenchCrmLeads::prepareHostWindow(); });
// The rows' face memory, made ready in idle time after the app's first paint.
const BenchPreparation prepareFaceMemory([] { BenchCrmLeads::prepareFaceMemory(); });
// The room on the heap, made ready in idle time after the app's first paint.
const BenchPreparation prepareHeapRoom([] { BenchCrmLeads::prepareHeapRoom(); });

} // namespace

static void BM_CrmCustomerListPagesToTheEnd(benchmark::State &state)
{
    (void)crmBenchAllLeads();
    CrmBenchTimes ours;
    CrmBenchTimes baseline;
    QList<double> firstPaints;
    for (auto _ : state) {
        const CrmBenchTimes list = crmListRun();
        firstPaints.append(list.firstPaint * 1000);
        const CrmBenchTimes table = plainTableRun();
        ours.firstPaint += list.firstPaint;
        ours.total += list.total;
        baseline.firstPaint += table.firstPaint;
        baseline.total += table.total;
    }
    const double n = double(state.iterations());
    QStringList later;
    for (qsizetype i = 1; i < firstPaints.size(); ++i)
        later.append(QString::number(firstPaints.at(i), 'f', 1));
    std::printf("first paint of the first list in the program: %.1f ms, of the later lists: %s ms\n",
                firstPaints.value(0), qPrintable(later.join(QStringLiteral(", "))));
    state.counters["ratio_vs_standard_table"] = baseline.total > 0 ? ours.total / baseline.total : 0;
    std::printf("first paint: %.1f ms, table over a standard model %.1f ms, ratio %.2f\n", ours.firstPaint / n * 1000,
                baseline.firstPaint / n * 1000, baseline.firstPaint > 0 ? ours.firstPaint / baseline.firstPaint : 0.0);
    std::printf("10,000 leads in pages of 200 to the end: %.1f ms, table over a standard model %.1f ms, ratio %.2f\n",
                ours.total / n * 1000, baseline.total / n * 1000,
                baseline.total > 0 ? ours.total / baseline.total : 0.0);
}
BENCHMARK(BM_CrmCustomerListPagesToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
