// The label customers list in its All view over 10,000 customers appended in pages of 200 as the
// list is scrolled, with 2,000 pending ticks of the label (every fifth customer carries it, every
// fifth has a pending change): the list page with its label-selection row widgets and header,
// shown and painted at the first page, scrolled to its end page by page, then 200 rows ticked
// there and painted; against a QTableView over a checkable QStandardItemModel of the same cell
// texts and check states, filled page by page, painted at the first page, then 200 check states
// flipped at the end and painted. The pages come from memory at once (the list's waits are set
// to none), so what is measured is what the list does with them. Every list and table opens in
// one window, up and painted before the first of them, as the app's lists open in its window.
// Prints the ratio.
#include "bench_crm_leads.h"
#include "bench_main.h"
#include "constants/app_scroll_behavior.h"
#include "functions/crm/crm_label_customer_rules.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/vantorix_desk_app.h"
#include "presentations/menu/crm/labels/build_label_customers_list_view_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

namespace {

constexpr int kLabelBenchCustomers = 10000;
constexpr int kLabelBenchPage = 200;
constexpr int kLabelBenchTicks = 200;
const QString kLabelBenchId = QStringLiteral("42");

const QList<CrmLeadRemoteModel> &labelBenchAllLeads()
{
    static const QList<CrmLeadRemoteModel> leads =
        BenchCrmLeads::leads(kLabelBenchCustomers, [](int i, CrmLeadRemoteModel &lead) {
            if (i % 5 != 0)
                return;
            CrmLabelRemoteModel label;
            label.labelId = kLabelBenchId;
            label.labelName = QStringLiteral("Trade fair");
            lead.labels.append(label);
        });
    return leads;
}

// Every fifth customer, from the third, has a pending change: flipped from what it carries.
QList<CRMLabelCustomerEntity> labelBenchChanges()
{
    QList<CRMLabelCustomerEntity> changes;
    const QList<CrmLeadRemoteModel> &all = labelBenchAllLeads();
    for (int i = 2; i < all.size(); i += 5)
        changes = CrmLabelCustomerRules::flip(changes, all.at(i), kLabelBenchId, LabelCustomersViewEnum::all);
    return changes;
}

QStringList labelBenchCells(const CrmLeadRemoteModel &lead)
{
    return {lead.customerName.value_or(QString()), lead.country.value_or(QString()), lead.cusStatus.value_or(QString()),
            lead.lastFollowup ? lead.lastFollowup->followupStatus.value_or(QString()) : QString(),
            QLocale(QLocale::English).toString(*lead.lastInteractedDate, QStringLiteral("MMM dd, yyyy"))};
}

QCoro::Task<CrmCustomerListResult> labelBenchPage(CrmCustomerListApiParamsModel params)
{
    co_return BenchCrmLeads::page(labelBenchAllLeads(), params);
}

struct LabelBenchTimes {
    double firstPaint = 0;
    double total = 0;
};

LabelBenchTimes labelListRun(const QList<CRMLabelCustomerEntity> &changes)
{
    QWidget *host = BenchCrmLeads::openHostPage();
    BuildLabelCustomersListViewWidget::Inputs inputs;
    inputs.labelId = kLabelBenchId;
    inputs.changes = changes;
    inputs.view = LabelCustomersViewEnum::all;
    CrmCustomerListSource::Fetching fetching;
    fetching.fetch = &labelBenchPage;
    fetching.firstWait = std::chrono::milliseconds(0);
    fetching.debounce = std::chrono::milliseconds(0);
    int pages = 0;

    LabelBenchTimes times;
    QElapsedTimer timer;
    timer.start();
    auto *list = new BuildLabelCustomersListViewWidget(
        inputs, {}, [&pages](double) { ++pages; }, fetching, host);
    host->layout()->addWidget(list);
    BenchCrmLeads::waitFor([&pages] { return pages >= 1; });
    benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
    times.firstPaint = double(timer.nsecsElapsed()) / 1e9;
    QScrollBar *bar = list->listView()->verticalScrollBar();
    for (int loaded = 1; loaded < kLabelBenchCustomers / kLabelBenchPage; ++loaded) {
        bar->setValue(bar->maximum());
        BenchCrmLeads::waitFor([&pages, loaded] { return pages > loaded; });
    }
    bar->setValue(bar->maximum());
    const QList<CrmLeadRemoteModel> &all = labelBenchAllLeads();
    for (int i = kLabelBenchCustomers - kLabelBenchTicks; i < kLabelBenchCustomers; ++i)
        list->toggle(all.at(i));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
    times.total = double(timer.nsecsElapsed()) / 1e9;
    if (pages < kLabelBenchCustomers / kLabelBenchPage)
        std::printf("the list stopped after %d pages\n", pages);
    BenchCrmLeads::closeHostPage(host);
    return times;
}

LabelBenchTimes checkableTableRun(const QList<CRMLabelCustomerEntity> &changes)
{
    const QList<CrmLeadRemoteModel> &all = labelBenchAllLeads();
    QStandardItemModel model;
    QWidget *host = BenchCrmLeads::openHostPage();
    QTableView *table = BenchCrmLeads::addBaselineTable(host, &model);
    LabelBenchTimes times;
    QElapsedTimer timer;
    timer.start();
    model.setColumnCount(6);
    for (int page = 0; page < kLabelBenchCustomers; page += kLabelBenchPage) {
        if (page > 0)
            table->scrollToBottom();
        for (int i = page; i < page + kLabelBenchPage; ++i) {
            const CrmLeadRemoteModel &lead = all.at(i);
            auto *tick = new QStandardItem;
            tick->setCheckable(true);
            tick->setCheckState(CrmLabelCustomerRules::isSelected(changes, lead, kLabelBenchId) ? Qt::Checked
                                                                                                : Qt::Unchecked);
            QList<QStandardItem *> row{tick};
            for (const QString &text : labelBenchCells(lead))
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
    for (int i = kLabelBenchCustomers - kLabelBenchTicks; i < kLabelBenchCustomers; ++i) {
        QStandardItem *tick = model.item(i, 0);
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(BenchCrmLeads::paintHostWindow());
    times.total = double(timer.nsecsElapsed()) / 1e9;
    BenchCrmLeads::closeHostPage(host);
    return times;
}

// The controllers the list reads, there before it as in the app.
const BenchPreparation prepareControllers([] { BenchCrmLeads::prepareControllers(); });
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

static void BM_LabelCustomersAllViewToTheEnd(benchmark::State &state)
{
    (void)labelBenchAllLeads();
    const QList<CRMLabelCustomerEntity> changes = labelBenchChanges();
    LabelBenchTimes ours;
    LabelBenchTimes baseline;
    QList<double> firstPaints;
    for (auto _ : state) {
        const LabelBenchTimes list = labelListRun(changes);
        firstPaints.append(list.firstPaint * 1000);
        const LabelBenchTimes table = checkableTableRun(changes);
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
    state.counters["ratio_vs_checkable_table"] = baseline.total > 0 ? ours.total / baseline.total : 0;
    std::printf("first paint: %.1f ms, checkable table over a standard model %.1f ms, ratio %.2f\n",
                ours.firstPaint / n * 1000, baseline.firstPaint / n * 1000,
                baseline.firstPaint > 0 ? ours.firstPaint / baseline.firstPaint : 0.0);
    std::printf("10,000 customers with %d pending ticks in pages of 200 to the end, %d ticked there: %.1f ms, "
                "checkable table over a standard model %.1f ms, ratio %.2f\n",
                int(changes.size()), kLabelBenchTicks, ours.total / n * 1000, baseline.total / n * 1000,
                baseline.total > 0 ? ours.total / baseline.total : 0.0);
}
BENCHMARK(BM_LabelCustomersAllViewToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(3);
