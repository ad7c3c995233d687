#include "quote_order_matrix_date_selection.h"

void QuoteOrderMatrixDateSelection::setValues(const Values &values)
{
    if (values == m_values)
        return;
    m_values = values;
    Q_EMIT changed();
}
