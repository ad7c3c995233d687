/*
 * Checks that searching texts folded in advance gives the same answers as the records' own search
 * test, for orders and for quotes. Builders make 240 records of each kind from small value lists;
 * oneQuery puts both tests to them, while typeSideBySide drives a feed and compares its rows model
 * with a second model filled by the rule. Two more tests cover a manager added between keystrokes
 * and the lifetime of the shown records. The controllers and their settings are shared instances,
 * so a test that changes the managers has to put them back.
 */
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_order_matrix_loads.h"
#include "controllers/settings/settings_controller.h"
#include "widgets/shared/list_page/list_page_feed.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

#include <QtTest>

#include <algorithm>
#include <memory>

// The Orders and Quotes tabs search texts folded once per load, narrowing the last hits while the
// query grows; every answer is held against the records' own test (the rule as it stood) on the
// same records: one query at a time, and typed into a list page's feed letter by letter, flat and
// grouped.
namespace {

// orderBy in foldedOrders runs from 0 to 10, so some orders have an id listed here and others do
// not. Id 7 stands twice with different names: whichever name the rule takes, the folded texts
// must take the same one, and the query "shadow" would bring out a difference.
const QList<QPair<QString, QString>> kFoldedManagers{{QStringLiteral("3"), QStringLiteral("Bea Stone")},
                                                     {QStringLiteral("7"), QStringLiteral("Al Noor")},
                                                     {QStringLiteral("7"), QStringLiteral("Shadow Name")},
                                                     {QStringLiteral("9"), QStringLiteral("Émile Zola")}};

// Picks the n-th of a few values, none standing for a missing field.
std::optional<QString> pick(const QList<std::optional<QString>> &values, int n)
{
    // The index wraps, so n may run past the end as long as it is not negative and the list is not
    // empty: with ten names, n = 12 gives the third. Callers divide i first to hold a value over
    // several records in a row, i / 3 for three of them.
    return values.at(n % values.size());
}

// A null string and a missing name are both here, because a present but empty text and no text are
// different states of the optional. The Turkish capital İ lower-cases to two code points, an i and
// a combining dot, so a folded text can be longer than its source.
const QList<std::optional<QString>> kNames{QStringLiteral("Acme Trading"),
                                           QStringLiteral("Ünal Çelik Ltd"),
                                           QStringLiteral("  Blank Co  "),
                                           QString(),
                                           std::nullopt,
                                           QStringLiteral("İstanbul Ticaret"),
                                           QStringLiteral("O'Brien & Sons"),
                                           QStringLiteral("x_y-z"),
                                           QStringLiteral("ACME-trading"),
                                           QStringLiteral("Café Noor")};
const QList<std::optional<QString>> kDiscounts{QStringLiteral("discount"), QStringLiteral("Discount"),
                                               QStringLiteral("Special Discount"), QStringLiteral("Spring Promo"),
                                               std::nullopt};
const QList<std::optional<QString>> kEmails{QStringLiteral("buyer@acme.test"), QStringLiteral("sales+intl@ünal.com"),
                                            std::nullopt, QStringLiteral("Zara@x.test")};
// The last remark carries a NUL between its letters, added as a QChar so that the text goes on
// after it. A search that took the NUL for the end of the string would lose the b.
const QList<std::optional<QString>> kRemarks{QStringLiteral("Call before 5"), QStringLiteral("Tel (555) 123"),
                                             QStringLiteral("+971 50 123"), std::nullopt,
                                             QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"))};
const QList<std::optional<QString>> kPlaces{QStringLiteral("Sheikh Zayed Road, Dubai"),
                                            QStringLiteral("Straße 5, München"), QStringLiteral("Oman"), std::nullopt,
                                            QStringLiteral("ÉGYPTE")};
// Amounts are texts, so blanks around a number, a word, an empty string and a negative value can
// turn up beside plain ones. The query table asks for both "12345" and "12,345", which holds the
// folded texts to the same treatment of digit grouping as the rule.
const QList<std::optional<QString>> kTotals{
    QStringLiteral("12345.50"), QStringLiteral(" 99 "), QStringLiteral("abc"),         QString(),
    QStringLiteral("1000"),     QStringLiteral("-5.5"), QStringLiteral("1234567.891"), std::nullopt};
const QList<std::optional<QString>> kNumbers{QStringLiteral("PO-100123"), QStringLiteral("PO-77"),
                                             QStringLiteral("SO_9"), QStringLiteral("Q-1003")};
const QList<std::optional<QString>> kPeople{QStringLiteral("Zara Khan"), QStringLiteral("bea stone"), std::nullopt,
                                            QStringLiteral("+971 55 0101"), QStringLiteral("Émile")};

// The fields step through their lists at different paces, since divisors and list lengths differ,
// and so present and missing values meet in many combinations. Values depend on i alone: two calls
// give equal records, but in separate objects.
OrderMatrixOrderList foldedOrders()
{
    OrderMatrixOrderList orders;
    for (int i = 0; i < 240; ++i) {
        auto o = std::make_shared<OrderMatrixOrderDetailsRemoteModel>();
        o->companyName = pick(kNames, i);
        o->discountTitle = pick(kDiscounts, i / 3);
        o->country = pick(kPlaces, i / 2);
        o->emailTo = pick(kEmails, i);
        o->emailCc = pick(kEmails, i / 5);
        o->orderRemark = pick(kRemarks, i / 4);
        o->billingAddress = pick(kPlaces, i / 7);
        // A missing total and an empty one both become a null string here. Quotes keep the two
        // apart, as their totalPrice is given the optional itself.
        o->grandTotal = pick(kTotals, i / 2).value_or(QString());
        // Order 12 becomes PO-1001231: entry 0 of kNumbers, then 12 % 11 = 1. The pattern returns
        // after 44 records, so order numbers are not unique.
        o->orderNo = pick(kNumbers, i).value_or(QString()) + QString::number(i % 11);
        o->orderBy = QString::number(i % 11);
        orders.append(o);
    }
    return orders;
}

QuoteMatrixQuoteList foldedQuotes()
{
    QuoteMatrixQuoteList quotes;
    for (int i = 0; i < 240; ++i) {
        auto q = std::make_shared<QuoteMatrixQuoteRemoteModel>();
        // Gaps come at two levels: multiples of 6 have no customer, and of the others the
        // multiples of 4 have a customer without an am. Quote 0 lacks the customer, quote 4 has
        // one without an am, and quote 1 has both, so folding must cope with either gap.
        if (i % 6) {
            QuoteMatrixQuoteCustomerRemoteModel customer;
            customer.name = pick(kNames, i);
            if (i % 4) {
                QuoteMatrixQuoteCustomerAMRemoteModel am;
                am.name = pick(kPeople, i);
                am.email = pick(kEmails, i / 2);
                am.whatsapp = pick(kPeople, i / 3);
                am.mobile = pick(kRemarks, i / 5);
                customer.am = am;
            }
            q->customer = customer;
        }
        q->discountTitle = pick(kDiscounts, i / 3);
        q->email1 = pick(kEmails, i);
        q->email2 = pick(kEmails, i / 7);
        q->quoteNo = pick(kNumbers, i).value_or(QString()) + QString::number(i % 13);
        q->country = pick(kPlaces, i / 2);
        q->totalPrice = pick(kTotals, i / 3);
        // The quote's own am is missing at multiples of 5, out of step with the customer's. Quote
        // 5 has just the customer's am and quote 4 just its own.
        if (i % 5) {
            QuoteMatrixQuoteAMRemoteModel maker;
            maker.name = pick(kPeople, i / 2);
            q->am = maker;
        }
        quotes.append(q);
    }
    return quotes;
}

// Every record of the list, then in buckets of a few spans.
template<class Ref>
DateGrouped<Ref> inBuckets(const QList<Ref> &records)
{
    DateGrouped<Ref> grouped;
    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0));
    for (int i = 0; i < records.size(); ++i) {
        // Seventeen neighbours share a day, and the days start over after nine. The 240 records
        // give 15 groups, 14 of 17 records and a last one of 2, and record 153 goes back to the
        // first day.
        const int bucket = (i / 17) % 9;
        // The comparison is with the last group alone, so a day that returns opens a new group
        // instead of joining its earlier one, and the records stay in list order. isEmpty is asked
        // first because last() needs an element.
        if (grouped.isEmpty() || grouped.last().range.startDate != first.addDays(bucket))
            grouped.append({DateRange{first.addDays(bucket), first.addDays(bucket)}, {}});
        grouped.last().records.append(records.at(i));
    }
    return grouped;
}

