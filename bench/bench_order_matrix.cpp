// The order matrix with 20,000 orders: the load (decoding, the newest-first sort, the grouping by
// months under a status chip and the first screen of rows painted), a search of the Orders tab,
// and the column sort of an aggregate list. Each prints its ratio against a QTableView over a
// QStandardItemModel with the same cells: filled and painted, rows hidden by the same test, and
// sorted by the column.
#include "controllers/quote_order_matrix/order_matrix_controller.h"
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

constexpr int kBenchOrders = 20000;
const QSize kBenchScreen(1300, 800);

QJsonArray benchOrderEntries()
{
    const QStringList statuses{"Open", "Partial", "Completed", "Cancel"};
    const QStringList general{"Payment Pending", "Payment Partial", "Processing", "Shipped", ""};
    const QStringList countries{"India", "Oman", "Germany", "Kenya", "Brazil", "Japan"};
    const QStringList currencies{"USD", "AED", "RMB", "INR"};
    QJsonArray entries;
    const QDateTime start(QDate::currentDate().addYears(-2), QTime(9, 0));
    for (int i = 0; i < kBenchOrders; ++i) {
        const QString at = start.addSecs(qint64(i) * 3153).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        entries.append(QJsonObject{
            {"order_id", QString::number(i)}, {"order_no", "PO-" + QString::number(100000 + i)},
            {"order_date", at}, {"created_at", at}, {"payment_status", QString::number(i % 3)},
            {"partner_id", "P-" + QString::number(i % 40)}, {"partner_type", "partner"},
            {"customer_id", "C-" + QString::number(i % 700)}, {"custom_type", i % 4 ? "customer" : "distributor"},
            {"email_to", "buyer" + QString::number(i % 300) + "@acme.test"}, {"ex_work", "dubai"},
            {"currency", currencies[i % 4]}, {"order_by", QString::number(i % 12)},
            {"vat", "5"}, {"grand_total", QString::number(1000 + (i * 37) % 90000, 'f', 2)},
            {"total_quantity", QString::number(10 + i % 500)}, {"status", general[i % 5]},
            {"order_status", statuses[i % 4]}, {"company_name", "Company " + QString::number(i % 700)},
            {"country", countries[i % 6]}});
    }
    return entries;
}

OrderMatrixOrderList benchDecode(const QJsonArray &entries)
{
    OrderMatrixOrderList orders;
    orders.reserve(entries.size());
    for (const QJsonValue &entry : entries)
        orders.append(std::make_shared<OrderMatrixOrderDetailsRemoteModel>(OrderMatrixOrderDetailsRemoteModel::fromMap(entry.toObject())));
    std::stable_sort(orders.begin(), orders.end(),
                     [](const OrderMatrixOrderDetailsRef &a, const OrderMatrixOrderDetailsRef &b) { return a->createdAt > b->createdAt; });
    return orders;
}

DateGrouped<OrderMatrixOrderDetailsRef> benchGroupMonths(const OrderMatrixOrderList &orders)
{
    QList<DateBucketEngine::Input> inputs;
    inputs.reserve(orders.size());
    for (const auto &order : orders)
        inputs.append({order->recordDate(), order->orderBy, OrderMatrixController::orderPassesStatus(*order, QStringLiteral("open"))});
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

QList<QStringList> benchCells(const OrderMatrixOrderList &orders)
{
    QList<QStringList> rows;
    rows.reserve(orders.size());
    for (int i = 0; i < orders.size(); ++i) {
        const auto &o = *orders.at(i);
        rows.append({QString::number(i + 1) + '.', o.companyName.value_or(QString()), o.country.value_or(QString()), o.orderBy,
                     o.status.value_or(QString()), OrderMatrixOrderSearch::quantityText(o.totalQuantity),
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
        best = round == 0 ? each : std::min(best, each);
    }
    return best;
}

void benchReportRatio(benchmark::State &state, const char *name, double measured, double baseline)
{
    state.counters["ratio_vs_table_view"] = measured / baseline;
    std::printf("%s: %.1f ms, table view %.1f ms, ratio %.2f\n", name, measured / 1e6, baseline / 1e6, measured / baseline);
}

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
    const QByteArray reply = QJsonDocument(QJsonObject{{"status", "1"}, {"order_list", benchOrderEntries()}}).toJson(QJsonDocument::Compact);
    const auto ours = [&reply] {
        BenchOrderView view;
        const OrderMatrixOrderList orders = benchDecode(QJsonDocument::fromJson(reply).object().value("order_list").toArray());
        view.model.setGrouped(benchGroupMonths(orders));
        benchPaint(&view.view);
    };
    const auto table = [&reply] {
        BenchTableView view;
        const OrderMatrixOrderList orders = benchDecode(QJsonDocument::fromJson(reply).object().value("order_list").toArray());
        QList<QStringList> cells = benchCells(orders);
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
    const OrderMatrixOrderList orders = benchDecode(benchOrderEntries());
    const QList<QPair<QString, QString>> managers{{"3", "Bea Stone"}, {"7", "Al Noor"}};
    const QString query = QStringLiteral("company 12");
    BenchOrderView ours;
    BenchTableView table;
    table.fill(benchCells(orders));
    const auto search = [&] {
        OrderMatrixOrderList found = orders;
        found.removeIf([&](const OrderMatrixOrderDetailsRef &o) { return !OrderMatrixOrderSearch::matches(*o, query, managers); });
        ours.model.setFlat(found);
        benchPaint(&ours.view);
    };
    const auto hide = [&] {
        for (int i = 0; i < orders.size(); ++i)
            table.view.setRowHidden(i, !OrderMatrixOrderSearch::matches(*orders.at(i), query, managers));
        benchPaint(&table.view);
    };
    for (auto _ : state)
        search();
    benchReportRatio(state, "search", benchNanos(search), benchNanos(hide));
    // One keystroke's work up to the model (no paint) against its floor: one substring scan of
    // the row texts folded beforehand.
    QStringList folded;
    folded.reserve(orders.size());
    for (const QStringList &cells : benchCells(orders))
        folded.append(TextFolding::searchCopy(cells.join(QLatin1Char('\n'))));
    const double keystroke = benchNanos([&] {
        OrderMatrixOrderList found = orders;
        found.removeIf([&](const OrderMatrixOrderDetailsRef &o) { return !OrderMatrixOrderSearch::matches(*o, query, managers); });
        ours.model.setFlat(found);
    });
    const double scan = benchNanos([&] {
        const QString foldedQuery = TextFolding::searchCopy(query);
        int hits = 0;
        for (const QString &text : std::as_const(folded))
            hits += text.contains(foldedQuery) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    });
    state.counters["ratio_vs_plain_scan"] = keystroke / scan;
    std::printf("search keystroke (match and model, no paint): %.1f ms, plain scan of folded texts %.2f ms, ratio %.2f\n",
                keystroke / 1e6, scan / 1e6, keystroke / scan);
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AggregateSort(benchmark::State &state)
{
    QList<OrderMatrixOtherDataRemoteModel> rows;
    QList<QStringList> cells;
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
    for (int r = 0; r < table.model.rowCount(); ++r)
        table.model.item(r, 3)->setData(rows.at(r).price->toDouble(), Qt::DisplayRole);
    const auto ours = [&rows] {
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
