/*
 * Turns the text figures of orders and quotes into tile texts. number() alone decides what counts
 * as a number; the functions built on it differ in what replaces an unreadable text, a dash or 0.
 * Amounts then pass through amount(), which joins the currency symbol to the shared grouping of
 * AnalysisFigures.
 */
#include "customer_order_figures.h"

#include "functions/analysis/analysis_figures.h"
#include "functions/format_text.h"
#include "functions/text_conversions.h"

#include <cmath>

namespace {

const QString kOrderFigureDash = QStringLiteral("\u2013");

} // namespace

namespace CustomerOrderFigures {

std::optional<double> number(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString plain = TextConversions::removeCommaDilimitter(text->trimmed());
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString amount(double value, const std::optional<QString> &currency)
{
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(currency))
           + AnalysisFigures::amountText(value);
}

QString amountOrDash(const std::optional<QString> &text, const std::optional<QString> &currency)
{
    const std::optional<double> value = number(text);
    return value ? amount(*value, currency) : kOrderFigureDash;
}

QString amountOrZero(const std::optional<QString> &text, const std::optional<QString> &currency)
{
    return amount(number(text).value_or(0), currency);
}

QString quantity(const std::optional<QString> &text)
{
    const double value = number(text).value_or(0);
    FormatTextOptions options;
    options.isQuantity = true;
    // llround takes halves away from zero, so "2.5" reaches formatText as 3 and "-2.5" as -3.
    return formatText(QString::number(qint64(std::llround(value))), options);
}

QString lineTotal(const QString &qty, const QString &unitPrice, const std::optional<QString> &currency)
{
    const double total = number(qty).value_or(0) * number(unitPrice).value_or(0);
    // Two finite factors can still overflow, as 1e200 times 1e200 does; the total is then written
    // as 0.
    return amount(std::isfinite(total) ? total : 0, currency);
}

QString textOrDash(const std::optional<QString> &text)
{
    const QString trimmed = text ? text->trimmed() : QString();
    return trimmed.isEmpty() ? kOrderFigureDash : trimmed;
}

QString vatCaption(const QString &vatTitle, const QString &rate)
{
    const QString trimmed = rate.trimmed();
    return vatTitle + QStringLiteral(" (") + (trimmed.isEmpty() ? QStringLiteral("0") : trimmed) + QStringLiteral("%)");
}

QString selectedOrderId(const QJsonObject &selected)
{
    // A string here wins even when it is empty. Otherwise the nested lookup runs, where a missing
    // or mistyped step yields an empty object or string, so it needs no checks.
    const QJsonValue own = selected.value(QStringLiteral("order_id"));
    if (own.isString())
        return own.toString();
    return selected.value(QStringLiteral("order_detail")).toObject().value(QStringLiteral("order_id")).toString();
}

} // namespace CustomerOrderFigures