// Typed letter by letter, an entry with a space also passes through a prefix such as "acme ",
// which trims to the query before it. Several entries differ from the fixtures in case, accents or
// digit grouping, as "istanbul" does from "İstanbul Ticaret".
const QStringList kTyped{QStringLiteral("acme trading"), QStringLiteral("ünal"),    QStringLiteral("istanbul"),
                         QStringLiteral("o'brien"),      QStringLiteral("x_y-z"),   QStringLiteral("spring promo"),
                         QStringLiteral("buyer@acme"),   QStringLiteral("(555)"),   QStringLiteral("+971 5"),
                         QStringLiteral("12345.50"),     QStringLiteral("1,234"),   QStringLiteral("po-1001"),
                         QStringLiteral("bea stone"),    QStringLiteral("al noor"), QStringLiteral("Zara K"),
                         QStringLiteral("émile"),        QStringLiteral("café n")};

template<class Ref>
void compareRows(const ListPageRowsModel<Ref> &shown, const ListPageRowsModel<Ref> &expected, const QString &query)
{
    // The counts are compared first because the loop below reads both models by the same index. A
    // failing QVERIFY2 returns from this function alone, so callers have to ask
    // QTest::currentTestFailed before they go on.
    QVERIFY2(shown.rowCount() == expected.rowCount(), qPrintable(QStringLiteral("%1: %2 rows, the rule gives %3")
                                                                     .arg(query)
                                                                     .arg(shown.rowCount())
                                                                     .arg(expected.rowCount())));
    for (int i = 0; i < shown.rowCount(); ++i) {
        const auto &a = shown.row(i);
        const auto &b = expected.row(i);
        QVERIFY2(a.kind == b.kind && a.record == b.record && a.range == b.range && a.number == b.number
                     && a.headerRow == b.headerRow,
                 qPrintable(QStringLiteral("%1: row %2 differs").arg(query).arg(i)));
    }
}

