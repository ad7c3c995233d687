// The Quotes tab over 20,000 quotes of a recorded reply: the load (decode, sort, group by weeks
// with an account manager and a status chip, first screen painted) and the search over every
// row, each printed as a ratio against a QTableView over a QStandardItemModel with the same
// cells (filled and painted; rows hidden by the same text test). A keystroke of the search (the
// page's feed over the controller, no paint) prints its ratio against a plain substring scan of
// the rows' texts folded beforehand.
#include "bench_matrix_keystrokes.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/quote_order_matrix/date_bucket_engine.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"
#include "presentations/menu/quote_matrix/quote_matrix_quote_row_delegate.h"
#include "presentations/menu/quote_matrix/quote_matrix_quotes_list_model.h"
#include "presentations/menu/quote_matrix/quote_matrix_style.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace {

// The generators below pick their values by remainder, so this count fixes how many rows each
// search can hit. Status runs modulo 5 and account manager modulo 4, so Open and Amal Haddad, the
// first of each list, meet where i is a multiple of 20: 1,000 of the 20,000 quotes.
constexpr int kMatrixQuotes = 20000;
// The plain table's rows are as tall as a quote row of the list.
constexpr int kPlainRowHeight = 48;
const QStringList kMatrixStatuses{"Open", "Won", "Lost", "Pending", "Cancelled"};
const QStringList kMatrixManagers{"Amal Haddad", "Ravi Menon", "Li Wei", "Sara Noor"};
const QStringList kMatrixCountries{"UAE", "India", "China", "Oman", "Qatar"};

// The reply as the back-end sends it: two years of quotes, newest not first.
QByteArray recordedQuotesReply()
{
    QJsonArray list;
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
    // Dates step by 3,137 seconds a quote, so the reply runs oldest first. The last offset, 19999
    // * 3137 = 62,736,863 seconds, stays below the modulus of 63,072,000 and falls on 28 December
    // 2026; from i = 20106 on, the dates would wrap round to the start.
    for (int i = 0; i < kMatrixQuotes; ++i) {
        QJsonObject quote{{"quote_id", QString::number(i + 1)},
                          {"quote_no", QStringLiteral("Q-%1").arg(100000 + i)},
                          {"currency", i % 3 ? "USD" : "AED"},
                          {"country", kMatrixCountries.at(i % kMatrixCountries.size())},
                          {"quote_date", start.addSecs(qint64(i) * 3137 % (730 * 86400)).toString(Qt::ISODate)},
                          {"total_quantity", QString::number(1 + i % 250)},
                          {"total_price", QString::number(100 + (i * 37) % 90000) + QStringLiteral(".50")},
                          {"status", kMatrixStatuses.at(i % kMatrixStatuses.size())},
                          {"email1", QStringLiteral("buyer%1@example.test").arg(i % 900)}};
        // The manager and the customer sit beside quote_detail, not inside it, which is where
        // decodeQuotes looks for them. Customers repeat every 1,500 quotes, so each one has 13 or
        // 14.
        QJsonObject am{{"name", kMatrixManagers.at(i % kMatrixManagers.size())}};
        QJsonObject customer{{"id", QString::number(i % 1500)},
                             {"name", QStringLiteral("Customer %1 Trading").arg(i % 1500)},
                             {"type", "customer"}};
        list.append(QJsonObject{{"quote_detail", quote}, {"am", am}, {"customer", customer}});
    }
    return QJsonDocument(QJsonObject{{"status", "1"}, {"quote_list", list}}).toJson(QJsonDocument::Compact);
}

const QByteArray &matrixReply()
{
    // Generated on first use and then kept. The load benchmark asks for it once before its timer
    // starts, so building the JSON does not count as loading.
    static const QByteArray reply = recordedQuotesReply();
    return reply;
}

