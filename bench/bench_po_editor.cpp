// The purchase-order editor's totals over a long order and a keystroke in a long lines table,
// each against a plain baseline in the same run; every run prints its ratio.
#include "bench_main.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_products_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_product_quantity_widget.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QCoroTask>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kTotalsLines = 2000;
constexpr int kTableLines = 500;

QList<OrderMatrixLineFigures> benchFigures()
{
    QList<OrderMatrixLineFigures> figures;
    figures.reserve(kTotalsLines);
    for (int i = 0; i < kTotalsLines; ++i)
        figures.append({QString::number(1 + i % 9), QString::number(10.5 + i % 13, 'f', 2)});
    return figures;
}

OrderMatrixPOLines benchLines(int count)
{
    OrderMatrixPOLines lines;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<OrderMatrixPOProductDataEntity>();
        line->partcode = QStringLiteral("VX-%1").arg(i);
        line->quantity = QString::number(1 + i % 9);
        line->price = QString::number(10.5 + i % 13, 'f', 2);
        lines.append(line);
    }
    return lines;
}

// The editor reads the store when it starts.
const BenchPreparation prepareStore([] { openBenchStore(); });

} // namespace

// The block's evaluation: the sum in a worker, then discount, shipping and VAT, written back.
static void BM_TotalsOf2000Lines(benchmark::State &state)
{
    const QList<OrderMatrixLineFigures> figures = benchFigures();
    const OrderMatrixTotalsFields fields{QStringLiteral("10"), 0, QStringLiteral("1,000"), QStringLiteral("5")};
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // waitFor returns at once when the worker was done before the await.
        const double subtotal = QCoro::waitFor(OrderMatrixPOTotals::subtotalInWorker(figures));
        const OrderMatrixTotals totals = OrderMatrixPOTotals::evaluate(subtotal, fields);
        const QString written =
            OrderMatrixPOTotals::writtenBack(totals.vatAmount) + OrderMatrixPOTotals::writtenBack(totals.grandTotal);
        ours += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(written.size());

        timer.restart();
        double sum = 0;
        for (const OrderMatrixLineFigures &line : figures)
            sum += line.quantity.toDouble() * line.price.toDouble();
        benchmark::DoNotOptimize(sum);
        baseline += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio_vs_plain_loop"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_TotalsOf2000Lines)->Unit(benchmark::kMillisecond);

// One typed digit in the quantity of a line in the middle of a 500-line table, until the row's
// total is drawn again, against setting the text of one label.
static void BM_KeystrokeIn500LineTable(benchmark::State &state)
{
    OrderMatrixPOFormState form;
    form.products = benchLines(kTableLines);
    OrderMatrixAddEditPOProductsWidget table(&form);
    table.resize(1000, 700);
    table.show();
    QCoreApplication::processEvents();
    const quint64 key = form.products.value().at(kTableLines / 2)->key;
    QLineEdit *input = table.quantityCell(key)->input();
    QLabel label;
    label.show();
    double ours = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        input->setFocus();
        input->end(false);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(input, &press);
        if (input->text().size() > 6)
            input->clear();
        QCoreApplication::processEvents();
        ours += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(table.totalText(key).size());

        timer.restart();
        label.setText(QString::number(++n));
        QCoreApplication::processEvents();
        baseline += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio_vs_qlabel_settext"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_KeystrokeIn500LineTable)->Unit(benchmark::kMicrosecond);
