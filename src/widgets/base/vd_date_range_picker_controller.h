#pragma once

#include "vd_date_range.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <optional>

// How the date-range picker selects.
enum class VDDateRangePickerSelectionMode {
    single,          // one date
    multiple,        // several dates, each click toggles one
    range,           // one range: a click starts it, the next ends it, the third starts anew
    extendableRange, // one range that later clicks stretch towards them
    multiRange,      // several ranges, picked one after the other
};

// The selection and the view of the date-range picker: the four selection values (at most one is
// set at a time by the pickers), the selection mode, the selectable bounds and the first shown month.
class VDDateRangePickerController final : public QObject {
    Q_OBJECT
public:
    explicit VDDateRangePickerController(QObject *parent = nullptr);

    [[nodiscard]] VDDateRangePickerSelectionMode selectionMode() const { return m_mode; }
    // Changing the mode clears the selection.
    void setSelectionMode(VDDateRangePickerSelectionMode mode);

    void setBounds(const QDate &minDate, const QDate &maxDate);
    [[nodiscard]] QDate minDate() const { return m_minDate; }
    [[nodiscard]] QDate maxDate() const { return m_maxDate; }
    [[nodiscard]] bool isSelectable(const QDate &day) const;

    [[nodiscard]] const std::optional<QDate> &selectedDate() const { return m_selectedDate; }
    [[nodiscard]] const QList<QDate> &selectedDates() const { return m_selectedDates; }
    [[nodiscard]] const std::optional<VDDateRange> &selectedRange() const { return m_selectedRange; }
    [[nodiscard]] const QList<VDDateRange> &selectedRanges() const { return m_selectedRanges; }
    void setSelectedDate(std::optional<QDate> date);
    void setSelectedDates(QList<QDate> dates);
    void setSelectedRange(std::optional<VDDateRange> range);
    void setSelectedRanges(QList<VDDateRange> ranges);
    // Sets all four values to absent.
    void clear();
    [[nodiscard]] bool hasSelection() const;

    // A click on a day, by the rules of the current mode; days outside the bounds are ignored.
    void selectDay(const QDate &day);

    // The view: `monthsShown` months from the first shown month, each of six weeks from Sunday.
    void setMonthsShown(int months);
    [[nodiscard]] int monthsShown() const { return m_monthsShown; }
    [[nodiscard]] QDate displayMonth() const { return m_displayMonth; } // the first day of the first month
    void setDisplayMonth(const QDate &anyDayOfMonth);
    void forward();
    void backward();
    [[nodiscard]] QDate firstVisibleDate() const;
    [[nodiscard]] QDate lastVisibleDate() const;

Q_SIGNALS:
    void selectionChanged();
    // The first and last visible dates after every change of the view (and once for the first view).
    void viewChanged(const QDate &firstVisible, const QDate &lastVisible);

private:
    void clearSilently();

    VDDateRangePickerSelectionMode m_mode = VDDateRangePickerSelectionMode::single;
    QDate m_minDate{1900, 1, 1};
    QDate m_maxDate{9999, 12, 31};
    std::optional<QDate> m_selectedDate;
    QList<QDate> m_selectedDates;
    std::optional<VDDateRange> m_selectedRange;
    QList<VDDateRange> m_selectedRanges;
    int m_monthsShown = 1;
    QDate m_displayMonth;
};
