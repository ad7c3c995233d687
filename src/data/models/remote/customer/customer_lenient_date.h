#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// How the customer replies' dates are read: an ISO-8601 date or date-time, or
// "yyyy-MM-dd HH:mm:ss"; none for no text or a text that is no date, so one unreadable date
// empties that field alone.
[[nodiscard]] std::optional<QDateTime> customerLenientDate(const std::optional<QString> &text);
