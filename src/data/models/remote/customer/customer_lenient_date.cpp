/*
 * Tries ISO first and the space-separated form only when that fails, and reports failure as none
 * instead of throwing.
 */
#include "customer_lenient_date.h"

std::optional<QDateTime> customerLenientDate(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QDateTime at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid())
        at = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}
