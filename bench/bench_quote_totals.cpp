// The quote tool's totals after one edit and the export request of a long quote, each against a
// plain baseline over the same data; every run prints its ratio.
#include "data/models/entities/products_catalog_map.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/quote_tool/quote_export_request.h"
#include "functions/quote_tool/quote_totals.h"

#include <benchmark/benchmark.h>
#include <QCoroTask>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kProducts = 10000;
constexpr int kLines = 2000;

struct Fixture {
    ProductsCatalogMap catalog;
    QList<QuoteSingleProductModel> lines;
    Fixture()
    {
        QList<ProductLocalModelV2> products;
        for (int i = 0; i < kProducts; ++i) {
            ProductLocalModelV2 p;
            p.modelId = QStringLiteral("m%1").arg(i);
            p.partcode = QStringLiteral("VS-%1").arg(i);
            // Weights are stored as text and run from 0.5 to 6.5: product 10 gets 0.5 + 10 % 7 =
            // 3.5. The plain loop has to parse them back into numbers.
            p.productWeight = QString::number(0.5 + i % 7);
            products.append(p);
        }
        catalog = ProductsCatalogMap(products);
        // Line i refers to product i * 5, at most m9995, so each line finds its product in the
        // catalog.
        for (int i = 0; i < kLines; ++i)
            lines.append({QStringLiteral("m%1").arg(i * 5), QStringLiteral("VS-%1").arg(i * 5), std::nullopt, 1 + i % 9,
                          120.0, 99.5 + i % 13, 17.1, false, std::nullopt});
    }
};

const Fixture &fixture()
{
    static const Fixture f;
    return f;
}

double plainLoopSeconds()
{
    // Fetched before the timer starts, so a first call that has to build the fixture does not
    // count.
    const Fixture &f = fixture();
    QElapsedTimer timer;
    timer.start();
    double total = 0, weight = 0;
    for (const QuoteSingleProductModel &line : f.lines) {
        // A line without a price adds nothing to the total. In the same way, a product missing
        // from the catalog is skipped, and a missing weight parses as 0.
        total += double(line.qty) * line.unitPrice.value_or(0);
        if (const auto product = f.catalog.value(line.modelId))
            weight += double(line.qty) * product->productWeight.value_or(QString()).toDouble();
    }
    // Both sums are handed over as used, or the compiler could drop the loop that computes them.
    benchmark::DoNotOptimize(total + weight);
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

static void BM_TotalsAfterOneEdit(benchmark::State &state)
{
    const Fixture &f = fixture();
    // A copy of its own, because the fixture is shared and constant. The edits below therefore
    // never reach the lines that the plain loop reads.
    QList<QuoteSingleProductModel> lines = f.lines;
    const QuoteTotalsInput input{10.0, std::nullopt, true, QuoteToolFixedTables::taxChoices().first(), 20.0};
    double ours = 0;
    for (auto _ : state) {
        lines[kLines / 2].qty += 1; // one edit
        QElapsedTimer timer;
        timer.start();
        // compute() gives back a coroutine task; waitFor blocks until it has finished, so the
        // timer covers the whole calculation and any waiting in it.
        const QuoteTotals result = QCoro::waitFor(QuoteTotalsCalculator::compute(f.catalog, lines, input));
        ours += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(result.grandTotal);
    }
    // The baseline runs after the measured loop, once per iteration, so both sums cover the same
    // number of runs and the library's own time leaves the baseline out.
    double baseline = 0;
    for (int i = 0; i < int(state.iterations()); ++i)
        baseline += plainLoopSeconds();
    state.counters["ratio_vs_plain_loop"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_TotalsAfterOneEdit)->Unit(benchmark::kMillisecond);

static void BM_ExportRequest(benchmark::State &state)
{
    const Fixture &f = fixture();
    QuoteEntity quote;
    quote.exwork = QuoteToolFixedTables::exworksList().first();
    quote.currency = QuoteToolFixedTables::currenciesList().first();
    quote.tax = QuoteToolFixedTables::taxChoices().first();
    quote.quoteDate = QDateTime::currentDateTime();
    for (const QuoteSingleProductModel &line : f.lines)
        quote.products.append(line.toEntity());
    // The directory and both files in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    // 200 KiB is 204,800 bytes, which base64 turns into 273,068 characters; the timed part has to
    // decode all of them.
    const QByteArray document(200 * 1024, 'x');
    const QString encoded = QStringLiteral("data:application/pdf;base64,") + QString::fromLatin1(document.toBase64());
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QString post = QuoteExportRequest::postData(quote, QuoteExportContext{});
        QFile out(dir.filePath(QStringLiteral("ours.pdf")));
        out.open(QIODevice::WriteOnly);
        // The marker ";base64," is eight characters long, so adding 8 to its position gives the
        // start of the payload. Here it is found at 20, and the payload begins at 28. Base64 text
        // holds no semicolon, so the last match is the marker itself.
        out.write(QByteArray::fromBase64(encoded.mid(encoded.lastIndexOf(QStringLiteral(";base64,")) + 8).toLatin1()));
        out.close();
        benchmark::DoNotOptimize(post.size());
        ours += double(timer.nsecsElapsed()) / 1e9;

        timer.restart();
        // The baseline writes four fields per line and nothing about the quote as a whole. It
        // reads the unit price without a check, so every line needs one.
        QJsonArray plain;
        for (const QuoteProductEntity &line : quote.products)
            plain.append(QJsonObject{{"model_id", line.modelId},
                                     {"product_code", line.partcode},
                                     {"qty", QString::number(line.qty)},
                                     {"unit_price", QString::number(*line.unitPrice)}});
        const QByteArray json = QJsonDocument(plain).toJson(QJsonDocument::Compact);
        QFile base(dir.filePath(QStringLiteral("base.pdf")));
        base.open(QIODevice::WriteOnly);
        // The raw bytes are written as they are, so the base64 decoding counts only on the other
        // side of the ratio.
        base.write(document);
        base.close();
        benchmark::DoNotOptimize(json.size());
        baseline += double(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["ratio_vs_qjsondocument"] = baseline > 0 ? ours / baseline : 0;
}
BENCHMARK(BM_ExportRequest)->Unit(benchmark::kMillisecond);
