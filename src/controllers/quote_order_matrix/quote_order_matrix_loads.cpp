/*
 * Small helpers for the matrix loads: a sort order by key and a null-tolerant read of the date
 * selection.
 */
#include "quote_order_matrix_loads.h"

#include <algorithm>
#include <numeric>

QList<int> QuoteOrderMatrixLoads::newestFirst(const QList<qint64> &keys)
{
    QList<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so equal keys keep their input order: keys 5, 9, 5 give positions 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a) > keys.at(b); });
    return order;
}

QuoteOrderMatrixDateSelection::Values
QuoteOrderMatrixLoads::selectionOf(const QuoteOrderMatrixFiltersParamsEntity &filters)
{
    return filters.datePickerController ? filters.datePickerController->values()
                                        : QuoteOrderMatrixDateSelection::Values{};
}
