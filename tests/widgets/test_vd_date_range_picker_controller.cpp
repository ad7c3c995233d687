/*
 * Checks the selection and paging rules of the range picker's controller without a widget. Tests
 * feed it days of March 2025, then compare its state, flattened into a short text, with the text
 * expected. Signal spies count the notifications, so a missing or doubled signal fails as surely
 * as a wrong date.
 */
#include "widgets/base/vd_date_range_picker_controller.h"

#include <QSignalSpy>
#include <QtTest>

// Lets the enum travel through the test table's columns as a meta type. It stands at global scope
// because the macro specialises a template there.
Q_DECLARE_METATYPE(VDDateRangePickerSelectionMode)

namespace {
QDate d(int day)
{
    return QDate(2025, 3, day);
}

// The selection as one comparable text: dates as day numbers of March 2025.
QString describe(const VDDateRangePickerController &c)
{
    // An unset date prints as an underscore, so a range with only its start, 5 March, reads "5-_".
    auto day = [](const std::optional<QDate> &date) {
        return date ? QString::number(date->day()) : QStringLiteral("_");
    };
    auto range = [&](const VDDateRange &r) { return day(r.startDate) + QLatin1Char('-') + day(r.endDate); };
    QStringList parts;
    // Each kind of selection that holds something adds its own part. A controller that kept
    // leftovers from another kind would give two parts joined by "; " and fail the comparison.
    if (c.selectedDate())
        parts << QStringLiteral("date ") + day(c.selectedDate());
    if (!c.selectedDates().isEmpty()) {
        QStringList days;
        for (const QDate &x : c.selectedDates())
            days << QString::number(x.day());
        parts << QStringLiteral("dates ") + days.join(QLatin1Char(','));
    }
    if (c.selectedRange())
        parts << QStringLiteral("range ") + range(*c.selectedRange());
    if (!c.selectedRanges().isEmpty()) {
        QStringList ranges;
        for (const auto &r : c.selectedRanges())
            ranges << range(r);
        parts << QStringLiteral("ranges ") + ranges.join(QLatin1Char(','));
    }
    return parts.join(QLatin1String("; "));
}
} // namespace

class TestVDDateRangePickerController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clicks_data();
    void clicks();
    void boundsLimitClicksAndTheView();
    void viewSpansSixWeeksPerMonthFromSunday();
    void modeChangeAndClearEmptyTheSelection();
};

void TestVDDateRangePickerController::clicks_data()
{
    QTest::addColumn<VDDateRangePickerSelectionMode>("mode");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QString>("expected");
    using M = VDDateRangePickerSelectionMode;
    QTest::newRow("single keeps the last") << M::single << QList<int>{3, 9} << "date 9";
    // The second click on 3 takes it out again, which leaves 9 and then 12.
    QTest::newRow("multiple toggles") << M::multiple << QList<int>{3, 9, 3, 12} << "dates 9,12";
    QTest::newRow("range start only") << M::range << QList<int>{5} << "range 5-_";
    QTest::newRow("range end before start is put in order") << M::range << QList<int>{15, 1} << "range 1-15";
    QTest::newRow("range third click starts anew") << M::range << QList<int>{1, 15, 20} << "range 20-_";
    QTest::newRow("extendable stretches forward") << M::extendableRange << QList<int>{1, 15, 20} << "range 1-20";
    QTest::newRow("extendable stretches back") << M::extendableRange << QList<int>{10, 15, 2} << "range 2-15";
    // The third click, 8, lies between 1 and 20. The start stays and the end moves in, giving 1-8.
    QTest::newRow("extendable pulled in from inside") << M::extendableRange << QList<int>{1, 20, 8} << "range 1-8";
    // Clicks are taken in pairs: 1 and 3, then 10 and 7 put in order as 7-10. The fifth click, 20,
    // opens a range that has no end yet.
    QTest::newRow("multi range pairs clicks") << M::multiRange << QList<int>{1, 3, 10, 7, 20} << "ranges 1-3,7-10,20-_";
}

