/*
 * Exercises the date picker, the time picker and the hover bubble of the date-time viewer inside a
 * real window. The pickers are overlays placed from an anchor widget, and they hand back their
 * answer through a callback, so the tests open one, act on its buttons or on the space around its
 * panel, and inspect what the callback stored. Results are kept in nested optionals, which
 * separates "not called yet" from "called with no value". The rules for the bubble's text and
 * position are checked from tables through static functions.
 */
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_date_range_picker_controller.h"
#include "widgets/base/vd_full_date_time_viewer_widget.h"
#include "widgets/base/vd_single_date_picker_widget.h"
#include "widgets/base/vd_single_time_picker_widget.h"

#include <QLabel>
#include <QTimeEdit>
#include <QtTest>

namespace {
// A 1,200 × 800 window with an anchor of 40 × 40.
struct Screen {
    // Declare a picker after its Screen. The picker is a child of this window, and being destroyed
    // first it leaves the parent's child list before the window deletes what is left there.
    QWidget window;
    QWidget *anchor;
    explicit Screen(QPoint anchorAt)
    {
        window.resize(1200, 800);
        anchor = new QWidget(&window);
        anchor->setGeometry(QRect(anchorAt, QSize(40, 40)));
        window.show();
        // Keyboard focus inside a window depends on that window being active.
        QApplication::setActiveWindow(&window);
    }
};

struct DateRun {
    // The outer optional is empty until the callback runs. The inner one is the answer itself,
    // empty for cancel and reset.
    std::optional<std::optional<QDate>> reported;
    VDSingleDatePickerParams params(QWidget *anchor, std::optional<QDate> initial = QDate(2024, 5, 15))
    {
        VDSingleDatePickerParams p;
        p.anchor = anchor;
        p.initialDate = initial;
        p.firstDate = QDate(2024, 1, 10);
        p.lastDate = QDate(2024, 12, 20);
        // The callback keeps a pointer to this object, so a DateRun must outlive the picker built
        // from its parameters.
        p.onChanged = [this](std::optional<QDate> d) { reported = d; };
        return p;
    }
};
} // namespace

class TestVDDateTimePickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void datePanelSitsBesideTheAnchor_data();
    void datePanelSitsBesideTheAnchor();
    void dateExits_data();
    void dateExits();
    void nothingSelectedHidesResetAndDisablesApply();
    void pagingStopsAtTheBounds();
    void missingAnchorReportsAtOnce();
    void timePickerResults();
    void viewerBubble();
    void bubbleText_data();
    void bubbleText();
    void bubblePlacement_data();
    void bubblePlacement();
};

void TestVDDateTimePickers::datePanelSitsBesideTheAnchor_data()
{
    QTest::addColumn<QPoint>("anchorAt");
    QTest::addColumn<QRect>("expected");
    // With room on both sides, the panel's top left corner lies on the anchor's top left corner.
    QTest::newRow("room below and right") << QPoint(100, 100) << QRect(100, 100, 340, 420);
    // From 900 the panel would reach 1240 of 1200, and from 600 it would reach 1020 of 800. It is
    // aligned with the anchor's far edges instead: 940 − 340 = 600 and 640 − 420 = 220.
    QTest::newRow("near the bottom right: bottom and right on the anchor's")
        << QPoint(900, 600) << QRect(600, 220, 340, 420);
}

void TestVDDateTimePickers::datePanelSitsBesideTheAnchor()
{
    QFETCH(QPoint, anchorAt);
    QFETCH(QRect, expected);
    Screen screen(anchorAt);
    DateRun run;
    VDSingleDatePickerWidget picker(run.params(screen.anchor), &screen.window);
    picker.show();
    QCOMPARE(picker.panel()->geometry(), expected);
    // The picker itself covers the whole window and only its panel is small, which is why a click
    // beside the panel still reaches the picker.
    QCOMPARE(picker.geometry(), screen.window.rect());
}

void TestVDDateTimePickers::dateExits_data()
{
    QTest::addColumn<QString>("exit");
    QTest::addColumn<std::optional<QDate>>("expected");
    QTest::newRow("apply") << "apply" << std::optional(QDate(2024, 5, 20));
    // Leaving by a click outside keeps the newly chosen day, just as apply does.
    QTest::newRow("tap outside") << "outside" << std::optional(QDate(2024, 5, 20));
    QTest::newRow("reset") << "reset" << std::optional<QDate>();
    // Cancel reports no date at all, neither the new choice nor the initial 15 May.
    QTest::newRow("cancel") << "cancel" << std::optional<QDate>();
}

