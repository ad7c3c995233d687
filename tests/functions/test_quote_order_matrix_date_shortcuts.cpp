/*
 * Checks the date picker's shortcuts and how a picked selection reaches the shared one. The
 * shortcut table gives a fixed day as today and compares the resulting range; yesterday, a single
 * date, is checked apart. The hand-over tests give selections to a shared object one after another
 * and look at the returned flag, which tells whether the shared selection changed. Their steps
 * depend on the state left by the earlier ones, so their order matters.
 */
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "functions/filters/quote_order_matrix_date_shortcuts.h"

#include <QSignalSpy>
#include <QtTest>

using Shortcut = QuoteOrderMatrixDateShortcuts::Shortcut;
using Values = QuoteOrderMatrixDateSelection::Values;
using Range = QuoteOrderMatrixDateRange;
using Mode = QuoteOrderMatrixSelectionMode;

// The shortcut enum is a table column; the remaining columns are QDate, which Qt can already
// store.
Q_DECLARE_METATYPE(Shortcut)

// The date picker's shortcuts in whole days, and the hand-over of a picked selection to the
// matrix's shared one.
class TestQuoteOrderMatrixDateShortcuts final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortcutValues_data();
    void shortcutValues();
    void handOverComparesByValue();
    void handOverClosesOpenRanges();
};

void TestQuoteOrderMatrixDateShortcuts::shortcutValues_data()
{
    QTest::addColumn<Shortcut>("shortcut");
    // Today is an input and not read from the clock, so the expected days hold whenever the tests
    // run.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    // Weeks start on Sunday and hold today, a Sunday included.
    QTest::newRow("this week on a Sunday")
        << Shortcut::thisWeek << QDate(2025, 1, 12) << QDate(2025, 1, 12) << QDate(2025, 1, 18);
    QTest::newRow("last week on a Sunday")
        << Shortcut::lastWeek << QDate(2025, 1, 12) << QDate(2025, 1, 5) << QDate(2025, 1, 11);
    QTest::newRow("this week on a Wednesday")
        << Shortcut::thisWeek << QDate(2025, 1, 15) << QDate(2025, 1, 12) << QDate(2025, 1, 18);
    QTest::newRow("this week on a Saturday")
        << Shortcut::thisWeek << QDate(2025, 1, 18) << QDate(2025, 1, 12) << QDate(2025, 1, 18);
    // 2 January 2025 is a Thursday in the week that began on 29 December, so the week before runs
    // from the 22nd to the 28th, all in the old year.
    QTest::newRow("last week over the new year")
        << Shortcut::lastWeek << QDate(2025, 1, 2) << QDate(2024, 12, 22) << QDate(2024, 12, 28);
    QTest::newRow("last month in January")
        << Shortcut::lastMonth << QDate(2025, 1, 20) << QDate(2024, 12, 1) << QDate(2024, 12, 31);
    // The 31st has no counterpart in February, so this row shows that the range covers the whole
    // month, up to the 29th in a leap year.
    QTest::newRow("last month of a leap March")
        << Shortcut::lastMonth << QDate(2024, 3, 31) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("this month") << Shortcut::thisMonth << QDate(2024, 3, 5) << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    QTest::newRow("this year") << Shortcut::thisYear << QDate(2024, 3, 5) << QDate(2024, 1, 1) << QDate(2024, 12, 31);
    QTest::newRow("last year") << Shortcut::lastYear << QDate(2024, 3, 5) << QDate(2023, 1, 1) << QDate(2023, 12, 31);
}

void TestQuoteOrderMatrixDateShortcuts::shortcutValues()
{
    QFETCH(Shortcut, shortcut);
    QFETCH(QDate, today);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    const Values v = QuoteOrderMatrixDateShortcuts::value(shortcut, today);
    // A shortcut of this table fills the range alone; the other kinds of selection must stay
    // empty.
    QVERIFY(!v.date && !v.dates && !v.ranges);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    QCOMPARE(v.range, (std::optional<Range>(Range{start, end})));

    // Yesterday gives a date instead of a range, so it does not fit the table's start and end
    // columns. 1 March also tests the step back over a month's end.
    const Values yesterday = QuoteOrderMatrixDateShortcuts::value(Shortcut::yesterday, QDate(2025, 3, 1));
    QCOMPARE(yesterday.date, std::optional<QDate>(QDate(2025, 2, 28)));
    QVERIFY(!yesterday.range);
}

void TestQuoteOrderMatrixDateShortcuts::handOverComparesByValue()
{
    QuoteOrderMatrixDateSelection shared;
    // Has to be connected before the first hand-over, or the count below would miss its signal.
    QSignalSpy changed(&shared, &QuoteOrderMatrixDateSelection::changed);
    const QDate today(2025, 6, 10);
    Values dates;
    dates.dates = QList<QDate>{QDate(2025, 6, 1), QDate(2025, 6, 3)};
    QVERIFY(QuoteOrderMatrixDateShortcuts::handOver(Mode::multiple, dates, shared, today));
    // The same days again, in a list of their own: no change, so no reload.
    Values again;
    again.dates = QList<QDate>{QDate(2025, 6, 1), QDate(2025, 6, 3)};
    QVERIFY(!QuoteOrderMatrixDateShortcuts::handOver(Mode::multiple, again, shared, today));
    // Two hand-overs, one signal: the equal selection must not emit changed.
    QCOMPARE(changed.count(), 1);
    // Another day, or no selection at all, is a change.
    again.dates->append(QDate(2025, 6, 4));
    QVERIFY(QuoteOrderMatrixDateShortcuts::handOver(Mode::multiple, again, shared, today));
    QVERIFY(QuoteOrderMatrixDateShortcuts::handOver(Mode::single, {}, shared, today));
    QVERIFY(!shared.hasSelection());
    // Clearing what is already empty is no change either.
    QVERIFY(!QuoteOrderMatrixDateShortcuts::handOver(Mode::single, {}, shared, today));
}

void TestQuoteOrderMatrixDateShortcuts::handOverClosesOpenRanges()
{
    QuoteOrderMatrixDateSelection shared;
    const QDate today(2025, 6, 10);
    Values open;
    // A range without an end is still open in the picker; the shared selection receives it closed
    // at today.
    open.range = Range{QDate(2025, 6, 2), std::nullopt};
    QVERIFY(QuoteOrderMatrixDateShortcuts::handOver(Mode::extendableRange, open, shared, today));
    QCOMPARE(shared.values().range, (std::optional<Range>(Range{QDate(2025, 6, 2), today})));
    // The picker still holds the open range: handing it on again changes nothing.
    QVERIFY(!QuoteOrderMatrixDateShortcuts::handOver(Mode::extendableRange, open, shared, today));

    Values several;
    several.ranges = QList<Range>{{QDate(2025, 5, 1), QDate(2025, 5, 3)}, {QDate(2025, 6, 8), std::nullopt}};
    QVERIFY(QuoteOrderMatrixDateShortcuts::handOver(Mode::multiRange, several, shared, today));
    QCOMPARE(shared.values().ranges->at(0), (Range{QDate(2025, 5, 1), QDate(2025, 5, 3)}));
    // Only the open range gets today as its end; the closed one before it keeps 3 May.
    QCOMPARE(shared.values().ranges->at(1), (Range{QDate(2025, 6, 8), today}));
    // The range from the earlier hand-over must be gone, as the new selection replaces the old one
    // instead of adding to it.
    QVERIFY(!shared.values().range);
}

QTEST_GUILESS_MAIN(TestQuoteOrderMatrixDateShortcuts)
#include "test_quote_order_matrix_date_shortcuts.moc"