void TestVDDateRangePickerController::clicks()
{
    QFETCH(VDDateRangePickerSelectionMode, mode);
    QFETCH(QList<int>, days);
    QFETCH(QString, expected);
    VDDateRangePickerController controller;
    controller.setSelectionMode(mode);
    QSignalSpy changes(&controller, &VDDateRangePickerController::selectionChanged);
    for (int day : days)
        controller.selectDay(d(day));
    QCOMPARE(describe(controller), expected);
    // Every click in the table changes the selection, so one signal per click is expected,
    // including the click that toggles a day off.
    QCOMPARE(changes.count(), days.size());
    QVERIFY(controller.hasSelection());
}

void TestVDDateRangePickerController::boundsLimitClicksAndTheView()
{
    VDDateRangePickerController controller;
    // Both bounds are inclusive: 4 and 21 are refused, while 20 is accepted below. No mode is set,
    // so this also relies on single selection being the default.
    controller.setBounds(d(5), d(20));
    controller.selectDay(d(4));
    controller.selectDay(d(21));
    QVERIFY(!controller.hasSelection());
    controller.selectDay(d(20));
    QCOMPARE(describe(controller), QStringLiteral("date 20"));

    // The bounds lie within March 2025, so January 2030 is pulled back to 1 March and paging has
    // nowhere to go in either direction.
    controller.setDisplayMonth(QDate(2030, 1, 1));
    QCOMPARE(controller.displayMonth(), d(1));
    controller.forward();
    QCOMPARE(controller.displayMonth(), d(1));
    controller.backward();
    QCOMPARE(controller.displayMonth(), d(1));
}

void TestVDDateRangePickerController::viewSpansSixWeeksPerMonthFromSunday()
{
    VDDateRangePickerController controller;
    QSignalSpy views(&controller, &VDDateRangePickerController::viewChanged);
    controller.setDisplayMonth(d(17)); // March 2025 begins on a Saturday
    // The Sunday on or before 1 March is 23 February. Six weeks are 42 days, so the last visible
    // day is 41 days later, 5 April.
    QCOMPARE(controller.firstVisibleDate(), QDate(2025, 2, 23));
    QCOMPARE(controller.lastVisibleDate(), QDate(2025, 4, 5));
    controller.setMonthsShown(2);
    QCOMPARE(controller.lastVisibleDate(), QDate(2025, 5, 10)); // April's six weeks from 30 March
    // One signal came from the new month and one from the new month count. The first argument of
    // the signal is the first visible date, which the second change left as it was.
    QCOMPARE(views.count(), 2);
    QCOMPARE(views.last().at(0).toDate(), QDate(2025, 2, 23));
    controller.setDisplayMonth(QDate(2025, 6, 1)); // a Sunday starts its own first week
    QCOMPARE(controller.firstVisibleDate(), QDate(2025, 6, 1));
}

void TestVDDateRangePickerController::modeChangeAndClearEmptyTheSelection()
{
    VDDateRangePickerController controller;
    controller.setSelectionMode(VDDateRangePickerSelectionMode::multiple);
    controller.selectDay(d(2));
    controller.setSelectionMode(VDDateRangePickerSelectionMode::range);
    QVERIFY(!controller.hasSelection());
    controller.selectDay(d(2));
    // The spy is created after the click on purpose, so it counts only what the two clear calls
    // send. The second call finds nothing selected and stays silent.
    QSignalSpy changes(&controller, &VDDateRangePickerController::selectionChanged);
    controller.clear();
    controller.clear();
    QCOMPARE(changes.count(), 1);
    QVERIFY(!controller.selectedRange().has_value());
}

QTEST_MAIN(TestVDDateRangePickerController)
#include "test_vd_date_range_picker_controller.moc"