void TestVDDateTimePickers::dateExits()
{
    QFETCH(QString, exit);
    QFETCH(std::optional<QDate>, expected);
    Screen screen(QPoint(100, 100));
    DateRun run;
    VDSingleDatePickerWidget picker(run.params(screen.anchor), &screen.window);
    picker.show();
    picker.controller()->selectDay(QDate(2024, 5, 20)); // differs from the initial date
    if (exit == QLatin1String("apply"))
        picker.applyButton()->click();
    else if (exit == QLatin1String("reset"))
        picker.resetButton()->click();
    else if (exit == QLatin1String("cancel"))
        picker.cancelButton()->click();
    else
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(1000, 700));
    // Checked before the value is read, since reading an empty outer optional is undefined.
    QVERIFY(run.reported.has_value());
    QCOMPARE(*run.reported, expected);
}

void TestVDDateTimePickers::nothingSelectedHidesResetAndDisablesApply()
{
    Screen screen(QPoint(100, 100));
    DateRun run;
    // Without an initial date there is nothing to reset or apply. The tooltip on apply then says
    // what is needed, and it goes away once a day is selected.
    VDSingleDatePickerWidget picker(run.params(screen.anchor, std::nullopt), &screen.window);
    picker.show();
    QVERIFY(!picker.resetButton()->isVisible());
    QVERIFY(!picker.applyButton()->isEnabled());
    QCOMPARE(picker.applyTooltip(), QStringLiteral("Pick Date"));
    picker.controller()->selectDay(QDate(2024, 3, 3));
    QVERIFY(picker.resetButton()->isVisible());
    QVERIFY(picker.applyButton()->isEnabled());
    QCOMPARE(picker.applyTooltip(), QString());
}

void TestVDDateTimePickers::pagingStopsAtTheBounds()
{
    Screen screen(QPoint(100, 100));
    DateRun run;
    VDSingleDatePickerWidget picker(run.params(screen.anchor, QDate(2024, 1, 15)), &screen.window);
    picker.show();
    QVERIFY(!picker.previousButton()->isEnabled()); // January holds the first date
    QVERIFY(picker.nextButton()->isEnabled());
    // Eleven steps lead from January to December, with each click moving one month.
    for (int i = 0; i < 11; ++i)
        picker.nextButton()->click();
    QCOMPARE(picker.controller()->displayMonth(), QDate(2024, 12, 1));
    QVERIFY(!picker.nextButton()->isEnabled()); // December holds the last date
    QVERIFY(picker.previousButton()->isEnabled());
}

void TestVDDateTimePickers::missingAnchorReportsAtOnce()
{
    Screen screen(QPoint(100, 100));
    // A hidden anchor gives the panel no place to open. The picker is not shown here either: it
    // answers by itself with the initial value, not with an empty one.
    screen.anchor->hide();
    DateRun run;
    VDSingleDatePickerWidget picker(run.params(screen.anchor), &screen.window);
    // Waits while running the event loop, so the report may also arrive after the constructor has
    // returned.
    QTRY_VERIFY(run.reported.has_value());
    QCOMPARE(*run.reported, std::optional(QDate(2024, 5, 15)));

    std::optional<std::optional<QTime>> closed;
    VDSingleTimePickerWidget time(
        QTime(9, 30), screen.anchor, [&closed](std::optional<QTime> t) { closed = t; }, &screen.window);
    QTRY_VERIFY(closed.has_value());
    QCOMPARE(*closed, std::optional(QTime(9, 30)));
}

void TestVDDateTimePickers::timePickerResults()
{
    Screen screen(QPoint(100, 100));
    std::optional<std::optional<QTime>> closed;
    auto onClosed = [&closed](std::optional<QTime> t) { closed = t; };
    {
        VDSingleTimePickerWidget picker(QTime(9, 30), screen.anchor, onClosed, &screen.window);
        picker.show();
        // Edges pushed outward: left 100 − 16, top 100 − 24.
        QCOMPARE(picker.panel()->geometry(), QRect(84, 76, 640, 400));
        // A new initial time given while the picker is open becomes the current value, so the
        // click outside reports 10:30 and not 9:30.
        picker.setInitialTime(QTime(10, 30));
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(1100, 750));
        QCOMPARE(*closed, std::optional(QTime(10, 30)));
    }
    {
        // Emptied before each further picker, so an answer left by the previous one cannot pass
        // for a new one.
        closed.reset();
        VDSingleTimePickerWidget picker(QTime(9, 30), screen.anchor, onClosed, &screen.window);
        picker.show();
        picker.timeEdit()->setTime(QTime(14, 45));
        picker.applyButton()->click();
        QCOMPARE(*closed, std::optional(QTime(14, 45)));
    }
    {
        closed.reset();
        VDSingleTimePickerWidget picker(QTime(9, 30), screen.anchor, onClosed, &screen.window);
        picker.show();
        picker.cancelButton()->click();
        QCOMPARE(*closed, std::optional<QTime>());
    }
}

