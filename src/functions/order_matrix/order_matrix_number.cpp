/*
 * Falls back to 0 when finiteNumber gives none, so callers need no check.
 */
#include "order_matrix_number.h"

#include "functions/text_conversions.h"

double OrderMatrixNumber::finiteOrZero(const QString &text)
{
    return TextConversions::finiteNumber(text).value_or(0);
}
