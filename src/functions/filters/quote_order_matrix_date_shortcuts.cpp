/*
 * Turns a shortcut into concrete dates and passes a picked selection on to the shared one. Both
 * steps take today from the caller instead of reading the clock, so they agree on the day when
 * given the same one. A shortcut's selection is built fresh with either its date or its range set.
 * The handover works on a copy, so the picker's own selection keeps its open ranges.
 */
#include "quote_order_matrix_date_shortcuts.h"

#include "l10n/text_accessors.h"

namespace QuoteOrderMatrixDateShortcuts {

const QList<Shortcut> &all()
{
    static const QList<Shortcut> list{Shortcut::yesterday, Shortcut::thisWeek, Shortcut::lastWeek, Shortcut::thisMonth,
                                      Shortcut::lastMonth, Shortcut::thisYear, Shortcut::lastYear};
    return list;
}

QString label(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::yesterday: return Tr::constantYesterday();
    case Shortcut::thisWeek: return Tr::constantThisWeek();
    case Shortcut::lastWeek: return Tr::constantLastWeek();
    case Shortcut::thisMonth: return Tr::constantThisMonth();
    case Shortcut::lastMonth: return Tr::constantLastMonth();
    case Shortcut::thisYear: return Tr::constantThisYear();
    case Shortcut::lastYear: return Tr::constantLastYear();
    }
    return {};
}

// On a Wednesday, day 3, the week starts 3 days back; on a Sunday 7 % 7 is 0, so it starts today.
QuoteOrderMatrixDateSelection::Values value(Shortcut shortcut, const QDate &today)
{
    QuoteOrderMatrixDateSelection::Values v;
    const auto range = [&v](const QDate &start, const QDate &end) { v.range = QuoteOrderMatrixDateRange{start, end}; };
    // Sunday is day 7 for Qt: the week's first day lies dayOfWeek % 7 days back.
    const QDate sunday = today.addDays(-(today.dayOfWeek() % 7));
    const QDate monthStart(today.year(), today.month(), 1);
    switch (shortcut) {
    case Shortcut::yesterday: v.date = today.addDays(-1); break;
    case Shortcut::thisWeek: range(sunday, sunday.addDays(6)); break;
    case Shortcut::lastWeek: range(sunday.addDays(-7), sunday.addDays(-1)); break;
    // The day before the next month's first is this month's last, whatever its length: 1 February
    // 2024 leads to 1 March and back to 29 February.
    case Shortcut::thisMonth: range(monthStart, monthStart.addMonths(1).addDays(-1)); break;
    case Shortcut::lastMonth: range(monthStart.addMonths(-1), monthStart.addDays(-1)); break;
    case Shortcut::thisYear: range(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31)); break;
    case Shortcut::lastYear: range(QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31)); break;
    }
    return v;
}

bool handOver(QuoteOrderMatrixSelectionMode mode, const QuoteOrderMatrixDateSelection::Values &working,
              QuoteOrderMatrixDateSelection &shared, const QDate &today)
{
    QuoteOrderMatrixDateSelection::Values next = working;
    // A range is closed only when it has a start; one without a start is passed on as it is.
    if (mode == QuoteOrderMatrixSelectionMode::extendableRange && next.range && next.range->start && !next.range->end)
        next.range->end = today;
    if (mode == QuoteOrderMatrixSelectionMode::multiRange && next.ranges)
        for (QuoteOrderMatrixDateRange &r : *next.ranges)
            if (r.start && !r.end)
                r.end = today;
    // The comparison comes after the closing, so it sees what will be stored, and before the
    // write, which would make both sides equal.
    const bool changed = !(shared.values() == next);
    shared.setValues(next);
    return changed;
}

} // namespace QuoteOrderMatrixDateShortcuts
