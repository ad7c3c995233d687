#pragma once

#include <QStringList>

// The fixed, ordered list of quote status texts, used as they stand on the wire and in the
// status menus.
namespace QuoteMatrixQuoteStatusEnum {
// "Open", "Review", "Lost", "Won", "Expired".
[[nodiscard]] const QStringList &values();
} // namespace QuoteMatrixQuoteStatusEnum
