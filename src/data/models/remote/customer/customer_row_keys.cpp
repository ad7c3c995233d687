/*
 * Only missing or null selects the fallback; an empty text or a wrongly typed value still selects
 * the preferred key.
 */
#include "customer_row_keys.h"

#include <QJsonValue>

QString customerRowKey(const QJsonObject &row, const char *preferred, const char *fallback)
{
    const QJsonValue value = row.value(QLatin1String(preferred));
    return QString::fromLatin1(value.isUndefined() || value.isNull() ? fallback : preferred);
}