void TestVDDateTimePickers::viewerBubble()
{
    QWidget window;
    window.resize(400, 300);
    // Both viewers are children of the window, which deletes them.
    auto *withTime = new VDFullDateTimeViewerWidget(QDateTime(QDate(2024, 1, 1), QTime(9, 5)),
                                                    new QLabel(QStringLiteral("2y ago")), &window);
    withTime->setGeometry(100, 100, 80, 20);
    auto *without = new VDFullDateTimeViewerWidget(std::nullopt, new QLabel(QStringLiteral("now")), &window);
    without->setGeometry(100, 200, 80, 20);
    window.show();
    // Sent by hand, so the result does not depend on where the real pointer is. sendEvent delivers
    // at once, and the bubble can be checked on the next line.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(withTime, &enter);
    QVERIFY(withTime->isBubbleShown());
    QCOMPARE(withTime->bubble()->text(), QStringLiteral("Monday 01 Jan 2024  09:05 AM"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(withTime, &leave);
    QVERIFY(!withTime->isBubbleShown());
    // A viewer without a date has nothing to spell out, so entering it opens no bubble.
    QCoreApplication::sendEvent(without, &enter);
    QVERIFY(!without->isBubbleShown());
}

void TestVDDateTimePickers::bubbleText_data()
{
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<QString>("expected");
    QTest::newRow("other year") << QDateTime(QDate(2024, 1, 1), QTime(9, 5)) << 2026 << "Monday 01 Jan 2024  09:05 AM";
    // The year is left out when it equals the current year. That year is passed in as an argument,
    // which keeps the table independent of the day it is run.
    QTest::newRow("this year: no year") << QDateTime(QDate(2026, 12, 15), QTime(21, 40)) << 2026
                                        << "Tuesday 15 Dec  09:40 PM";
    QTest::newRow("noon") << QDateTime(QDate(2025, 7, 4), QTime(12, 0)) << 2026 << "Friday 04 Jul 2025  12:00 PM";
}

void TestVDDateTimePickers::bubbleText()
{
    QFETCH(QDateTime, at);
    QFETCH(int, currentYear);
    QFETCH(QString, expected);
    QCOMPARE(VDFullDateTimeViewerWidget::bubbleText(at, currentYear), expected);
}

void TestVDDateTimePickers::bubblePlacement_data()
{
    QTest::addColumn<QPointF>("target");
    QTest::addColumn<QSizeF>("bubble");
    QTest::addColumn<QPointF>("expected");
    // In a 400 × 300 overlay.
    QTest::newRow("below, centred") << QPointF(200, 100) << QSizeF(100, 30) << QPointF(150, 118);
    // Below the target the bubble would end at 280 + 18 + 30 = 328 of 300, so it goes above: 280 −
    // 18 − 30 = 232.
    QTest::newRow("only above fits") << QPointF(200, 280) << QSizeF(100, 30) << QPointF(150, 232);
    // Centring gives 20 − 50 = −30, which is raised to the margin of 10.
    QTest::newRow("kept from the left edge") << QPointF(20, 100) << QSizeF(100, 30) << QPointF(10, 118);
    // With 10 kept free on both sides there is room for 380. A bubble of 390 does not fit, so the
    // margins are dropped and it is centred: (400 − 390) / 2 = 5.
    QTest::newRow("wider than the room: centred") << QPointF(20, 100) << QSizeF(390, 30) << QPointF(5, 118);
}

void TestVDDateTimePickers::bubblePlacement()
{
    QFETCH(QPointF, target);
    QFETCH(QSizeF, bubble);
    QFETCH(QPointF, expected);
    QCOMPARE(VDFullDateTimeViewerWidget::bubblePosition(QSizeF(400, 300), bubble, target), expected);
}

QTEST_MAIN(TestVDDateTimePickers)
#include "test_vd_date_time_pickers.moc"