// Where the searched texts are folded: by the page as it keeps the rows, or by a worker while
// loading (in one page, or a flat list in two).
enum class FoldedWhere { onThePage, inAWorker, inAWorkerTwoPages };

// The rows as a load hands them to the page, their searched texts folded where asked.
template<class Ref>
ListPageFeed::Loaded foldedLoad(ListPageSource<Ref> &source, const typename ListPageLoad<Ref>::Rows &rows,
                                FoldedWhere where)
{
    ListPageFeed::Loaded loaded;
    loaded.rows = std::make_shared<typename ListPageLoad<Ref>::Rows>(rows);
    // For onThePage the searchTexts member keeps its default value, which leaves the folding to
    // the feed.
    if (where != FoldedWhere::onThePage) {
        const std::function<FoldedSearchTexts(const Ref &)> fold = [&source](const Ref &record) {
            return *source.searchTexts(record);
        };
        // waitFor comes back when the coroutine has finished, so the rows and the source captured
        // by reference in fold outlive the worker's use of them.
        loaded.searchTexts = QCoro::waitFor(QuoteOrderMatrixLoads::foldedInWorker<Ref>(rows, fold));
    }
    return loaded;
}

// Types every query into the feed letter by letter, takes it back, and pastes the next one; after
// every change the rows equal the rows of the records' own test.
template<class Ref>
void typeSideBySide(ListPageSource<Ref> &source, const typename ListPageLoad<Ref>::Rows &rows,
                    FoldedWhere where = FoldedWhere::onThePage)
{
    auto *shown = new ListPageRowsModel<Ref>;
    ListPageRowsModel<Ref> expected;
    // Declared before the feed and therefore destroyed after it: the feed is handed a bare pointer
    // to this model, which must still exist while the feed goes.
    std::unique_ptr<QObject> owner(shown);
    ListPageFeedOf<Ref> feed([&source]() -> ListPageSource<Ref> & { return source; }, shown);
    const auto *flat = std::get_if<QList<Ref>>(&rows);
    // get_if gives null for grouped rows, so those go in as one load even when two pages are asked
    // for. With 240 flat records half is 96: the first load has 96 records and the appended one
    // 144, and the search must still answer as over one list.
    if (where == FoldedWhere::inAWorkerTwoPages && flat) {
        const qsizetype half = flat->size() * 2 / 5;
        feed.keep(foldedLoad<Ref>(source, flat->mid(0, half), where));
        feed.append(foldedLoad<Ref>(source, flat->mid(half), where), std::nullopt);
    } else {
        feed.keep(foldedLoad<Ref>(source, rows, where));
    }
    // Puts one state of the search box to both models. No text means no filter, which the expected
    // model gets as an empty std::function, while an empty string is still a query with a test of
    // its own. Trimming makes "acme " ask the same as "acme".
    const auto step = [&](const std::optional<QString> &text) {
        const std::optional<QString> query = text ? std::optional(text->trimmed()) : std::nullopt;
        const bool any = feed.show(query);
        const bool expectedAny =
            expected.setShown(rows, query ? source.searchTest(*query) : std::function<bool(const Ref &)>());
        // QCOMPARE leaves the lambda and not typeSideBySide, which is why the loops check for a
        // failed test after a step. When neither side has a hit, agreeing on that is enough and
        // the rows are not compared.
        QCOMPARE(any, expectedAny);
        if (any)
            compareRows(*shown, expected, query.value_or(QStringLiteral("(none)")));
    };
    // For "ünal" this makes nine steps: four growing, four shrinking down to the empty string, and
    // one without a query. While the text grows, the last hits can be narrowed; when it shrinks,
    // records dropped by the longer query have to come back.
    for (const QString &word : kTyped) {
        for (int n = 1; n <= word.size(); ++n) {
            step(word.left(n));
            if (QTest::currentTestFailed())
                return;
        }
        for (int n = word.size() - 1; n >= 0; --n) {
            step(word.left(n));
            if (QTest::currentTestFailed())
                return;
        }
        step(std::nullopt);
    }
    // A record that leaves the list leaves the folded texts with it.
    step(QStringLiteral("a"));
    // The row goes while a search is showing. If its texts stayed behind, later records would be
    // judged by a neighbour's texts, and the queries below would show records that the rule turns
    // down.
    feed.removeRow(2);
    for (const QString &query : {QStringLiteral("ac"), QStringLiteral("acm"), QStringLiteral("o")}) {
        const bool any = feed.show(query);
        QVERIFY(any);
        for (int i = 0; i < shown->rowCount(); ++i)
            if (shown->isRecord(i))
                QVERIFY2(source.searchTest(query)(shown->row(i).record), qPrintable(query));
    }
}

} // namespace

