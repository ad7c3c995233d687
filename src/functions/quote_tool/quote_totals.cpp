/*
 * Sums a quote's lines into money, units and weight, applies discount, shipping and tax to those
 * sums, and writes a total as export text. The line sums must come first, since the settings step
 * reads them, so compute awaits the first worker before it starts the second. Amounts stay
 * unrounded doubles until exportText.
 */
#include "quote_totals.h"

#include "core/app_workers.h"
#include "data/models/entities/products_catalog_map.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"

#include <QCoroFuture>

QuoteLineTotals QuoteTotalsCalculator::lineTotals(const ProductsCatalogMap &catalog,
                                                  const QList<QuoteSingleProductModel> &lines)
{
    QuoteLineTotals totals;
    for (const QuoteSingleProductModel &line : lines) {
        double weight = 0;
        // A line whose product is not in the catalog, or whose weight text gives no number, weighs
        // 0 but still counts towards money and units.
        if (const std::optional<ProductLocalModelV2> product = catalog.value(line.modelId))
            weight = StockFigures::getStock(product->productWeight).value_or(0);
        totals.total += double(line.qty) * line.unitPrice.value_or(0);
        totals.totalWeight += double(line.qty) * weight;
        totals.totalUnits += line.qty;
    }
    return totals;
}

QuoteTotals QuoteTotalsCalculator::quoteTotals(const QuoteTotalsInput &input, const QuoteLineTotals &lines)
{
    QuoteTotals totals;
    double subtotal = lines.total;
    // A discount applies only when exactly one of the two kinds is set; with both or neither, the
    // subtotal stays whole and discountAmt absent.
    if (input.percentDiscount && !input.amountDiscount) {
        totals.discountAmt = *input.percentDiscount / 100.0 * lines.total;
        subtotal = lines.total - *totals.discountAmt;
    } else if (input.amountDiscount && !input.percentDiscount) {
        totals.discountAmt = *input.amountDiscount;
        subtotal = lines.total - *input.amountDiscount;
    }
    // Shipping is taxed.
    const double taxable = subtotal + input.shippingAmount.value_or(0);
    if (input.taxEnabled) {
        // The rate is a fraction, not a percentage: lines of 200 with 10 percent off and shipping
        // of 20 give 200 taxable, so a rate of 0.05 adds 10 and the grand total is 210.
        totals.taxAmt = input.tax.rate * taxable;
        totals.grandTotal = taxable + *totals.taxAmt;
    } else {
        totals.grandTotal = taxable;
    }
    totals.shippingAmt = input.shippingAmount;
    totals.totalWeight = lines.totalWeight;
    return totals;
}

QCoro::Task<QuoteTotals> QuoteTotalsCalculator::compute(ProductsCatalogMap catalog,
                                                        QList<QuoteSingleProductModel> lines, QuoteTotalsInput input)
{
    auto sumLines = [catalog = std::move(catalog), lines = std::move(lines)] { return lineTotals(catalog, lines); };
    QFuture<QuoteLineTotals> linesDone = AppWorkers::run(sumLines);
    const QuoteLineTotals sums = co_await linesDone;
    auto applySettings = [input = std::move(input), sums] { return quoteTotals(input, sums); };
    QFuture<QuoteTotals> totalsDone = AppWorkers::run(applySettings);
    const QuoteTotals totals = co_await totalsDone;
    co_return totals;
}

std::optional<QString> QuoteTotalsCalculator::exportText(const std::optional<double> &value)
{
    if (!value)
        return std::nullopt;
    QString twoDecimals = QString::number(*value, 'f', 2);
    // A tiny negative such as -0.004 prints as "-0.00", so its sign is dropped here.
    if (twoDecimals == QLatin1String("-0.00"))
        twoDecimals = QStringLiteral("0.00");
    const QString formatted = formatText(twoDecimals, FormatTextOptions{TextConversions::getDecimalRange(twoDecimals)});
    return TextConversions::removeCommaDilimitter(formatted);
}
