// The quote tool page's hot paths, each against a plain baseline over the same data; every run
// prints its ratio: evaluating a 2,000-line bulk text over 10,000 products, and the price table
// after one edit of 2,000 lines.
#include "data/models/entities/products_catalog_map.h"
#include "functions/quote_tool/quote_bulk_entry.h"
#include "presentations/quotes/quote_products_table_model.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Lines pick every fifth product, so five times kLines must not exceed kProducts. The last line
// takes product 1999 * 5 = 9995, which still exists.
constexpr int kProducts = 10000;
constexpr int kLines = 2000;

struct PageFixture {
    QList<ProductLocalModelV2> products;
    QString text;
    PageFixture()
    {
        for (int i = 0; i < kProducts; ++i) {
            ProductLocalModelV2 p;
            p.modelId = QStringLiteral("m%1").arg(i);
            p.partcode = QStringLiteral("VS-%1").arg(i);
            p.productHistory = QStringList{QStringLiteral("OLD-%1").arg(i)};
            products.append(p);
        }
        // Line i holds a part code and a quantity: i = 10 gives "VS-50 2", from 10 * 5 and 1 + 10
        // % 9.
        for (int i = 0; i < kLines; ++i)
            text += QStringLiteral("VS-%1 %2\n").arg(i * 5).arg(1 + i % 9);
    }
};

const PageFixture &pageFixture()
{
    static const PageFixture f;
    return f;
}

} // namespace

static void BM_BulkTextEvaluation(benchmark::State &state)
{
    const PageFixture &f = pageFixture();
    const QuoteBulkCodeIndex index(f.products);
    QuoteBulkPricing pricing{QStringLiteral("USD"), QStringLiteral("uae"), {}, {}};
    // A first evaluation outside the timer supplies the previous lines. Each timed run then
    // evaluates the same text against the result of the run before, not against an empty list.
    QList<QuoteSingleProductModel> lines = QuoteBulkEntry::evaluate(f.text, {}, index, pricing);
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        lines = QuoteBulkEntry::evaluate(f.text, lines, index, pricing);
        benchmark::DoNotOptimize(lines.size());
        ours += double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        // One expression object serves all iterations, so the baseline does not set up the pattern
        // again each time.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        qsizetype tokens = 0;
        // The baseline only splits: 2,000 lines of two tokens give 4,000, with no code looked up
        // and no price worked out.
        for (const QString &line : f.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            tokens += line.split(blanks, Qt::SkipEmptyParts).size();
        benchmark::DoNotOptimize(tokens);
        baseline += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio_vs_token_split"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_BulkTextEvaluation)->Unit(benchmark::kMillisecond);

static void BM_PriceTableAfterOneEdit(benchmark::State &state)
{
    const PageFixture &f = pageFixture();
    QuoteProductsTableState tableState;
    tableState.catalog = ProductsCatalogMap(f.products);
    tableState.access.priceView = true;
    tableState.access.stockQty = true;
    tableState.pricing = {QStringLiteral("USD"), QStringLiteral("uae"), {}, {}};
    for (int i = 0; i < kLines; ++i)
        tableState.lines.append({QStringLiteral("m%1").arg(i * 5), QStringLiteral("VS-%1").arg(i * 5), std::nullopt,
                                 1 + i % 9, 120.0, 99.5 + i % 13, 17.1, false, std::nullopt});
    QuoteProductsTableModel model;
    model.setState(tableState);
    QTableView ours;
    ours.setModel(&model);
    ours.resize(1200, 800);
    ours.show();
    QStandardItemModel plain(kLines + 1, model.columnCount());
    // The plain table copies the display text of each model cell, so both views start out showing
    // the same words.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            plain.setItem(r, c, new QStandardItem(model.index(r, c).data().toString()));
    QTableView base;
    base.setModel(&plain);
    base.resize(1200, 800);
    base.show();
    // The events of showing both windows are handled here, before any timing.
    QCoreApplication::processEvents();
    double oursTime = 0, baseTime = 0;
    for (auto _ : state) {
        // The edit itself is untimed. The middle line starts at quantity 1 + 1000 % 9 = 2 and
        // grows by one per iteration, so no run sets a state equal to the last.
        tableState.lines[kLines / 2].qty += 1;
        QElapsedTimer timer;
        timer.start();
        // The model is handed the whole state again, all 2,000 lines, while the baseline changes
        // the text of a single item.
        model.setState(tableState);
        // repaint() paints before it returns; update() would only queue the painting and leave it
        // outside the timer.
        ours.viewport()->repaint();
        oursTime += double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        plain.item(kLines / 2, 1)->setText(QString::number(tableState.lines[kLines / 2].qty));
        base.viewport()->repaint();
        baseTime += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio_vs_plain_qtableview"] = baseTime > 0 ? oursTime / baseTime : 0;
}
BENCHMARK(BM_PriceTableAfterOneEdit)->Unit(benchmark::kMillisecond);
