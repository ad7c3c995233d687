/*
 * Orders a quote's lines by one column, or moves one line to a drop position, and returns a new
 * list each time. A sort looks up each line's product once, turns the column into a number,
 * stable-sorts these keyed copies and then takes the plain lines out again. Product code is the
 * exception: its comparison works on the two products instead of the number. Stock totals count
 * only the regions that the context marks as visible.
 */
#include "quote_lines_sorting.h"

#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/product_priority_order.h"
#include "functions/stock_figures.h"

#include <algorithm>
#include <optional>

namespace {

// Carries what the comparison needs next to the line, so that the catalog is not searched again
// for each pair.
struct SortingKeyedLine {
    QuoteSingleProductModel line;
    std::optional<ProductLocalModelV2> product;
    double key = 0;
};

// A figure that is missing or yields no number counts as 0 and ranks with empty stock.
double sortingFigure(const std::optional<QString> &text)
{
    return StockFigures::getStock(text).value_or(0);
}

// The listed columns are computed from the line alone, so a missing product does not affect their
// order. A new column counts as a catalog column unless it is added here.
bool sortingNeedsProduct(QuoteSortColumn column)
{
    switch (column) {
    case QuoteSortColumn::quantity:
    case QuoteSortColumn::unitPrice:
    case QuoteSortColumn::listPrice:
    case QuoteSortColumn::discount:
    case QuoteSortColumn::lineTotal:
    case QuoteSortColumn::localCurrency: return false;
    default: return true;
    }
}

// `p` may be null; product figures are then 0, and the comparison in sorted() places such lines
// without using that key.
double sortingKey(QuoteSortColumn column, const QuoteSingleProductModel &line, const ProductLocalModelV2 *p,
                  const QuoteSortContext &context)
{
    const auto stock = [p](std::optional<QString> ProductLocalModelV2::*field) {
        return p ? sortingFigure(p->*field) : 0.0;
    };
    const auto total = [p, &context] { return p ? QuoteLinesSorting::visibleTotalStock(*p, context.regions) : 0.0; };
    switch (column) {
    case QuoteSortColumn::quantity: return double(line.qty);
    // Only a placeholder, as sorted() compares this column through the products themselves.
    case QuoteSortColumn::productCode: return 0;
    case QuoteSortColumn::unitPrice: return line.unitPrice.value_or(0);
    case QuoteSortColumn::listPrice: return line.listPrice.value_or(0);
    case QuoteSortColumn::discount: return line.discount.value_or(0);
    // A quantity of 3 at 12.5 gives 37.5; a line without a unit price counts as 0.
    case QuoteSortColumn::lineTotal: return double(line.qty) * line.unitPrice.value_or(0);
    case QuoteSortColumn::localCurrency: return line.unitPrice.value_or(0) * context.localRate;
    case QuoteSortColumn::regionStock: {
        const QString code = context.exworkCode.toLower();
        if (code == QLatin1String("uae"))
            return stock(&ProductLocalModelV2::uaeStock);
        if (code == QLatin1String("china"))
            return stock(&ProductLocalModelV2::chinaStock);
        if (code == QLatin1String("india"))
            return stock(&ProductLocalModelV2::indiaStock);
        return 0;
    }
    case QuoteSortColumn::totalStockPrice:
    case QuoteSortColumn::totalStockStock: return total();
    case QuoteSortColumn::uaeWh: return stock(&ProductLocalModelV2::uaeWh);
    case QuoteSortColumn::uaeOffice: return stock(&ProductLocalModelV2::uaeOffice);
    case QuoteSortColumn::uaeReady: return stock(&ProductLocalModelV2::uaeStock);
    case QuoteSortColumn::uaeIncoming: return stock(&ProductLocalModelV2::transitToUae);
    case QuoteSortColumn::chinaReady: return stock(&ProductLocalModelV2::chinaStock);
    case QuoteSortColumn::chinaIncoming: return stock(&ProductLocalModelV2::transitToCn);
    case QuoteSortColumn::indiaReady: return stock(&ProductLocalModelV2::indiaStock);
    case QuoteSortColumn::indiaIncoming: return stock(&ProductLocalModelV2::transitToIn);
    case QuoteSortColumn::productWeight: return stock(&ProductLocalModelV2::productWeight);
    case QuoteSortColumn::cartonWeight: return stock(&ProductLocalModelV2::cartonWeight);
    case QuoteSortColumn::cartonQty: return stock(&ProductLocalModelV2::cartonQty);
    case QuoteSortColumn::totalWeight: return stock(&ProductLocalModelV2::productWeight) * double(line.qty);
    }
    return 0;
}

} // namespace