// Lets the enum travel through the test data columns. It stands outside the unnamed namespace
// because the macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(FoldedWhere)

class TestListPageFoldedSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneQuery_data();
    void oneQuery();
    void typedIntoTheOrders_data();
    void typedIntoTheOrders();
    void typedIntoTheQuotes_data();
    void typedIntoTheQuotes();
    void managersComingInMidSearch();
    void rowsShareTheKeptRecords_data();
    void rowsShareTheKeptRecords();
};

void TestListPageFoldedSearch::initTestCase()
{
    SettingsController::instance().setVtxAndChangeAms(kFoldedManagers);
}

// The table holds no expected answers, since oneQuery takes them from the rule. It sets spellings
// beside each other that folding may or may not join, such as "strasse" for "Straße" and "unal"
// for "Ünal", and adds edge inputs: blanks, an empty query and a lone combining accent.
void TestListPageFoldedSearch::oneQuery_data()
{
    QTest::addColumn<QString>("query");
    const QStringList queries{"acme",    "ACME",    "trading",    "rading",    "ünal",
                              "unal",    "UNAL",    "celik",      "istanbul",  "i̇stanbul",
                              "İ",       "o'b",     "brien",      "x_y",       "y",
                              "-z",      "_y",      "discount",   "special",   "spring",
                              "promo",   "buyer@",  "@acme",      "intl",      "(555",
                              "+971",    "555",     "dubai",      "munchen",   "münchen",
                              "strasse", "égypte",  "egypte",     "12345",     "12,345",
                              "12345.5", "1,234",   "1234567.89", "99",        "-5.5",
                              "5.5",     "1000",    "1,000",      "po-1",      "po-100123",
                              "so_9",    "bea",     "Bea",        "noor",      "shadow",
                              "emile",   "zola",    "Zara K",     "zara",      "  oman ",
                              "  ",      "",        "z",          "e",         "5",
                              "b",       "a",       "café",       "cafe noor", "acme trading",
                              "q-1003",  "+971 55", "Émile",      "bea stone", "abc",
                              "\u0301"};
    for (const QString &query : queries)
        QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(query))) << query;
    // This row has a name of its own because row names are C strings: one made from the query
    // would end at the NUL.
    QTest::newRow("[a NUL b]") << QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"));
}

