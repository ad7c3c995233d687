/*
 * Builds the ordered status texts once, on first call, and hands callers that same list.
 */
#include "quote_matrix_quote_status_enum.h"

const QStringList &QuoteMatrixQuoteStatusEnum::values()
{
    static const QStringList statuses{QStringLiteral("Open"), QStringLiteral("Review"), QStringLiteral("Lost"),
                                      QStringLiteral("Won"), QStringLiteral("Expired")};
    return statuses;
}
