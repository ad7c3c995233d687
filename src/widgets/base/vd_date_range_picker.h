#pragma once

#include <QColor>
#include <QWidget>

class QCalendarWidget;
class VDDateRangePickerController;

struct VDDateRangePickerStyle {
    QColor selectedColor; // a picked date, a range's ends
    QColor betweenColor;  // the days inside a range
    QColor selectedTextColor;
    int monthSpacing = 60;

    [[nodiscard]] static VDDateRangePickerStyle defaults();
};

// Months side by side on Qt's calendar, bound to a VDDateRangePickerController: clicks select by
// the controller's mode, the controller's view decides which months show, and the selection is
// painted from the controller (ends in the selected colour, the days between in the tint).
class VDDateRangePicker final : public QWidget {
    Q_OBJECT
public:
    VDDateRangePicker(VDDateRangePickerController *controller, QWidget *parent = nullptr,
                      VDDateRangePickerStyle style = VDDateRangePickerStyle::defaults());

    [[nodiscard]] VDDateRangePickerController *controller() const { return m_controller; }
    [[nodiscard]] int calendarCount() const { return static_cast<int>(m_calendars.size()); }
    [[nodiscard]] QCalendarWidget *calendar(int index) const { return m_calendars.value(index); }

    // How a day is drawn now: 2 picked (or a range's end), 1 inside a range, 0 not selected.
    [[nodiscard]] int dayMark(const QDate &day) const;

private:
    void rebuildMonths();
    void syncView();

    VDDateRangePickerController *m_controller;
    VDDateRangePickerStyle m_style;
    QList<QCalendarWidget *> m_calendars;
};