void TestListPageFoldedSearch::oneQuery()
{
    QFETCH(QString, query);
    const QString trimmed = query.trimmed();
    ListPageSource<OrderMatrixOrderDetailsRef> &orders = OrderMatrixController::instance();
    // Both tests are made once for the query and then asked about 240 records, so an answer must
    // not depend on the records asked about before.
    const auto orderRule = orders.searchTest(trimmed);
    const auto orderFolded = orders.foldedSearchTest(trimmed);
    for (const OrderMatrixOrderDetailsRef &order : foldedOrders()) {
        const bool expected = orderRule(order);
        QCOMPARE(orderFolded(order, *orders.searchTexts(order)), expected);
    }
    ListPageSource<QuoteMatrixQuoteRef> &quotes = QuoteMatrixController::instance();
    const auto quoteRule = quotes.searchTest(trimmed);
    const auto quoteFolded = quotes.foldedSearchTest(trimmed);
    for (const QuoteMatrixQuoteRef &quote : foldedQuotes()) {
        const bool expected = quoteRule(quote);
        QCOMPARE(quoteFolded(quote, *quotes.searchTexts(quote)), expected);
    }
}

void TestListPageFoldedSearch::managersComingInMidSearch()
{
    // An account manager whose name only the longer query meets comes in between two keystrokes:
    // that manager's orders are found although the shorter query did not keep them.
    OrderMatrixController &source = OrderMatrixController::instance();
    auto *shown = new ListPageRowsModel<OrderMatrixOrderDetailsRef>;
    std::unique_ptr<QObject> owner(shown);
    ListPageFeedOf<OrderMatrixOrderDetailsRef> feed(
        [&source]() -> ListPageSource<OrderMatrixOrderDetailsRef> & { return source; }, shown);
    const OrderMatrixOrderList orders = foldedOrders();
    ListPageFeed::Loaded loaded;
    loaded.rows = std::make_shared<ListPageLoad<OrderMatrixOrderDetailsRef>::Rows>(orders);
    feed.keep(loaded);
    (void)feed.show(QStringLiteral("qu"));
    IdNameList managers = SettingsController::instance().vtxAndChangeAms();
    // Id 5 is not among kFoldedManagers, and 22 of the 240 orders have it as orderBy. None of the
    // texts set by foldedOrders contains "quil", so the new name is what makes those orders hits.
    managers.append({QStringLiteral("5"), QStringLiteral("Quill Mayer")});
    SettingsController::instance().setVtxAndChangeAms(managers);
    // The rule is built once the manager is in, and it counts over the test's own list, which
    // keeps the expected number independent of what the feed remembered from "qu".
    const auto rule = source.searchTest(QStringLiteral("quil"));
    const qsizetype expected =
        std::count_if(orders.cbegin(), orders.cend(), [&rule](const OrderMatrixOrderDetailsRef &o) { return rule(o); });
    const bool any = feed.show(QStringLiteral("quil"));
    // The managers are put back before the checks: a failing QVERIFY returns at once, and the
    // tests after it would otherwise run with the extra name.
    SettingsController::instance().setVtxAndChangeAms(kFoldedManagers);
    QVERIFY(expected > 0);
    QVERIFY(any);
    QCOMPARE(shown->recordCount(), int(expected));
}

void TestListPageFoldedSearch::rowsShareTheKeptRecords_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::newRow("flat") << false;
    QTest::newRow("grouped") << true;
}