QList<QuoteSingleProductModel> QuoteLinesSorting::sorted(const QList<QuoteSingleProductModel> &lines,
                                                         QuoteSortColumn column, Sort state,
                                                         const QuoteSortContext &context)
{
    std::vector<SortingKeyedLine> keyed;
    keyed.reserve(lines.size());
    for (const QuoteSingleProductModel &line : lines) {
        // With a null catalog no line has a product, so sorting by a catalog column leaves the
        // order as it was.
        SortingKeyedLine entry{line, context.catalog ? context.catalog->value(line.modelId) : std::nullopt, 0};
        // The pointer refers into `entry` and is used only during this call, before the entry is
        // moved into the vector.
        entry.key = sortingKey(column, line, entry.product ? &*entry.product : nullptr, context);
        keyed.push_back(std::move(entry));
    }
    const bool needsProduct = sortingNeedsProduct(column);
    // Under any other ex-works the region stock column ranks every line equal.
    const QString code = context.exworkCode.toLower();
    // Needed besides the equal keys: without it, lines lacking a product would still be pushed to
    // the end.
    const bool allEqual = column == QuoteSortColumn::regionStock && code != QLatin1String("uae")
                          && code != QLatin1String("china") && code != QLatin1String("india");
    bool largerFirst = state == Sort::desc;
    // Here `desc` puts a stock of 5 before one of 20.
    if (column == QuoteSortColumn::totalStockPrice)
        largerFirst = !largerFirst;
    const auto before = [&](const SortingKeyedLine &a, const SortingKeyedLine &b) {
        if (allEqual)
            return false;
        // Decided before the direction is looked at, so missing products stay last for both `asc`
        // and `desc`.
        if (needsProduct && bool(a.product) != bool(b.product))
            return bool(a.product); // missing products last
        // Two missing products rank equal. This also guarantees that both products exist where
        // they are dereferenced below.
        if (needsProduct && !a.product)
            return false;
        if (column == QuoteSortColumn::productCode) {
            // An order of 0 gives false in both directions, so tied products keep their places.
            const int order = ProductPriorityOrder::sortProductAsPriorityFunction(*a.product, *b.product);
            return state == Sort::desc ? order < 0 : order > 0;
        }
        return largerFirst ? a.key > b.key : a.key < b.key;
    };
    std::stable_sort(keyed.begin(), keyed.end(), before);
    QList<QuoteSingleProductModel> result;
    result.reserve(qsizetype(keyed.size()));
    for (SortingKeyedLine &entry : keyed)
        result.append(std::move(entry.line));
    return result;
}

double QuoteLinesSorting::visibleTotalStock(const ProductLocalModelV2 &product, const QuoteVisibleRegions &regions)
{
    // Stands in for the figures of a hidden region. The arguments are matched by position, so each
    // condition must stay with its own region's field.
    const std::optional<QString> none;
    return StockFigures::evalProductTotalStock(
        regions.china ? product.chinaStock : none, regions.india ? product.indiaStock : none,
        regions.china ? product.transitToCn : none, regions.uae ? product.transitToUae : none,
        regions.uae ? product.uaeStock : none);
}

QList<QuoteSingleProductModel> QuoteLinesSorting::moved(const QList<QuoteSingleProductModel> &lines, int from, int to)
{
    if (from < 0 || from >= lines.size())
        return lines;
    // Taking the line out shifts everything behind it down by one. For A, B, C, D a move from 0 to
    // 2 becomes an insert at 1 and gives B, A, C, D.
    if (from < to)
        --to;
    QList<QuoteSingleProductModel> copy = lines;
    const QuoteSingleProductModel line = copy.takeAt(from);
    // The limit is the size after removal, so a target past the end appends the line and a
    // negative one puts it first.
    copy.insert(std::clamp(to, 0, int(copy.size())), line);
    return copy;
}
