/*
 * Accepts a query as an amount only when the whole text matches one number pattern, then has
 * formatText write it with the decimal range read from that same text.
 */
#include "amount_query.h"

#include "functions/format_text.h"
#include "functions/text_conversions.h"

#include <QRegularExpression>

namespace AmountQuery {

bool isNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    return number.match(text).hasMatch();
}

std::optional<QString> amountForm(const QString &text)
{
    if (!isNumber(text))
        return std::nullopt;
    FormatTextOptions options;
    options.decimalRange = TextConversions::getDecimalRange(text);
    return formatText(text, options);
}

} // namespace AmountQuery