QuoteMatrixQuoteList decodeQuotes(const QByteArray &body)
{
    QuoteMatrixQuoteList quotes;
    // A body that does not parse, or has no quote_list array, ends here as an empty array, so the
    // caller gets an empty list and no error.
    const QJsonArray list = QJsonDocument::fromJson(body).object().value(QLatin1String("quote_list")).toArray();
    quotes.reserve(list.size());
    for (const QJsonValue &element : list) {
        const QJsonObject entry = element.toObject();
        // Records are held by shared pointer, so the sorting, grouping and filtering further down
        // move or copy pointers and not the quotes themselves.
        quotes.append(std::make_shared<QuoteMatrixQuoteRemoteModel>(QuoteMatrixQuoteRemoteModel::fromMap(
            entry.value(QLatin1String("quote_detail")).toObject(),
            QuoteMatrixQuoteRemoteModel::objectOrNone(entry.value(QLatin1String("am"))),
            QuoteMatrixQuoteRemoteModel::objectOrNone(entry.value(QLatin1String("customer"))), std::nullopt)));
    }
    return quotes;
}

// The texts a row shows, in column order.
QStringList matrixCells(const QuoteMatrixQuoteRemoteModel &q)
{
    // A missing part becomes an empty string and is not skipped, so a row always has seven entries
    // in the same positions. plainTableLoadSeconds sets seven columns to match; a cell added here
    // needs that number raised too.
    return {q.customer && q.customer->name ? *q.customer->name : QString(),
            q.country.value_or(QString()),
            q.am && q.am->name ? *q.am->name : QString(),
            q.status.value_or(QString()),
            QuoteMatrixQuoteSearch::quantityText(q.totalQuantity),
            QuoteMatrixQuoteSearch::totalText(q),
            QuoteMatrixQuoteSearch::dateText(q)};
}

// The app's load: decode, newest first, weeks of one account manager's open quotes, first paint.
DateGrouped<QuoteMatrixQuoteRef> loadGrouped(const QByteArray &body)
{
    QuoteMatrixQuoteList quotes = decodeQuotes(body);
    // The sort has to come before the inputs are built, because the grouping answers with
    // positions in the inputs and those are then used as positions in this list. Quotes with equal
    // dates keep their reply order.
    std::stable_sort(quotes.begin(), quotes.end(), [](const QuoteMatrixQuoteRef &a, const QuoteMatrixQuoteRef &b) {
        return a->recordDate() > b->recordDate();
    });
    QList<DateBucketEngine::Input> inputs;
    inputs.reserve(quotes.size());
    for (const QuoteMatrixQuoteRef &q : std::as_const(quotes))
        inputs.append({q->recordDate(), q->am ? q->am->name : std::nullopt, q->status == QStringLiteral("Open")});
    DateBucketEngine::Options options;
    options.view = QuoteOrderViewPickerEnum::weeks;
    options.selectedAms = {kMatrixManagers.first()};
    // A fixed moment, just after the newest generated quote, keeps the weeks the same whatever day
    // the benchmark runs.
    options.now = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    DateGrouped<QuoteMatrixQuoteRef> grouped;
    for (const DateBucketEngine::IndexBucket &bucket : DateBucketEngine::group(inputs, options)) {
        DateBucket<QuoteMatrixQuoteRef> out;
        out.range = bucket.range;
        for (int index : bucket.indices)
            out.records.append(quotes.at(index));
        grouped.append(out);
    }
    return grouped;
}

// Each view is declared after its model. Members are destroyed in reverse order, so a view is gone
// before the model it shows.
struct MatrixScreens {
    QuoteMatrixQuotesListModel model;
    QListView list;
    QuoteMatrixQuoteRowDelegate *delegate = nullptr;
    QStandardItemModel plainModel;
    QTableView plainTable;
    MatrixScreens()
    {
        // The list is the delegate's parent and deletes it; setItemDelegate alone does not take
        // ownership.
        delegate = new QuoteMatrixQuoteRowDelegate(&list);
        QuoteMatrixQuoteRowDelegate::Layout layout;
        layout.wide = true;
        layout.showStatus = true;
        delegate->setLayout(layout);
        list.setItemDelegate(delegate);
        list.setModel(&model);
        list.setUniformItemSizes(false);
        // Both views get the same size, so the two paint times cover the same area.
        list.resize(1300, 900);
        plainTable.setModel(&plainModel);
        plainTable.resize(1300, 900);
        plainTable.verticalHeader()->setDefaultSectionSize(kPlainRowHeight);
    }
};

