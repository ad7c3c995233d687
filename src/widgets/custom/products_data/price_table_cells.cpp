/*
 * Turns a row's stored values into the texts and small cell descriptions that the price table
 * shows. The stock functions share one builder for dot, gap and figure and then add the open-order
 * or arrival card where the row has one. Price and discount both start from the chosen region and
 * currency: chosenColumn resolves the two indexes, and priceTableEntry finds the matching price in
 * the row. Nothing here keeps state, and most absent values end as a dash, while absent quantities
 * count as 0.
 */
#include "price_table_cells.h"

#include "data/models/local/catalog/product_level_price_local_model.h"
#include "data/models/local/catalog/product_level_price_single_price_local_model.h"
#include "functions/format_text.h"
#include "functions/stock_figures.h"
#include "functions/text_conversions.h"
#include "widgets/shared/stock_tooltips.h"

#include <cmath>

namespace PriceTableCells {

namespace {

QString missingText()
{
    return QString::fromUtf8(missingValue);
}

// The dot and its tooltip take separate colours because an incoming cell paints one colour and
// explains the stored one; stock and total cells pass the same colour twice.
PriceTableStockCell priceTableStockParts(PriceTableStockParts parts, const QString &color, const QString &tooltipColor,
                                         std::optional<double> figure)
{
    PriceTableStockCell cell;
    cell.dot = parts.colour;
    if (cell.dot) {
        cell.dotColor = color;
        cell.dotTooltip = StockFigures::getStockColorTooltip(tooltipColor);
    }
    // Space is needed only between two visible parts, so a lone dot or a lone figure gets none and
    // stays centred.
    cell.gap = parts.colour && parts.quantity;
    cell.figure = parts.quantity;
    if (cell.figure)
        cell.figureText = quantityText(figure);
    return cell;
}

// Finds the row's price for the chosen region and currency, ignoring case on both sides. The
// result is a copy, and it is empty without a chosen column, without prices or without a match.
std::optional<ProductLevelPriceSinglePriceLocalModel>
priceTableEntry(const PriceTableRowValues &values, const std::optional<PriceTableChosenColumn> &column)
{
    if (!column || !values.prices)
        return std::nullopt;
    const QString region = column->region.toLower();
    const QString currency = column->currency.toLower();
    for (const ProductLevelPriceLocalModel &level : values.prices->levelPrice) {
        if (level.country.toLower() != region)
            continue;
        for (const ProductLevelPriceSinglePriceLocalModel &single : level.prices) {
            if (single.currency.toLower() == currency)
                return single;
        }
        // The first level entry of the region decides: if it lacks the currency the search ends,
        // and a later entry for the same region is not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

// The last space-separated word of the local currency column, without brackets.
QString priceTableLocalLabel(const std::optional<QString> &column)
{
    if (!column)
        return {};
    const QStringList words = column->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    // "Pound (GBP)" splits into "Pound" and "(GBP)"; the last word without its brackets gives
    // "GBP".
    QString word = words.last();
    word.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return word;
}

} // namespace

QString quantityText(std::optional<double> value)
{
    // llround rounds halves away from zero, so 2.5 becomes 3 before grouping, and an absent value
    // becomes 0.
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(QString::number(std::llround(value.value_or(0.0))), options);
}

QString amountText(double value)
{
    return formatAmount(value);
}

PriceTableStockCell stockCell(const PriceTableRowValues &values, PriceTableWarehouse warehouse,
                              PriceTableStockParts parts)
{
    const PriceTableRowValues::Place &place = values.place(warehouse);
    PriceTableStockCell cell = priceTableStockParts(parts, place.stockColor, place.stockColor, place.stock);
    // The card hangs on the figure, so a user who sees only the colour gets no link and no
    // open-order rows.
    if (cell.figure && place.hasOpenOrder) {
        cell.linked = true;
        // A missing India quantity counts 0; UAE and China show "–".
        std::optional<double> allocated = place.openOrderQty;
        if (!allocated && warehouse == PriceTableWarehouse::india)
            allocated = 0.0;
        cell.openOrderRows =
            StockTooltips::openOrderRows(true, allocated, place.stock.value_or(0.0), std::nullopt, false);
    }
    return cell;
}

PriceTableStockCell incomingCell(const PriceTableRowValues &values, PriceTableWarehouse warehouse,
                                 PriceTableStockParts parts)
{
    const PriceTableRowValues::Place &place = values.place(warehouse);
    PriceTableStockCell cell =
        priceTableStockParts(parts, place.incomingColor, place.storedIncomingColor, place.incoming);
    if (cell.figure && place.eta) {
        cell.linked = true;
        cell.etaLines = StockTooltips::incomingEtaLines(place.eta);
    }
    return cell;
}

PriceTableStockCell totalStockCell(const PriceTableRowValues &values, PriceTableStockParts parts)
{
    // Without a stored total colour the dot is switched off here, before the shared builder runs,
    // so that the gap disappears with it.
    parts.colour = parts.colour && values.totalStockColor.has_value();
    const QString color = values.totalStockColor.value_or(QString());
    return priceTableStockParts(parts, color, color, values.totalStock);
}

std::optional<PriceTableChosenColumn> chosenColumn(const QList<ProductPriceV2ColumnFilterDataEntity> &columns,
                                                   int regionIndex, int currencyIndex)
{
    if (regionIndex < 0 || regionIndex >= columns.size())
        return std::nullopt;
    const ProductPriceV2ColumnFilterDataEntity &region = columns.at(regionIndex);
    // A region with a single currency ignores the currency index: index 2, left from a region with
    // three currencies, still finds the only one. With several currencies an index outside the
    // list gives no column.
    const qsizetype index = region.currencies.size() == 1 ? 0 : currencyIndex;
    if (index < 0 || index >= region.currencies.size())
        return std::nullopt;
    return PriceTableChosenColumn{region.country, region.iso2, region.currencies.at(index).currency};
}

std::optional<QString> priceText(const PriceTableRowValues &values, PriceTableLevel level,
                                 const std::optional<PriceTableChosenColumn> &column,
                                 const PriceTableLocalCurrency &local)
{
    const std::optional<ProductLevelPriceSinglePriceLocalModel> entry = priceTableEntry(values, column);
    std::optional<double> value;
    if (entry) {
        switch (level) {
        case PriceTableLevel::l1: value = StockFigures::getStock(entry->l1); break;
        case PriceTableLevel::l2: value = StockFigures::getStock(entry->l2); break;
        case PriceTableLevel::l3: value = StockFigures::getStock(entry->l3); break;
        case PriceTableLevel::gpl: value = StockFigures::getStock(entry->gpl); break;
        }
    }
    // Checked before the local currency, so a missing price shows the dash at once even while the
    // rates are pending.
    if (!value)
        return missingText();
    const QString label = entry->symbol;
    if (!local.on)
        return label + amountText(*value);
    // An empty optional means "not known yet", which differs from the dash for a price that does
    // not exist.
    if (local.pending)
        return std::nullopt;
    const bool dollars = TextConversions::getCurrencyEnum(entry->currency) == VDCurrencyEnum::usd;
    // Without a dollar rate the price stays in its own currency, with its own label.
    if (!local.rates || !dollars || !local.rates->currencies.contains(VDCurrencyEnum::usd))
        return label + amountText(*value);
    // With a rate of 3.5 and the label "GBP", a dollar price of 100 becomes "GBP350"; label and
    // amount are joined without a space.
    const double rate = local.rates->currencies.value(VDCurrencyEnum::usd);
    return priceTableLocalLabel(local.rates->localCurrencyColumn) + amountText(*value * rate);
}

QString discountText(const PriceTableRowValues &values, const std::optional<PriceTableChosenColumn> &column)
{
    const std::optional<ProductLevelPriceSinglePriceLocalModel> entry = priceTableEntry(values, column);
    // An empty discount is no discount either.
    if (!entry || !entry->discount || entry->discount->trimmed().isEmpty())
        return missingText();
    return *entry->discount + QLatin1Char('%');
}

QString cartonText(const PriceTableRowValues &values, double weightFactor)
{
    // Each of the three parts falls back to the dash on its own, so a row without a quantity can
    // read "1.5 / – / 30". The factor applies to the weights only.
    const auto weight = [&](const std::optional<double> &w) {
        return w ? amountText(*w * weightFactor) : missingText();
    };
    const QString quantity = values.cartonQty ? quantityText(values.cartonQty) : missingText();
    return weight(values.productWeight) + QStringLiteral(" / ") + quantity + QStringLiteral(" / ")
           + weight(values.cartonWeight);
}

QString regionDisplayName(const QString &region)
{
    static const QStringList upperCaseRegions{QStringLiteral("uae")};
    // Compared in lower case, so "Uae" gives "UAE"; other names are normalised as a whole, "cHINA"
    // to "China".
    const QString lower = region.toLower();
    if (upperCaseRegions.contains(lower))
        return region.toUpper();
    if (lower.isEmpty())
        return lower;
    return lower.left(1).toUpper() + lower.mid(1);
}

QString flagPath(const QString &iso2)
{
    return QStringLiteral("assets/flags/") + iso2.toLower() + QStringLiteral(".png");
}

} // namespace PriceTableCells