void TestListPageFoldedSearch::rowsShareTheKeptRecords()
{
    // A keystroke's rows take no count of their own on the records they show, and read them
    // still once the feed and the caller have let go of every list they were handed over in.
    QFETCH(bool, grouped);
    OrderMatrixController &source = OrderMatrixController::instance();
    auto *shown = new ListPageRowsModel<OrderMatrixOrderDetailsRef>;
    std::unique_ptr<QObject> owner(shown);
    ListPageFeedOf<OrderMatrixOrderDetailsRef> feed(
        [&source]() -> ListPageSource<OrderMatrixOrderDetailsRef> & { return source; }, shown);
    OrderMatrixOrderList orders = foldedOrders();
    ListPageFeed::Loaded loaded;
    loaded.rows = grouped ? std::make_shared<ListPageLoad<OrderMatrixOrderDetailsRef>::Rows>(inBuckets(orders))
                          : std::make_shared<ListPageLoad<OrderMatrixOrderDetailsRef>::Rows>(orders);
    feed.keep(loaded);
    // first() on a non-const QList detaches it. In the flat case the list still shares its data
    // with loaded.rows, so this call copies it and raises the counts. That has to happen before
    // use_count is read, or it would look like a count taken by the rows. The weak_ptr itself adds
    // none.
    const std::weak_ptr<OrderMatrixOrderDetailsRemoteModel> first = orders.first();
    const long counted = first.use_count();
    QVERIFY(feed.show(QStringLiteral("acme")));
    // Row 1 is the first record in both layouts, and order 0, "Acme Trading", is the first hit.
    QVERIFY(shown->isRecord(1));
    QCOMPARE(shown->row(1).record->companyName, orders.first()->companyName);
    QCOMPARE(first.use_count(), counted);

    const QString rule = QStringLiteral("acme");
    const auto test = source.searchTest(rule);
    // The order numbers are copied out while the list still exists. One expected list serves both
    // layouts because inBuckets keeps the records in order.
    QStringList expected;
    for (const OrderMatrixOrderDetailsRef &order : std::as_const(orders))
        if (test(order))
            expected.append(order->orderNo);
    // The load, the feed and the test's own list let go in turn. Whatever the model reads
    // afterwards has to be kept alive through the model.
    loaded.rows.reset();
    feed.drop();
    orders.clear();
    QStringList read;
    for (int i = 0; i < shown->rowCount(); ++i)
        if (shown->isRecord(i))
            read.append(shown->row(i).record->orderNo);
    QCOMPARE(read, expected);
}

void TestListPageFoldedSearch::typedIntoTheOrders_data()
{
    QTest::addColumn<FoldedWhere>("where");
    QTest::newRow("folded by the page") << FoldedWhere::onThePage;
    QTest::newRow("folded in a worker") << FoldedWhere::inAWorker;
    QTest::newRow("folded in a worker, two pages") << FoldedWhere::inAWorkerTwoPages;
}

void TestListPageFoldedSearch::typedIntoTheOrders()
{
    QFETCH(FoldedWhere, where);
    const OrderMatrixOrderList orders = foldedOrders();
    typeSideBySide<OrderMatrixOrderDetailsRef>(OrderMatrixController::instance(), orders, where);
    // A failure inside typeSideBySide ends just that call, so this check keeps the grouped run
    // from starting after a failed flat one.
    if (QTest::currentTestFailed())
        return;
    typeSideBySide<OrderMatrixOrderDetailsRef>(OrderMatrixController::instance(), inBuckets(orders), where);
}

void TestListPageFoldedSearch::typedIntoTheQuotes_data()
{
    // Columns and rows go to the table of the test function being run, so the orders' data
    // function can fill the quotes' table as well.
    typedIntoTheOrders_data();
}

void TestListPageFoldedSearch::typedIntoTheQuotes()
{
    QFETCH(FoldedWhere, where);
    const QuoteMatrixQuoteList quotes = foldedQuotes();
    typeSideBySide<QuoteMatrixQuoteRef>(QuoteMatrixController::instance(), quotes, where);
    if (QTest::currentTestFailed())
        return;
    typeSideBySide<QuoteMatrixQuoteRef>(QuoteMatrixController::instance(), inBuckets(quotes), where);
}

QTEST_MAIN(TestListPageFoldedSearch)
#include "test_list_page_folded_search.moc"
