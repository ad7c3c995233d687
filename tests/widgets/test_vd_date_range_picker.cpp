/*
 * Drives the picker and its controller together in a visible widget. The controller's month and
 * month count decide what each calendar shows, clicks emitted by the calendars flow back into the
 * controller's selection, and the picker's day marks are read from the result.
 */
#include "widgets/base/vd_date_range_picker.h"
#include "widgets/base/vd_date_range_picker_controller.h"

#include <QCalendarWidget>
#include <QtTest>

class TestVDDateRangePicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void monthsFollowTheControllerAndClicksSelect();
};

void TestVDDateRangePicker::monthsFollowTheControllerAndClicksSelect()
{
    VDDateRangePickerController controller;
    controller.setSelectionMode(VDDateRangePickerSelectionMode::extendableRange);
    controller.setDisplayMonth(QDate(2025, 3, 1));
    controller.setMonthsShown(2);
    VDDateRangePicker picker(&controller);
    picker.show();
    QCOMPARE(picker.calendarCount(), 2);
    QCOMPARE(picker.calendar(0)->monthShown(), 3);
    QCOMPARE(picker.calendar(1)->monthShown(), 4);

    Q_EMIT picker.calendar(0)->clicked(QDate(2025, 3, 28));
    Q_EMIT picker.calendar(1)->clicked(QDate(2025, 4, 2));
    // A greyed day of the neighbouring month in the first calendar is not taken there.
    Q_EMIT picker.calendar(0)->clicked(QDate(2025, 4, 3));
    QCOMPARE(controller.selectedRange(), (VDDateRange{QDate(2025, 3, 28), QDate(2025, 4, 2)}));
    // Marks tell the ends from the inside: 28 March starts the range and gives 2, 31 March lies
    // between the ends and gives 1, 5 April is past the end and gives 0.
    QCOMPARE(picker.dayMark(QDate(2025, 3, 28)), 2);
    QCOMPARE(picker.dayMark(QDate(2025, 3, 31)), 1);
    QCOMPARE(picker.dayMark(QDate(2025, 4, 5)), 0);

    controller.forward();
    QCOMPARE(picker.calendar(0)->monthShown(), 4);
    QCOMPARE(picker.calendar(1)->monthShown(), 5);
}

QTEST_MAIN(TestVDDateRangePicker)
#include "test_vd_date_range_picker.moc"
