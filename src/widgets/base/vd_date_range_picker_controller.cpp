/*
 * Keeps two separate states, the selection and the view, each announced by its own signal. The
 * selection setters signal when VDValue::replaced reports a change, while selectDay changes the
 * value of the current mode and signals for each day it accepts. Changes of bounds or month all
 * pass through setDisplayMonth, which fits the month into the bounds before it signals.
 */
#include "vd_date_range_picker_controller.h"

#include "widgets/base/shared/vd_value.h"

#include <algorithm>
#include <utility>

namespace {

QDate firstOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

// The Sunday on or before the day.
QDate sundayOnOrBefore(const QDate &day)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder is the distance back: Wednesday goes back
    // 3 days, Sunday 0.
    return day.addDays(-(day.dayOfWeek() % 7));
}

// A range whose open end is closed by `day`, the two ends in order.
VDDateRange closeRange(const QDate &start, const QDate &day)
{
    // With a start on the 10th, the 4th gives 4 to 10; the 10th again gives a range of one day.
    return day < start ? VDDateRange{day, start} : VDDateRange{start, day};
}

} // namespace

VDDateRangePickerController::VDDateRangePickerController(QObject *parent)
    : QObject(parent), m_displayMonth(firstOfMonth(QDate::currentDate()))
{
}

void VDDateRangePickerController::setSelectionMode(VDDateRangePickerSelectionMode mode)
{
    if (!VDValue::replaced(m_mode, mode))
        return;
    // This signals just if something was selected; a mode change with an empty selection is
    // silent.
    clear();
}

void VDDateRangePickerController::setBounds(const QDate &minDate, const QDate &maxDate)
{
    m_minDate = minDate;
    // Keeps the minimum at or below the maximum, which std::clamp in setDisplayMonth requires. A
    // maximum before the minimum leaves one selectable day.
    m_maxDate = std::max(minDate, maxDate);
    // Moves the shown month into the new bounds and emits viewChanged even if it stays, which is
    // how the picker learns of them. The selection is left as it is, also where it now lies
    // outside.
    setDisplayMonth(m_displayMonth);
}

bool VDDateRangePickerController::isSelectable(const QDate &day) const
{
    return day.isValid() && day >= m_minDate && day <= m_maxDate;
}

// Like the three setters below, this neither checks the bounds nor clears the other selection
// values.
void VDDateRangePickerController::setSelectedDate(std::optional<QDate> date)
{
    if (VDValue::replaced(m_selectedDate, std::move(date)))
        Q_EMIT selectionChanged();
}

void VDDateRangePickerController::setSelectedDates(QList<QDate> dates)
{
    if (VDValue::replaced(m_selectedDates, std::move(dates)))
        Q_EMIT selectionChanged();
}

void VDDateRangePickerController::setSelectedRange(std::optional<VDDateRange> range)
{
    if (VDValue::replaced(m_selectedRange, std::move(range)))
        Q_EMIT selectionChanged();
}

void VDDateRangePickerController::setSelectedRanges(QList<VDDateRange> ranges)
{
    if (VDValue::replaced(m_selectedRanges, std::move(ranges)))
        Q_EMIT selectionChanged();
}

// Emits nothing, so that clear() can signal once, after all four values are empty.
void VDDateRangePickerController::clearSilently()
{
    m_selectedDate.reset();
    m_selectedDates.clear();
    m_selectedRange.reset();
    m_selectedRanges.clear();
}

void VDDateRangePickerController::clear()
{
    if (!hasSelection())
        return;
    clearSilently();
    Q_EMIT selectionChanged();
}

bool VDDateRangePickerController::hasSelection() const
{
    return m_selectedDate || !m_selectedDates.isEmpty() || m_selectedRange || !m_selectedRanges.isEmpty();
}

void VDDateRangePickerController::selectDay(const QDate &day)
{
    if (!isSelectable(day))
        return;
    switch (m_mode) {
    case VDDateRangePickerSelectionMode::single: m_selectedDate = day; break;
    case VDDateRangePickerSelectionMode::multiple:
        // removeAll also drops duplicates handed in through setSelectedDates. The list keeps click
        // order, not date order.
        if (m_selectedDates.contains(day))
            m_selectedDates.removeAll(day);
        else
            m_selectedDates.append(day);
        break;
    case VDDateRangePickerSelectionMode::range:
        // Clicks on 10, 4 and 20 give 10 to open, then 4 to 10, then 20 to open. A range without a
        // start is replaced as well.
        if (m_selectedRange && m_selectedRange->startDate && !m_selectedRange->endDate)
            m_selectedRange = closeRange(*m_selectedRange->startDate, day);
        else
            m_selectedRange = VDDateRange{day, std::nullopt};
        break;
    case VDDateRangePickerSelectionMode::extendableRange:
        // From 10 to 20, a click on 5 gives 5 to 20, on 25 gives 10 to 25, and on 15 gives 10 to
        // 15.
        if (!m_selectedRange || !m_selectedRange->startDate) {
            m_selectedRange = VDDateRange{day, std::nullopt};
        } else if (!m_selectedRange->endDate) {
            m_selectedRange = closeRange(*m_selectedRange->startDate, day);
        } else if (day < *m_selectedRange->startDate) {
            m_selectedRange->startDate = day; // stretched back
        } else {
            m_selectedRange->endDate = day; // stretched forward, or pulled in from inside
        }
        break;
    case VDDateRangePickerSelectionMode::multiRange:
        // Just the last range can be completed by a click. Ranges stay in picking order and are
        // not merged when they overlap.
        if (!m_selectedRanges.isEmpty() && m_selectedRanges.last().startDate && !m_selectedRanges.last().endDate)
            m_selectedRanges.last() = closeRange(*m_selectedRanges.last().startDate, day);
        else
            m_selectedRanges.append(VDDateRange{day, std::nullopt});
        break;
    }
    Q_EMIT selectionChanged();
}

void VDDateRangePickerController::setMonthsShown(int months)
{
    // Zero or a negative count becomes one month, so there is a last month for lastVisibleDate to
    // work from.
    m_monthsShown = std::max(1, months);
    Q_EMIT viewChanged(firstVisibleDate(), lastVisibleDate());
}

void VDDateRangePickerController::setDisplayMonth(const QDate &anyDayOfMonth)
{
    // An invalid date means the current month. The clamp compares first days: with a minimum of 15
    // March, March still shows and the result stays a first of the month.
    QDate month = firstOfMonth(anyDayOfMonth.isValid() ? anyDayOfMonth : QDate::currentDate());
    // The view never starts before the first selectable month nor after the last one.
    month = std::clamp(month, firstOfMonth(m_minDate), firstOfMonth(m_maxDate));
    m_displayMonth = month;
    Q_EMIT viewChanged(firstVisibleDate(), lastVisibleDate());
}

void VDDateRangePickerController::forward()
{
    setDisplayMonth(m_displayMonth.addMonths(1));
}

void VDDateRangePickerController::backward()
{
    setDisplayMonth(m_displayMonth.addMonths(-1));
}

QDate VDDateRangePickerController::firstVisibleDate() const
{
    return sundayOnOrBefore(m_displayMonth);
}

QDate VDDateRangePickerController::lastVisibleDate() const
{
    const QDate lastMonth = m_displayMonth.addMonths(m_monthsShown - 1);
    // Six weeks are 42 days, so the last one lies 41 after the first Sunday. Even 31 days starting
    // on a Saturday need just 6 + 31 = 37.
    return sundayOnOrBefore(lastMonth).addDays(6 * 7 - 1);
}
