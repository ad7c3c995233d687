/*
 * Applies a menu choice for one line to a quote's lines and hands back a new list, leaving the
 * caller's list untouched. The edits of a single line share one pattern: check the position, copy
 * the line, change the copy and put it into a copy of the list. Unit prices and discounts come
 * from QuoteToolPricing, so the pricing argument must carry the currency, ex-works, format and
 * rights of the same quote. Nothing is kept between calls, so an edit takes effect only when the
 * caller stores the returned list.
 */
#include "quote_line_menu_actions.h"

#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/format_text.h"
#include "functions/text_conversions.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

// Must pass before at() or removeAt() is called, as both need a valid index. With 3 lines, 0 to 2
// pass while -1 and 3 fail; an empty list fails for every position.
bool lineMenuInRange(const QList<QuoteSingleProductModel> &lines, int position)
{
    return position >= 0 && position < lines.size();
}

// The GPL of the first price entry of the ex-works and currency, read as a number.
std::optional<double> lineMenuListPrice(const ProductLocalModelV2 &product, const QuoteBulkPricing &pricing)
{
    return QuoteToolPricing::listPrice(pricing.currencyCode, pricing.exworkCode, product);
}

} // namespace

ProductPriceFormatEnum QuoteLineMenuActions::effectiveLevel(const QuoteSingleProductModel &line,
                                                            const QuotePriceFormat &format)
{
    // The quote-wide mode is tested first, so a line with its own L2 still reports volume in a
    // quote priced by volume.
    if (format.global == QTGlobalPriceFormatEnum::volume)
        return ProductPriceFormatEnum::volume;
    return line.priceFormat.value_or(format.level);
}

bool QuoteLineMenuActions::canReset(const QuoteSingleProductModel &line)
{
    return line.priceEdited || line.priceFormat.has_value();
}

QList<QuoteSingleProductModel> QuoteLineMenuActions::applyLevel(const QList<QuoteSingleProductModel> &lines,
                                                                int position, ProductPriceFormatEnum level,
                                                                const ProductsCatalogMap &catalog,
                                                                const QuoteBulkPricing &pricing)
{
    if (!lineMenuInRange(lines, position))
        return lines;
    const QuoteSingleProductModel &line = lines.at(position);
    QuoteSingleProductModel next = line;
    // Without a product the copied unit price stays, but the level is stored below all the same,
    // so a later re-pricing that finds the product uses it.
    if (const std::optional<ProductLocalModelV2> product = catalog.value(line.modelId))
        next.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(
            pricing.currencyCode, pricing.exworkCode, level, *product, line.qty, pricing.format, pricing.access);
    // Has to follow the price assignment, since the discount comes from the new unit price: list
    // 200 and unit 150 give 25.
    next.discount = QuoteToolPricing::evalDiscount(line.listPrice, next.unitPrice);
    // The re-pricing functions keep the unit price of a marked line, so the mark has to go for
    // this line to follow its level again.
    next.priceEdited = false;
    next.priceFormat = level;
    QList<QuoteSingleProductModel> out = lines;
    out[position] = next;
    return out;
}

QList<QuoteSingleProductModel> QuoteLineMenuActions::reset(const QList<QuoteSingleProductModel> &lines, int position,
                                                           const ProductsCatalogMap &catalog,
                                                           const QuoteBulkPricing &pricing)
{
    if (!lineMenuInRange(lines, position))
        return lines;
    const QuoteSingleProductModel &line = lines.at(position);
    const std::optional<ProductLocalModelV2> product = catalog.value(line.modelId);
    // Stops before the marks are cleared: without a product there is no quote price to put in
    // place of the old one.
    if (!product)
        return lines;
    QuoteSingleProductModel next = line;
    // An empty level makes the pricing fall back to the quote's format, which is either volume or
    // its common level.
    next.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(
        pricing.currencyCode, pricing.exworkCode, std::nullopt, *product, line.qty, pricing.format, pricing.access);
    next.discount = QuoteToolPricing::evalDiscount(line.listPrice, next.unitPrice);
    next.priceEdited = false;
    next.priceFormat = std::nullopt;
    QList<QuoteSingleProductModel> out = lines;
    out[position] = next;
    return out;
}

QList<QuoteSingleProductModel> QuoteLineMenuActions::remove(const QList<QuoteSingleProductModel> &lines, int position)
{
    if (!lineMenuInRange(lines, position))
        return lines;
    QList<QuoteSingleProductModel> out = lines;
    out.removeAt(position);
    return out;
}