MatrixScreens &matrixScreens()
{
    // Built on the first call and not at program start, since widgets need the application object
    // to exist. Both benchmarks share it, so the later one finds the models as the earlier one
    // left them.
    static MatrixScreens screens;
    return screens;
}

// The baseline's load: the same texts into a standard model under a table, painted.
double plainTableLoadSeconds(const QuoteMatrixQuoteList &decoded)
{
    MatrixScreens &s = matrixScreens();
    QElapsedTimer timer;
    timer.start();
    // clear() drops the columns along with the items, so the count is set again after it. Deleting
    // the items of the previous fill falls inside the timed part.
    s.plainModel.clear();
    s.plainModel.setColumnCount(7);
    for (const QuoteMatrixQuoteRef &q : decoded) {
        // The items are owned by nobody until appendRow hands them to the model.
        QList<QStandardItem *> row;
        for (const QString &text : matrixCells(*q))
            row.append(new QStandardItem(text));
        s.plainModel.appendRow(row);
    }
    // grab() renders a widget that was never shown, which brings layout and painting inside the
    // timer.
    benchmark::DoNotOptimize(s.plainTable.grab());
    return double(timer.nsecsElapsed()) / 1e9;
}

void printMatrixRatio(const char *name, double ours, double baseline)
{
    std::printf("%s: %.1f ms, table over a standard model %.1f ms, ratio %.2f\n", name, ours * 1000, baseline * 1000,
                baseline > 0 ? ours / baseline : 0.0);
}

} // namespace

