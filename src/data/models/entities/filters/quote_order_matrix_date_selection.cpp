/*
 * Changes the shared date selection in place. Sorting works on a copy and hands it to setValues,
 * so a selection already in order emits nothing.
 */
#include "quote_order_matrix_date_selection.h"

#include <algorithm>

void QuoteOrderMatrixDateSelection::setValues(const Values &values)
{
    if (values == m_values)
        return;
    // Stored before the signal, so that listeners read the new values.
    m_values = values;
    Q_EMIT changed();
}

void QuoteOrderMatrixDateSelection::sortRanges(QList<QuoteOrderMatrixDateRange> &ranges)
{
    // A strict weak order: every range with a start before every range without one.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const QuoteOrderMatrixDateRange &a, const QuoteOrderMatrixDateRange &b) {
                         // With a start missing, a goes first only if it alone has one; two ranges
                         // without a start count as equal.
                         if (!a.start || !b.start)
                             return a.start.has_value() && !b.start.has_value();
                         return *a.start < *b.start;
                     });
}

void QuoteOrderMatrixDateSelection::sortPicked()
{
    Values sorted = m_values;
    if (sorted.dates)
        std::sort(sorted.dates->begin(), sorted.dates->end());
    if (sorted.ranges)
        sortRanges(*sorted.ranges);
    setValues(sorted);
}
