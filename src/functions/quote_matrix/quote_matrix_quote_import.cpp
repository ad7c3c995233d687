/*
 * Turns a saved quote back into values the quote tool can work with: readParts for the quote as a
 * whole, readLines for its products. Both leave the quote untouched and return new objects. The
 * discount and the line figures go through quoteImportNumber, whose exception ends the reading, so
 * the caller gets no half-read result. readLines also asks the pricing callbacks for catalog
 * prices, to mark the lines whose price was set by hand.
 */
#include "quote_matrix_quote_import.h"

#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"

#include <cmath>

namespace {

// A number as text, strictly: blanks around are allowed, nothing else.
double quoteImportNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A blank text fails here too, so callers must deal with missing or blank values before the
    // call.
    if (!ok || !std::isfinite(value))
        throw QuoteMatrixImportError(QStringLiteral("Invalid number: \"%1\"").arg(text));
    return value;
}

qint64 quoteImportCents(double value)
{
    // Rounding is needed because 19.99 * 100.0 comes out just below 1999, and cutting it off would
    // lose a cent.
    return qint64(std::llround(value * 100.0));
}

} // namespace

namespace QuoteMatrixQuoteImport {

bool boolValue(const std::optional<QString> &text)
{
    // The test is on the text, not on a number: "0.0" and "false" both count as true.
    return text && !text->isEmpty() && *text != QLatin1String("0");
}

QuoteEntity readParts(const QuoteMatrixQuoteRemoteModel &quote, const QDateTime &now)
{
    QuoteEntity parts;
    const auto &types = QuoteToolFixedTables::quoteTypeList();
    // first() needs a non-empty table; the same holds for the lists below. The loops run to the
    // end, so the last match would win over an earlier one.
    parts.quoteType = types.first();
    for (const auto &type : types)
        if (quote.quoteType && type.value == *quote.quoteType)
            parts.quoteType = type;
    const auto &exworks = QuoteToolFixedTables::exworksList();
    parts.exwork = exworks.first();
    for (const auto &exwork : exworks)
        if (quote.exwork && exwork.label == *quote.exwork)
            parts.exwork = exwork;
    const auto &currencies = QuoteToolFixedTables::currenciesList();
    parts.currency = currencies.first();
    // Only the table's code is upper-cased, so a saved code matches when it is in capitals itself.
    for (const auto &currency : currencies)
        if (quote.currency && currency.value.toUpper() == *quote.currency)
            parts.currency = currency;

    // A blank discount is skipped here because quoteImportNumber would throw on it.
    if (quote.companyDiscount && !quote.companyDiscount->trimmed().isEmpty())
        parts.amountDiscount = quoteImportNumber(*quote.companyDiscount);
    // The saved tax amount serves only as an on/off flag here.
    parts.taxEnabled = boolValue(quote.taxAmount);
    const auto &taxes = QuoteToolFixedTables::taxChoices();
    parts.tax = taxes.first();
    for (const auto &tax : taxes)
        if (quote.taxType && tax.shortName == *quote.taxType)
            parts.tax = tax;
    parts.showLocalCurrency = boolValue(quote.localCurrency);
    if (quote.shipment) {
        bool ok = false;
        const double shipping = quote.shipment->trimmed().toDouble(&ok);
        // An unreadable shipping text leaves the record's initial amount in place instead of
        // throwing.
        if (ok && std::isfinite(shipping))
            parts.shippingAmount = shipping;
    }
    parts.discountTitle = quote.discountTitle.value_or(QStringLiteral("Special Discount"));
    parts.globalPriceFormat = quote.priceType.value_or(QTGlobalPriceFormatEnum::volume);
    parts.levelPriceFormat = quote.priceLevel.value_or(ProductPriceFormatEnum::volume);
    parts.quoteDate = quote.recordDate().value_or(now);
    return parts;
}

QList<QuoteSingleProductModel> readLines(const QuoteMatrixQuoteRemoteModel &quote,
                                         const QuoteMatrixLinePricing &pricing)
{
    QList<QuoteSingleProductModel> lines;
    if (!quote.products)
        return lines;
    const QString zero = QStringLiteral("0");
    for (const QuoteMatrixQuoteProductRemoteModel &entry : *quote.products) {
        QuoteSingleProductModel line;
        line.modelId = entry.modelId;
        line.partcode = entry.productCode;
        line.title = entry.description;
        // The "0" stands in for a missing text only; one that is present but empty throws. A
        // quantity of "2.9" becomes 2.
        line.qty = qint64(std::trunc(quoteImportNumber(entry.qty.value_or(zero))));
        line.unitPrice = quoteImportNumber(entry.unitPrice.value_or(zero));
        line.discount = quoteImportNumber(entry.discount.value_or(zero));
        line.listPrice = quoteImportNumber(entry.listPrice.value_or(zero));
        line.priceFormat = entry.productPl;

        // The line's own level comes first, then the quote's: volume for a volume quote, otherwise
        // its saved price level. It stays empty when neither is given.
        std::optional<ProductPriceFormatEnum> level = entry.productPl;
        if (!level && quote.priceType)
            level = *quote.priceType == QTGlobalPriceFormatEnum::volume ? std::optional(ProductPriceFormatEnum::volume)
                                                                        : quote.priceLevel;
        // An unset inCatalog skips the check, but catalogPrice is called untested, so it must be
        // set whenever inCatalog is.
        if (pricing.inCatalog && pricing.inCatalog(entry.modelId)) {
            const double catalog = pricing.catalogPrice(entry.modelId, level, line.qty).value_or(0.0);
            // Against a catalog price of 10.00, a unit price of 10.004 rounds to the same 1000
            // cents and is not edited, while 10.01 is.
            line.priceEdited = std::llabs(quoteImportCents(catalog) - quoteImportCents(*line.unitPrice)) >= 1;
        }
        lines.append(line);
    }
    return lines;
}

} // namespace QuoteMatrixQuoteImport
