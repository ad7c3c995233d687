/*
 * Works out the new quote line after a quantity, unit price or discount cell is edited. Each edit
 * parses its text, compares it with the value shown before, and returns a changed copy, leaving
 * the given line untouched. The three share one rule: unit price and discount are kept in step
 * through the list price, and a line marked as hand-priced by an edit loses its own price level.
 * Only a new quantity takes the hand mark away again.
 */
#include "quote_line_edits.h"

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Compared exactly, so "n/a" is not recognised and is refused as text that is no number.
const QString &notAvailableEditText()
{
    static const QString text = QStringLiteral("N/A");
    return text;
}

} // namespace

std::optional<double> QuoteLineEdits::readNumber(const QString &text)
{
    // Exponents are not accepted here, unlike in the bulk text: "1e3" is refused.
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return std::nullopt;
    const double value = trimmed.toDouble();
    // A very long run of digits passes the pattern yet overflows to infinity, which is refused.
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double QuoteLineEdits::roundedToCents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

std::optional<QuoteSingleProductModel> QuoteLineEdits::applyQuantity(const QuoteSingleProductModel &line,
                                                                     const QString &text, const QString &valueAtFocus,
                                                                     const std::optional<ProductLocalModelV2> &product,
                                                                     const QuoteBulkPricing &pricing)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return line;
    const std::optional<double> read = readNumber(trimmed);
    // The upper limit keeps the cast to qint64 below within range.
    if (!read || *read < 1 || *read >= 9.2e18)
        return std::nullopt;
    // Fractions are cut off, not rounded: "2.9" gives 2. Since values under 1 were refused above,
    // the result is at least 1.
    const qint64 qty = qint64(std::trunc(*read));
    QuoteSingleProductModel next = line;
    next.qty = qty;
    // Leaving the cell with the same number keeps price, discount, level and hand mark, so a mere
    // visit to the cell does not undo a hand-set price.
    if (QString::number(qty) == valueAtFocus.trimmed())
        return next;
    // The line's own level is not passed on, in line with its removal below. Without a product the
    // old unit price stays and only the discount is worked out again.
    if (product) {
        next.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(
            pricing.currencyCode, pricing.exworkCode, std::nullopt, *product, qty, pricing.format, pricing.access);
    }
    next.discount = QuoteToolPricing::evalDiscount(line.listPrice, next.unitPrice);
    next.priceFormat = std::nullopt;
    next.priceEdited = false;
    return next;
}

std::optional<QuoteSingleProductModel> QuoteLineEdits::applyUnitPrice(const QuoteSingleProductModel &line,
                                                                      const QString &text, const QString &valueAtFocus,
                                                                      const std::optional<ProductLocalModelV2> &product,
                                                                      const QuoteBulkPricing &pricing)
{
    const QString trimmed = text.trimmed();
    std::optional<double> unit;
    bool changed = false;
    if (trimmed == notAvailableEditText()) {
        unit = std::nullopt;
    } else if (!trimmed.isEmpty()) {
        unit = readNumber(trimmed);
        // A unit price is never below zero: "-5" is refused like any text that is no price.
        if (!unit || *unit < 0)
            return std::nullopt;
        // A focus text that is no number, such as "N/A", counts as 0 in the comparison. From
        // "10.00", typing 10.004 rounds to no change and 10.01 counts as one; the price stored is
        // still the typed 10.004.
        const std::optional<double> before = readNumber(valueAtFocus);
        // 0.01 apart at two decimals; a small margin absorbs the binary representation.
        changed = std::fabs(before.value_or(0) - roundedToCents(*unit)) >= 0.01 - 1e-9;
    } else {
        // An emptied cell asks for the computed price again; without a product there is none and
        // the price is cleared.
        if (product) {
            unit = QuoteToolPricing::evaluatePriceAsPerPriceFormat(pricing.currencyCode, pricing.exworkCode,
                                                                   line.priceFormat, *product, line.qty, pricing.format,
                                                                   pricing.access);
        }
        changed = unit ? line.priceEdited : false;
    }
    QuoteSingleProductModel next = line;
    next.unitPrice = unit;
    next.discount = QuoteToolPricing::evalDiscount(line.listPrice, unit);
    // The mark can be set here but not removed, so a line priced by hand earlier stays marked.
    next.priceEdited = line.priceEdited || changed;
    next.priceFormat = next.priceEdited ? std::nullopt : line.priceFormat;
    return next;
}

std::optional<QuoteSingleProductModel>
QuoteLineEdits::applyDiscount(const QuoteSingleProductModel &line, const QString &text, const QString &lastDiscountText)
{
    const QString trimmed = text.trimmed();
    std::optional<double> discount;
    bool changed = false;
    if (trimmed != notAvailableEditText()) {
        // An emptied cell means no discount, 0, whereas "N/A" leaves the discount without a value
        // and skips the range check.
        discount = trimmed.isEmpty() ? std::optional<double>(0) : readNumber(trimmed);
        if (!discount || *discount < 0 || *discount > 100)
            return std::nullopt;
        const std::optional<double> before = readNumber(lastDiscountText);
        // Compared exactly, so the previous text should carry at most two decimals; "33.333"
        // before and 33.333 now would count as a change.
        changed = before.value_or(0) != roundedToCents(*discount);
    }
    QuoteSingleProductModel next = line;
    // A list price of 200 with a discount of 15 gives 170. Clearing the discount clears the unit
    // price too, but only when there is a list price.
    if (line.listPrice)
        next.unitPrice =
            discount ? std::optional<double>(*line.listPrice - *discount * *line.listPrice / 100.0) : std::nullopt;
    next.discount = discount;
    next.priceEdited = line.priceEdited || changed;
    next.priceFormat = next.priceEdited ? std::nullopt : line.priceFormat;
    return next;
}
