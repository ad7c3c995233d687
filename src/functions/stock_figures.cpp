/*
 * Reads numbers from stock, carton and price texts and picks the stock colour and its caption.
 * usableText filters out texts that hold no figure, getStock turns the rest into a number, and
 * getStoredFigure first strips separators before taking the same path. Unusable text gives an
 * absent value, which the total and the colour choice count as 0.
 */
#include "functions/stock_figures.h"

#include "functions/text_conversions.h"
#include "l10n/text_accessors.h"

#include <QRegularExpression>

std::optional<QString> StockFigures::usableText(const std::optional<QString> &text)
{
    // The "null" test is case-sensitive and matches anywhere in the text, so "null pcs" is dropped
    // as well.
    if (!text || text->trimmed().isEmpty() || text->contains(QLatin1String("null")))
        return std::nullopt;
    return text;
}

std::optional<double> StockFigures::getStock(const std::optional<QString> &text)
{
    const std::optional<QString> usable = usableText(text);
    if (!usable)
        return std::nullopt;
    return TextConversions::finiteNumber(usable->trimmed());
}

QString StockFigures::ungroupedFigure(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.contains(QLatin1Char(',')))
        return trimmed;
    // This pattern must be tried before the decimal comma, because "1,200" fits both: here it
    // becomes "1200", there it would become "1.200".
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
    if (grouped.match(trimmed).hasMatch())
        return QString(trimmed).remove(QLatin1Char(','));
    static const QRegularExpression decimalComma(QStringLiteral("^[+-]?\\d+,\\d+$"));
    if (decimalComma.match(trimmed).hasMatch())
        return QString(trimmed).replace(QLatin1Char(','), QLatin1Char('.'));
    // Text such as "1,23,456" fits neither pattern and keeps its commas.
    return trimmed;
}

std::optional<double> StockFigures::getStoredFigure(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return getStock(ungroupedFigure(*text));
}

std::optional<double> StockFigures::evalNumString(const std::optional<QString> &text)
{
    // Uses its own presence test instead of usableText, so a text that merely contains "null" is
    // not dropped at this step.
    const std::optional<QString> present = TextConversions::presentText(text);
    if (!present)
        return std::nullopt;
    return TextConversions::finiteNumber(present->trimmed());
}

double StockFigures::evalProductTotalStock(const std::optional<QString> &chinaStock,
                                           const std::optional<QString> &indiaStock,
                                           const std::optional<QString> &transitToCn,
                                           const std::optional<QString> &transitToUae,
                                           const std::optional<QString> &uaeStock)
{
    // Each missing or unreadable figure adds 0, so "5", "null" and "7" with two absent texts total
    // 12.
    return getStock(chinaStock).value_or(0) + getStock(indiaStock).value_or(0) + getStock(transitToCn).value_or(0)
           + getStock(transitToUae).value_or(0) + getStock(uaeStock).value_or(0);
}

QString StockFigures::getStockColor(const std::optional<QString> &stock, bool incoming)
{
    if (!stock || stock->isEmpty())
        return QString::fromLatin1(outOfStockColor);
    // Zero, negative and unreadable stock all fall through to the out-of-stock colour; `incoming`
    // matters only for a figure above 0.
    if (getStock(stock).value_or(0) > 0)
        return QString::fromLatin1(incoming ? incomingStockColor : readyStockColor);
    return QString::fromLatin1(outOfStockColor);
}

QString StockFigures::getStockColorTooltip(const QString &colorCode)
{
    if (colorCode == QLatin1String(readyStockColor))
        return Tr::constantReadyStock();
    if (colorCode == QLatin1String(outOfStockColor))
        return Tr::constantOutOfStock();
    if (colorCode == QLatin1String(incomingStockColor))
        return Tr::constantIncomingStock();
    return {};
}
