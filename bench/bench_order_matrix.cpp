// The order matrix with 20,000 orders: the load (decoding, the newest-first sort, the grouping by
// months under a status chip and the first screen of rows painted), a search of the Orders tab,
// and the column sort of an aggregate list. Each prints its ratio against a QTableView over a
// QStandardItemModel with the same cells: filled and painted, rows hidden by the same test, and
// sorted by the column. A keystroke of the search (the page's feed over the controller, no paint)
// prints its ratio against a plain substring scan of the rows' texts folded beforehand.
#include "bench_main.h"
#include "bench_matrix_keystrokes.h"
#include "bench_matrix_orders.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/quote_matrix/order_matrix_order_search.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"
#include "functions/text_folding.h"
#include "presentations/menu/order_matrix/order_matrix_order_tile_delegate.h"
#include "presentations/menu/order_matrix/order_matrix_orders_list_model.h"
#include "presentations/menu/order_matrix/order_matrix_other_data_page.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Each benchmark runs two lambdas over the same data, one with the app's own list code and one
// with a plain Qt counterpart, and divides the first time by the second. benchNanos() does the
// timing, and benchReportRatio() prints the figures and sets the counter. The loop over the
// benchmark state runs once, for the library's own time column; the ratios come from separate
// rounds after it. The search case goes on to time the page's feed against a scan of folded texts.
constexpr int kBenchOrders = 20000;
const QSize kBenchScreen(1300, 800);

// The search's settings (the managers' names) live in the store.
const BenchPreparation prepareStore([] { openBenchStore(); });

// Every order goes into the inputs, with the outcome of the status test as a flag, so that input i
// stays order i. The indices the engine returns can then be used on the order list directly;
// leaving failed orders out here would shift them.
DateGrouped<OrderMatrixOrderDetailsRef> benchGroupMonths(const OrderMatrixOrderList &orders)
{
    QList<DateBucketEngine::Input> inputs;
    inputs.reserve(orders.size());
    for (const auto &order : orders)
        inputs.append({order->recordDate(), order->orderBy,
                       OrderMatrixController::orderPassesStatus(*order, QStringLiteral("open"))});
    DateBucketEngine::Options options;
    options.view = QuoteOrderViewPickerEnum::months;
    options.now = QDateTime::currentDateTime();
    DateGrouped<OrderMatrixOrderDetailsRef> grouped;
    for (const auto &bucket : DateBucketEngine::group(inputs, options)) {
        DateBucket<OrderMatrixOrderDetailsRef> out{bucket.range, {}};
        for (int index : bucket.indices)
            out.records.append(orders.at(index));
        grouped.append(std::move(out));
    }
    return grouped;
}

// Writes eight texts per order, the column count that BenchTableView::fill() sets. A missing
// optional value becomes an empty text, so the cells after it keep their columns. The order at
// index 0 is numbered "1.".
QList<QStringList> benchCells(const OrderMatrixOrderList &orders)
{
    QList<QStringList> rows;
    rows.reserve(orders.size());
    for (int i = 0; i < orders.size(); ++i) {
        const auto &o = *orders.at(i);
        rows.append({QString::number(i + 1) + '.', o.companyName.value_or(QString()), o.country.value_or(QString()),
                     o.orderBy, o.status.value_or(QString()), OrderMatrixOrderSearch::quantityText(o.totalQuantity),
                     OrderMatrixOrderSearch::amountText(o), OrderMatrixOrderSearch::dateText(o)});
    }
    return rows;
}

void benchPaint(QWidget *view)
{
    QImage image(kBenchScreen, QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
}

// Nanoseconds per run, the best of a few rounds.
double benchNanos(const std::function<void()> &run, int rounds = 3)
{
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        const double each = double(timer.nsecsElapsed());
        // The first round sets the value, as a minimum taken with the initial 0 would stay 0.
        // Rounds of 120, 100 and 110 give 120, then 100, then 100.
        best = round == 0 ? each : std::min(best, each);
    }
    return best;
}

// Both times are in nanoseconds and are divided by 1e6 for printing: 30,000,000 against 20,000,000
// prints 30.0 ms, 20.0 ms and ratio 1.50. The baseline is the divisor and must not be zero.
void benchReportRatio(benchmark::State &state, const char *name, double measured, double baseline)
{
    state.counters["ratio_vs_table_view"] = measured / baseline;
    std::printf("%s: %.1f ms, table view %.1f ms, ratio %.2f\n", name, measured / 1e6, baseline / 1e6,
                measured / baseline);
}