static void BM_QuoteMatrixLoad(benchmark::State &state)
{
    MatrixScreens &s = matrixScreens();
    const QuoteMatrixQuoteList decoded = decodeQuotes(matrixReply());
    double ours = 0;
    double baseline = 0;
    // The library's own time column covers both sides of an iteration, so only the counter and the
    // printed line tell the two loads apart.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        s.model.setGrouped(loadGrouped(matrixReply()));
        benchmark::DoNotOptimize(s.list.grab());
        ours += double(timer.nsecsElapsed()) / 1e9;
        baseline += plainTableLoadSeconds(decoded);
    }
    state.counters["ratio_vs_standard_table"] = baseline > 0 ? ours / baseline : 0;
    printMatrixRatio("load", ours / double(state.iterations()), baseline / double(state.iterations()));
}
BENCHMARK(BM_QuoteMatrixLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_QuoteMatrixSearch(benchmark::State &state)
{
    MatrixScreens &s = matrixScreens();
    // These quotes stay in reply order, unsorted. The plain table is filled right after, with its
    // time thrown away, so the search does not depend on the load benchmark having run first.
    const QuoteMatrixQuoteList quotes = decodeQuotes(matrixReply());
    (void)plainTableLoadSeconds(quotes);
    // The queries differ widely in hits: "cust" occurs in every customer name, "amal" in the
    // manager of every fourth quote, and "customer 12" in the names of customers 12, 120 to 129
    // and 1200 to 1299, which is 1,454 rows.
    const QStringList queries{"cust", "customer 12", "amal", "q-1003", "1234.5"};
    // The floor of a keystroke: one substring scan over the row texts folded beforehand.
    QStringList folded;
    folded.reserve(quotes.size());
    // The cells of a row are joined by a newline, a character that none of the queries contains.
    // This folding is done before any timer starts, so the scan below pays only for the search
    // itself.
    for (const QuoteMatrixQuoteRef &q : quotes)
        folded.append(TextFolding::searchCopy(matrixCells(*q).join(QLatin1Char('\n'))));
    double ours = 0;
    double keystroke = 0;
    double scan = 0;
    double baseline = 0;
    int n = 0;
    for (auto _ : state) {
        // With five iterations and five queries, each query runs exactly once.
        const QString query = queries.at(n++ % queries.size());
        QElapsedTimer timer;
        timer.start();
        QuoteMatrixQuoteList kept;
        for (const QuoteMatrixQuoteRef &q : quotes)
            if (QuoteMatrixQuoteSearch::matches(*q, query))
                kept.append(q);
        // The delegate gets the query before the rows change, so the grab below paints the new
        // rows with the new text.
        s.delegate->setSearchText(query);
        s.model.setFlat(kept);
        // The timer is read here and again after the paint without a restart, so "ours" contains
        // the keystroke time plus the painting.
        keystroke += double(timer.nsecsElapsed()) / 1e9;
        benchmark::DoNotOptimize(s.list.grab());
        ours += double(timer.nsecsElapsed()) / 1e9;

        timer.restart();
        for (int r = 0; r < s.plainModel.rowCount(); ++r) {
            bool hit = false;
            // The cell loop stops at the first hit, so a row that matches in its first column
            // costs one test and a row without a hit costs seven.
            for (int c = 0; c < s.plainModel.columnCount() && !hit; ++c)
                hit = StringAdvancedContains::containsQuery(s.plainModel.item(r, c)->text(), query);
            s.plainTable.setRowHidden(r, !hit);
        }
        benchmark::DoNotOptimize(s.plainTable.grab());
        baseline += double(timer.nsecsElapsed()) / 1e9;

        timer.restart();
        // Folding the query is timed as part of the scan, since it has to happen on each
        // keystroke; folding the rows is not.
        const QString foldedQuery = TextFolding::searchCopy(query);
        int hits = 0;
        for (const QString &text : std::as_const(folded))
            hits += text.contains(foldedQuery) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
        scan += double(timer.nsecsElapsed()) / 1e9;
    }
    const double runs = double(state.iterations());
    state.counters["ratio_vs_standard_table"] = baseline > 0 ? ours / baseline : 0;
    printMatrixRatio("search", ours / runs, baseline / runs);
    std::printf("search keystroke by the records' own test (no folding, no paint): %.1f ms, plain scan of folded texts "
                "%.2f ms, "
                "ratio %.2f\n",
                keystroke / runs * 1000, scan / runs * 1000, scan > 0 ? keystroke / scan : 0.0);

    // The page's keystroke: its feed over the controller, the texts folded when the quotes came.
    ListPageFeedOf<QuoteMatrixQuoteRef> feed(
        []() -> ListPageSource<QuoteMatrixQuoteRef> & { return QuoteMatrixController::instance(); }, &s.model);
    ListPageFeed::Loaded loaded;
    loaded.rows = std::make_shared<ListPageLoad<QuoteMatrixQuoteRef>::Rows>(quotes);
    QElapsedTimer folding;
    folding.start();
    // The rows are kept before the first show, so their folding gets a figure of its own and stays
    // out of the typed and pasted ones.
    feed.keep(loaded);
    std::printf("texts folded when the quotes are kept: %.1f ms\n", double(folding.nsecsElapsed()) / 1e6);
    // Without a text the delegate's search text is emptied and no placeholders are set. The
    // closure holds the feed and the screens by reference, so it must not outlive this function.
    const auto show = [&](const std::optional<QString> &text) {
        s.delegate->setSearchText(text.value_or(QString()));
        // The text change puts placeholders in place of the rows; the search shows what it found.
        if (text)
            s.model.setLoaders(20);
        benchmark::DoNotOptimize(feed.show(text));
    };
    const BenchMatrixKeystrokes::Figures typed = BenchMatrixKeystrokes::measure(folded, queries, true, show);
    const BenchMatrixKeystrokes::Figures pasted = BenchMatrixKeystrokes::measure(folded, queries, false, show);
    BenchMatrixKeystrokes::report(state, "typed", typed);
    BenchMatrixKeystrokes::report(state, "pasted", pasted);
    // The counter takes the worse of the two ratios. Typed at 1.5 and pasted at 2.0 would give
    // 2.0, so a slowdown in either one shows.
    state.counters["ratio_vs_plain_scan"] = std::max(typed.ours / typed.scan, pasted.ours / pasted.scan);
}
BENCHMARK(BM_QuoteMatrixSearch)->Unit(benchmark::kMillisecond)->Iterations(5);