QList<QuoteSingleProductModel>
QuoteLineMenuActions::refreshAfterProductEdit(const QList<QuoteSingleProductModel> &lines,
                                              const QList<ProductLocalModelV2> &edited, const QuoteBulkPricing &pricing)
{
    // Holds positions in `edited` instead of copies of the records. If a model occurs twice, the
    // later insert replaces the earlier one, so the last record counts.
    QHash<QString, qsizetype> byModel;
    for (qsizetype i = 0; i < edited.size(); ++i)
        byModel.insert(edited.at(i).modelId, i);
    QList<QuoteSingleProductModel> out = lines;
    // Iterating by non-const reference detaches `out` from the implicitly shared `lines`, so the
    // writes below do not reach the caller's list.
    for (QuoteSingleProductModel &line : out) {
        const auto found = byModel.constFind(line.modelId);
        if (found == byModel.constEnd())
            continue;
        const ProductLocalModelV2 &product = edited.at(*found);
        QuoteSingleProductModel next = line;
        // Assigned even when empty, so a product that lost its price entry for this ex-works and
        // currency also clears the line's list price.
        next.listPrice = lineMenuListPrice(product, pricing);
        if (!line.priceEdited) {
            next.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(pricing.currencyCode, pricing.exworkCode,
                                                                             line.priceFormat, product, line.qty,
                                                                             pricing.format, pricing.access);
            // Reads the list price from `next`, because `line` still holds the one from before the
            // edit.
            next.discount = QuoteToolPricing::evalDiscount(next.listPrice, next.unitPrice);
        }
        line = next;
    }
    return out;
}

QList<ProductLocalModelV2> QuoteLineMenuActions::productsForEdit(const QList<QuoteSingleProductModel> &lines,
                                                                 const ProductsCatalogMap &catalog)
{
    QList<ProductLocalModelV2> products;
    QSet<QString> taken;
    for (const QuoteSingleProductModel &line : lines) {
        if (taken.contains(line.modelId))
            continue;
        // A model is marked as taken only once its record is found. The order follows the first
        // appearance: lines A, B, A give A, B.
        if (std::optional<ProductLocalModelV2> product = catalog.value(line.modelId)) {
            taken.insert(line.modelId);
            products.append(std::move(*product));
        }
    }
    return products;
}

QString QuoteLineMenuActions::copyText(const QuoteSingleProductModel &line)
{
    // A missing title and an empty one both give the placeholder, so the copied text has a second
    // line in either case.
    const QString description =
        line.title && !line.title->isEmpty() ? *line.title : QStringLiteral("Product Description");
    return line.partcode + QLatin1Char('\n') + description;
}

QString QuoteLineMenuActions::levelPriceText(const QuoteSingleProductModel &line,
                                             const std::optional<ProductLocalModelV2> &product,
                                             ProductPriceFormatEnum level, const QuoteBulkPricing &pricing)
{
    if (!product)
        return QStringLiteral("N/A");
    std::optional<double> amount;
    // Volume needs the line's quantity and the price bands, so it goes through the full
    // evaluation; the three levels are read straight from the price entry.
    if (level == ProductPriceFormatEnum::volume) {
        amount = QuoteToolPricing::evaluatePriceAsPerPriceFormat(pricing.currencyCode, pricing.exworkCode,
                                                                 ProductPriceFormatEnum::volume, *product, line.qty,
                                                                 pricing.format, pricing.access);
    } else if (const std::optional<QuoteLevelPrices> prices =
                   QuoteToolPricing::getProductPriceV2(pricing.currencyCode, pricing.exworkCode, *product)) {
        amount = level == ProductPriceFormatEnum::l1   ? prices->l1
                 : level == ProductPriceFormatEnum::l2 ? prices->l2
                                                       : prices->l3;
    }
    // Covers a missing price entry, an empty level and a figure that is NaN or infinite, none of
    // which can be shown as money.
    if (!amount || !std::isfinite(*amount))
        return QStringLiteral("N/A");
    // Rounds to whole cents before formatting: 1234.567 becomes 123457 cents and then "1234.57".
    QString twoDecimals = QString::number(std::round(*amount * 100.0) / 100.0, 'f', 2);
    // A tiny negative amount such as -0.004 rounds to negative zero, which would otherwise show a
    // minus sign.
    if (twoDecimals == QLatin1String("-0.00"))
        twoDecimals = QStringLiteral("0.00");
    return TextConversions::currencySymbol(TextConversions::getCurrencyEnum(pricing.currencyCode))
           + formatText(twoDecimals, FormatTextOptions{TextConversions::getDecimalRange(twoDecimals)});
}
