// The bulk customer import with 2,000 pasted customers: reading the blocks into rows and
// computing the table's twelve column widths, against filling a QStandardItemModel with the
// same cells and fitting a QTableView's columns with resizeColumnsToContents. The ratio is
// printed.
#include "presentations/menu/quote_tool/widgets/add_multi_customers_reading.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"

#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

namespace {

constexpr int kBulkBlocks = 2000;

// The six named countries are the ones the pasted text refers to by name or phone code. The 240
// fillers match no country line in the text, so they only lengthen the search, to 246 entries in
// all.
QList<CountryRemoteModel> bulkBenchCountries()
{
    QList<CountryRemoteModel> countries;
    const QList<std::array<const char *, 3>> known{{"United Arab Emirates", "+971", "AED"},
                                                   {"India", "+91", "INR"},
                                                   {"China", "+86", "RMB"},
                                                   {"Kenya", "+254", "KES"},
                                                   {"Germany", "+49", "EUR"},
                                                   {"Brazil", "+55", "BRL"}};
    for (const auto &[name, code, currency] : known) {
        CountryRemoteModel c;
        c.countryName = QString::fromUtf8(name);
        c.phonecode = QString::fromLatin1(code);
        c.currency = QString::fromLatin1(currency);
        countries.append(c);
    }
    // A full list is a couple of hundred countries: the reading tests each text line against all.
    for (int i = 0; i < 240; ++i) {
        CountryRemoteModel c;
        c.countryName = QStringLiteral("Country %1").arg(i);
        c.phonecode = QStringLiteral("+%1").arg(300 + i);
        c.currency = QStringLiteral("C%1").arg(i);
        countries.append(c);
    }
    return countries;
}

// 2,000 blocks in the shapes users paste: company, country, person, title, address, e-mails,
// a website and up to three phones, some lines missing, blocks apart by one or more blank lines.
QString bulkBenchText()
{
    // The two lists run in parallel: index k picks a country and its own phone code, so an entry
    // added, removed or moved in one needs the same change in the other. Some names are in
    // capitals or small letters, unlike the country list's spelling.
    const QStringList countries{"India", "united arab emirates", "Kenya", "CHINA", "Germany", "Brazil"};
    const QStringList codes{"+91", "+971", "+254", "+86", "+49", "+55"};
    QString text;
    for (int i = 0; i < kBulkBlocks; ++i) {
        // The remainders below decide which lines a block gets. Block 3, for example, has no
        // country line (3 % 3 is 0), so its country shows only in the +86 of its phones; it also
        // has no accounts mailbox, since 3 is odd.
        const int k = i % countries.size();
        text += QStringLiteral("Customer Company %1 Trading LLC\n").arg(i);
        if (i % 3 != 0)
            text += countries.at(k) + QLatin1Char('\n');
        text += QStringLiteral("Contact Person %1\nPurchase Manager\n").arg(i);
        if (i % 4 != 0)
            text += QStringLiteral("Office %1, Business Bay Tower, Floor %2\n").arg(i).arg(i % 40);
        // QString::arg replaces every occurrence of the lowest marker, so one call puts the same
        // number into the mailbox and the domain.
        text += QStringLiteral("buyer%1@customer%1.example\n").arg(i);
        if (i % 2 == 0)
            text += QStringLiteral("accounts%1@customer%1.example\n").arg(i);
        text += QStringLiteral("https://www.customer%1.example\n").arg(i);
        // The offsets keep the digit groups at three and four digits for every block: block 0 ends
        // in 100 1000, block 1999 in 299 2999.
        text += codes.at(k) + QStringLiteral(" 50 %1 %2\n").arg(100 + i % 900).arg(1000 + i % 9000);
        if (i % 5 != 0)
            text += codes.at(k) + QStringLiteral(" 4 %1 %2\n").arg(200 + i % 700).arg(2000 + i % 7000);
        // The last text line has already ended with its own line break, so one more makes one
        // blank line and three make three.
        text += i % 7 == 0 ? QStringLiteral("\n\n\n") : QStringLiteral("\n");
    }
    return text;
}

// Counted from nanoseconds, because QElapsedTimer's elapsed() gives whole milliseconds only.
double bulkMsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The same cells in a standard model, fitted by the view.
double standardModelMs(const QList<CustomerInfoEntity> &rows, const QStringList &headers, const QFont &font)
{
    // The clock covers making the items as well as fitting the columns, as the import's own time
    // covers reading as well as widths.
    QElapsedTimer timer;
    timer.start();
    QStandardItemModel model(int(rows.size()), kCustomerColumnCount);
    model.setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows.size(); ++r) {
        // The model takes ownership of each item and deletes it. The cast needs the column enum's
        // values to run from 0 without gaps.
        for (int c = 0; c < kCustomerColumnCount; ++c)
            model.setItem(r, c, new QStandardItem(rows.at(r).text(CustomerColumnEnum(c))));
    }
    QTableView view;
    view.setFont(font);
    view.setModel(&model);
    view.resizeColumnsToContents();
    benchmark::DoNotOptimize(view.columnWidth(0));
    // The time is taken before the view and the model are destroyed, so tearing down the items is
    // not counted.
    return bulkMsSince(timer);
}

void BM_BulkCustomersReadAndWidths(benchmark::State &state)
{
    const QList<CountryRemoteModel> countries = bulkBenchCountries();
    const QString text = bulkBenchText();
    const QStringList headers = AddMultiCustomersTableWidths::headers();
    const QFont font = AddMultiCustomersTableWidths::valueFont();
    double ours = 0;
    double baseline = 0;
    int runs = 0;
    qsizetype rowCount = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<CustomerInfoEntity> rows = AddMultiCustomersReading::read(text, countries);
        // The widths are computed on a worker; waiting for the future keeps that work inside the
        // measured time.
        QFuture<QList<qreal>> widths = AddMultiCustomersTableWidths::evalTableInWorker(rows, headers, font);
        widths.waitForFinished();
        benchmark::DoNotOptimize(widths.result().size());
        // Read before the standard model is filled, so that the baseline never enters the import's
        // own time.
        const double elapsed = bulkMsSince(timer);
        ours += elapsed;
        rowCount = rows.size();
        baseline += standardModelMs(rows, headers, font);
        ++runs;
        // The benchmark library expects seconds here, and elapsed is in milliseconds.
        state.SetIterationTime(elapsed / 1000.0);
    }
    state.counters["rows"] = double(rowCount);
    state.counters["read_and_widths_ms"] = ours / runs;
    state.counters["standard_model_ms"] = baseline / runs;
    // Both sums cover the same runs, so their ratio equals the ratio of the means; below 1 the
    // import is faster.
    state.counters["ratio_vs_standard_model"] = ours / baseline;
    std::printf("%lld pasted customers: read and widths %.1f ms (%.2f x QStandardItemModel + "
                "resizeColumnsToContents %.1f ms)\n",
                static_cast<long long>(rowCount), ours / runs, ours / baseline, baseline / runs);
}
// Manual time makes the library report only what SetIterationTime was given, leaving out the
// baseline that runs in the same loop.
BENCHMARK(BM_BulkCustomersReadAndWidths)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
