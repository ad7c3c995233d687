#include "order_matrix_number.h"

#include <cmath>

double OrderMatrixNumber::finiteOrZero(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}
