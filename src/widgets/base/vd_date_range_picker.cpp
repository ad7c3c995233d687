/*
 * Shows one or more months from the controller's state and keeps no selection of its own. Each
 * cell asks the picker's dayMark while it paints, so a changed selection needs just a repaint of
 * the cells. A changed view sets bounds and pages again through syncView, and the calendars are
 * rebuilt when their number no longer matches. The controller is used without a null check and has
 * to be there for as long as the picker is.
 */
#include "vd_date_range_picker.h"

#include "constants/app_styles.h"
#include "shared/vd_kit_palette.h"
#include "vd_date_range_picker_controller.h"
#include "constants/app_type_scale.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextCharFormat>

namespace {

// Qt's month calendar with every day cell painted by the picker: the day in the text colour
// (muted outside the month or the bounds) and the selection held by the controller.
class MarkedCalendar final : public QCalendarWidget {
public:
    MarkedCalendar(const VDDateRangePicker *picker, const VDDateRangePickerStyle &style, QWidget *parent)
        : QCalendarWidget(parent), m_picker(picker), m_style(style)
    {
        setNavigationBarVisible(false);
        setFirstDayOfWeek(Qt::Sunday);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        setSelectionMode(QCalendarWidget::NoSelection);
        setGridVisible(false);
        QTextCharFormat weekday;
        weekday.setForeground(styles().colors().mutedTextColor);
        weekday.setFont(VDKitPalette::font(AppTypeScale::note));
        // Qt draws Saturday and Sunday in red by default; setting all seven days gives the header
        // row one colour.
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day), weekday);
        setHeaderTextFormat(weekday);
    }

    void refreshCells() { updateCells(); }

protected:
    // The base method is not called, so background, mark and number all have to be drawn here, in
    // that order.
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override
    {
        const int mark = m_picker->dayMark(date);
        // Comparing month numbers without the year is enough, as one page spans six weeks at most.
        const bool inMonth = date.month() == monthShown();
        const bool selectable = m_picker->controller()->isSelectable(date);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->fillRect(rect, styles().colors().white);
        QColor textColor = inMonth && selectable ? styles().colors().textColor
                                                 : AppColors::withOpacity(styles().colors().mutedTextColor, 0.6);
        // Marks are drawn just in the day's own month. Otherwise a picked 1 May would show twice
        // when April and May stand side by side.
        if (inMonth && mark == 1)
            painter->fillRect(rect, m_style.betweenColor);
        if (inMonth && mark == 2) {
            painter->setBrush(m_style.selectedColor);
            // The circle fits the shorter side less 2 pixels: a 40 by 30 cell gives 28, moved back
            // by 14 from the centre.
            const int side = std::min(rect.width(), rect.height()) - 2;
            painter->drawEllipse(QRect(0, 0, side, side).translated(rect.center() - QPoint(side / 2, side / 2)));
            textColor = m_style.selectedTextColor;
        }
        painter->setPen(textColor);
        painter->setFont(VDKitPalette::font(AppTypeScale::body));
        painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
        painter->restore();
    }

private:
    const VDDateRangePicker *m_picker;
    VDDateRangePickerStyle m_style;
};

// Both ends are excluded and both must be set: 3 to 7 holds 4, 5 and 6, while a half-picked range
// holds nothing.
bool inside(const VDDateRange &range, const QDate &day)
{
    return range.startDate && range.endDate && day > *range.startDate && day < *range.endDate;
}

// An absent end compares unequal to any day, so no check is needed before comparing.
bool isEnd(const VDDateRange &range, const QDate &day)
{
    return range.startDate == day || range.endDate == day;
}

} // namespace

// The colours are copied at the time of the call; a picker built earlier keeps the ones it was
// given.
VDDateRangePickerStyle VDDateRangePickerStyle::defaults()
{
    VDDateRangePickerStyle s;
    s.selectedColor = styles().colors().accentColor;
    s.betweenColor = AppColors::withOpacity(styles().colors().accentColor, 0.2);
    s.selectedTextColor = styles().colors().backgroundColor;
    return s;
}

VDDateRangePicker::VDDateRangePicker(VDDateRangePickerController *controller, QWidget *parent,
                                     VDDateRangePickerStyle style)
    : QWidget(parent), m_controller(controller), m_style(std::move(style))
{
    // The layout has to exist before rebuildMonths, which adds the calendars through layout().
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(m_style.monthSpacing);
    rebuildMonths();
    connect(m_controller, &VDDateRangePickerController::selectionChanged, this, [this] {
        // The cast holds because rebuildMonths puts nothing but MarkedCalendar objects in the
        // list.
        for (auto *calendar : m_calendars)
            static_cast<MarkedCalendar *>(calendar)->refreshCells();
    });
    connect(m_controller, &VDDateRangePickerController::viewChanged, this, [this] {
        // The count differs after setMonthsShown; plain paging keeps the widgets and just moves
        // their pages.
        if (m_calendars.size() != m_controller->monthsShown())
            rebuildMonths();
        syncView();
    });
}

void VDDateRangePicker::rebuildMonths()
{
    // Deleting a calendar also takes it out of the layout and drops its connections, so the new
    // ones start from an empty row.
    qDeleteAll(m_calendars);
    m_calendars.clear();
    for (int i = 0; i < m_controller->monthsShown(); ++i) {
        auto *calendar = new MarkedCalendar(this, m_style, this);
        calendar->setDateRange(m_controller->minDate(), m_controller->maxDate());
        connect(calendar, &QCalendarWidget::clicked, m_controller, [this, calendar](QDate day) {
            // A day of a neighbouring month shown greyed belongs to that month's calendar.
            if (day.month() == calendar->monthShown())
                m_controller->selectDay(day);
        });
        layout()->addWidget(calendar);
        m_calendars.append(calendar);
    }
    syncView();
}

void VDDateRangePicker::syncView()
{
    for (int i = 0; i < m_calendars.size(); ++i) {
        // Calendar i shows the month i after the first: from November, index 2 gives January of
        // the next year.
        const QDate month = m_controller->displayMonth().addMonths(i);
        // The bounds are set again on each pass because setBounds reaches the picker through
        // viewChanged alone.
        m_calendars[i]->setDateRange(m_controller->minDate(), m_controller->maxDate());
        m_calendars[i]->setCurrentPage(month.year(), month.month());
    }
}

// The first match wins: single date, date list, range, then the ranges in list order. For a range
// 3 to 7, day 3 gives 2, day 5 gives 1 and day 8 gives 0.
int VDDateRangePicker::dayMark(const QDate &day) const
{
    if (m_controller->selectedDate() == day || m_controller->selectedDates().contains(day))
        return 2;
    if (const auto &range = m_controller->selectedRange()) {
        if (isEnd(*range, day))
            return 2;
        if (inside(*range, day))
            return 1;
    }
    for (const auto &range : m_controller->selectedRanges()) {
        if (isEnd(range, day))
            return 2;
        if (inside(range, day))
            return 1;
    }
    return 0;
}