// The view is declared last, so it is destroyed first, while the model and the delegate it points
// to are still there. setModel() and setItemDelegate() do not take ownership, so this order of
// members matters.
struct BenchOrderView {
    OrderMatrixOrdersListModel model;
    OrderMatrixOrderTileDelegate delegate;
    QListView view;
    BenchOrderView()
    {
        OrderMatrixOrderTileDelegate::Layout layout;
        layout.wide = true;
        delegate.setLayout(layout);
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.resize(kBenchScreen);
    }
};

struct BenchTableView {
    QStandardItemModel model;
    QTableView view;
    BenchTableView()
    {
        view.setModel(&model);
        view.resize(kBenchScreen);
        view.verticalHeader()->setDefaultSectionSize(48);
    }
    void fill(const QList<QStringList> &rows)
    {
        // clear() also drops the columns, so the count is set again after it. Rows with fewer than
        // eight cells leave the last columns without items. appendRow() takes ownership of the new
        // items, and the next clear() deletes them.
        model.clear();
        model.setColumnCount(8);
        for (const QStringList &cells : rows) {
            QList<QStandardItem *> items;
            for (const QString &cell : cells)
                items.append(new QStandardItem(cell));
            model.appendRow(items);
        }
    }
};

void BM_Load(benchmark::State &state)
{
    // The reply is encoded once, outside both lambdas, so neither time includes writing it; both
    // include parsing and decoding it.
    const QByteArray reply =
        QJsonDocument(QJsonObject{{"status", "1"}, {"order_list", BenchMatrixOrders::entries(kBenchOrders)}})
            .toJson(QJsonDocument::Compact);
    const auto ours = [&reply] {
        BenchOrderView view;
        const OrderMatrixOrderList orders =
            BenchMatrixOrders::decode(QJsonDocument::fromJson(reply).object().value("order_list").toArray());
        view.model.setGrouped(benchGroupMonths(orders));
        benchPaint(&view.view);
    };
    const auto table = [&reply] {
        BenchTableView view;
        const OrderMatrixOrderList orders =
            BenchMatrixOrders::decode(QJsonDocument::fromJson(reply).object().value("order_list").toArray());
        QList<QStringList> cells = benchCells(orders);
        // Failing orders are first emptied in place, which keeps cells[i] and orders.at(i) in step
        // during the loop, and are removed afterwards in one pass. The numbering is not renewed:
        // if just the first order fails, the table starts at "2.".
        for (int i = 0; i < orders.size(); ++i)
            if (!OrderMatrixController::orderPassesStatus(*orders.at(i), QStringLiteral("open")))
                cells[i].clear();
        cells.removeIf([](const QStringList &c) { return c.isEmpty(); });
        view.fill(cells);
        benchPaint(&view.view);
    };
    for (auto _ : state)
        ours();
    benchReportRatio(state, "load", benchNanos(ours), benchNanos(table));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Search(benchmark::State &state)
{
    const OrderMatrixOrderList orders = BenchMatrixOrders::decode(BenchMatrixOrders::entries(kBenchOrders));
    const QList<QPair<QString, QString>> managers{{"3", "Bea Stone"}, {"7", "Al Noor"}};
    const QString query = QStringLiteral("company 12");
    BenchOrderView ours;
    BenchTableView table;
    table.fill(benchCells(orders));
    const auto search = [&] {
        OrderMatrixOrderList found = orders;
        found.removeIf(
            [&](const OrderMatrixOrderDetailsRef &o) { return !OrderMatrixOrderSearch::matches(*o, query, managers); });
        ours.model.setFlat(found);
        benchPaint(&ours.view);
    };
    const auto hide = [&] {
        // Row i of the table was filled from order i, so the test of that order decides whether
        // the row is hidden. The table is not refilled between runs.
        for (int i = 0; i < orders.size(); ++i)
            table.view.setRowHidden(i, !OrderMatrixOrderSearch::matches(*orders.at(i), query, managers));
        benchPaint(&table.view);
    };
    for (auto _ : state)
        search();
    benchReportRatio(state, "search", benchNanos(search), benchNanos(hide));
    // One keystroke's work up to the model (no paint) against its floor: one substring scan of
    // the row texts folded beforehand. First the records' own test over every order, as the
    // page searched before it folded the texts once per load.
    QStringList folded;
    // Entry i is the text of order i. The cells are joined by line breaks before folding, so that
    // the end of one cell does not run into the start of the next.
    folded.reserve(orders.size());
    for (const QStringList &cells : benchCells(orders))
        folded.append(TextFolding::searchCopy(cells.join(QLatin1Char('\n'))));
    const double keystroke = benchNanos([&] {
        OrderMatrixOrderList found = orders;
        found.removeIf(
            [&](const OrderMatrixOrderDetailsRef &o) { return !OrderMatrixOrderSearch::matches(*o, query, managers); });
        ours.model.setFlat(found);
    });
    const double scan = benchNanos([&] {
        const QString foldedQuery = TextFolding::searchCopy(query);
        int hits = 0;
        for (const QString &text : std::as_const(folded))
            hits += text.contains(foldedQuery) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    });
    std::printf("search keystroke by the records' own test (no folding, no paint): %.1f ms, plain scan of folded texts "
                "%.2f ms, "
                "ratio %.2f\n",
                keystroke / 1e6, scan / 1e6, keystroke / scan);

    // The page's keystroke: its feed over the controller, the texts folded when the orders came.
    SettingsController::instance().setVtxAndChangeAms(managers);
    // The lambda names a reference as its return type, so that the shared controller is not
    // copied. The feed is declared after `ours`, whose model it is given, and so is destroyed
    // before it.
    ListPageFeedOf<OrderMatrixOrderDetailsRef> feed(
        []() -> ListPageSource<OrderMatrixOrderDetailsRef> & { return OrderMatrixController::instance(); },
        &ours.model);
    ListPageFeed::Loaded loaded;
    loaded.rows = std::make_shared<ListPageLoad<OrderMatrixOrderDetailsRef>::Rows>(orders);
    QElapsedTimer folding;
    folding.start();
    feed.keep(loaded);
    std::printf("texts folded when the orders are kept: %.1f ms\n", double(folding.nsecsElapsed()) / 1e6);
    // Runs the steps of one keystroke: the delegate gets the new query and the managers, then the
    // feed searches. Without a text the query is empty and no placeholders are set.
    const auto show = [&](const std::optional<QString> &text) {
        OrderMatrixOrderTileDelegate::Layout layout;
        layout.wide = true;
        layout.query = text.value_or(QString());
        layout.managers = managers;
        ours.delegate.setLayout(std::move(layout));
        // The text change puts placeholders in place of the rows; the search shows what it found.
        if (text)
            ours.model.setLoaders(20);
        benchmark::DoNotOptimize(feed.show(text));
    };
    const QStringList queries{query, QStringLiteral("bea stone"), QStringLiteral("po-1012"), QStringLiteral("india"),
                              QStringLiteral("buyer12@")};
    const BenchMatrixKeystrokes::Figures typed = BenchMatrixKeystrokes::measure(folded, queries, true, show);
    const BenchMatrixKeystrokes::Figures pasted = BenchMatrixKeystrokes::measure(folded, queries, false, show);
    BenchMatrixKeystrokes::report(state, "typed", typed);
    BenchMatrixKeystrokes::report(state, "pasted", pasted);
    // The worse of the two ratios is kept: typed at 6 against 2 gives 3, pasted at 4 against 2
    // gives 2, and the counter is 3.
    state.counters["ratio_vs_plain_scan"] = std::max(typed.ours / typed.scan, pasted.ours / pasted.scan);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AggregateSort(benchmark::State &state)
{
    QList<OrderMatrixOtherDataRemoteModel> rows;
    QList<QStringList> cells;
    // The multiplication scatters the prices, so the list is not in price order beforehand: row 12
    // gets 95028.00 and row 13 gets 2947.00. As 7919 shares no factor with 100,000, the 20,000
    // prices all differ and the sort meets no ties.
    for (int i = 0; i < kBenchOrders; ++i) {
        OrderMatrixOtherDataRemoteModel row;
        row.name = "Company " + QString::number(i);
        row.price = QString::number((i * 7919) % 100000, 'f', 2);
        row.percentage = QString::number((i * 31) % 100);
        rows.append(row);
        cells.append({QString::number(i + 1), *row.name, *row.percentage, *row.price});
    }
    BenchTableView table;
    table.fill(cells);
    // Column 3 is the price. Its text is replaced by a number because the model compares display
    // values, and as text "900.00" would come after "10000.00".
    for (int r = 0; r < table.model.rowCount(); ++r)
        table.model.item(r, 3)->setData(rows.at(r).price->toDouble(), Qt::DisplayRole);
    const auto ours = [&rows] {
        // sortOrder() gives positions in the list, so the run includes copying the rows in that
        // order. The source rows stay as they are for the next round.
        QList<OrderMatrixOtherDataRemoteModel> sorted;
        sorted.reserve(rows.size());
        for (int i : OrderMatrixOtherDataPage::sortOrder(rows, OrderMatrixOtherDataPage::SortColumn::price, false))
            sorted.append(rows.at(i));
        benchmark::DoNotOptimize(sorted);
    };
    const auto baseline = [&table] { table.model.sort(3, Qt::DescendingOrder); };
    for (auto _ : state)
        ours();
    benchReportRatio(state, "aggregate sort", benchNanos(ours), benchNanos(baseline));
}
BENCHMARK(BM_AggregateSort)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
