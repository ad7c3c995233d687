/*
 * Decides whether a product stays in a list, by its stock figures or by its facet values. The
 * availability tests read the stock texts through StockFigures and join the switches that are on
 * with "or", so turning on one more can only widen the list. The one-region tests differ just in
 * the pair of figures they hand to regionStock, while the all-region test spells out its own
 * conditions and shares the low-stock rule with them.
 */
#include "product_stock_filters.h"

#include <algorithm>

#include "data/models/local/catalog/product_local_model_v2.h"
#include "stock_figures.h"

#include <optional>

namespace {

bool positive(const std::optional<QString> &figure)
{
    // A figure that yields no value is neither positive nor zero, so it satisfies neither the
    // ready nor the out-of-stock switch.
    const auto value = StockFigures::getStock(figure);
    return value.has_value() && *value > 0;
}

bool zero(const std::optional<QString> &figure)
{
    const auto value = StockFigures::getStock(figure);
    return value.has_value() && *value == 0;
}

bool lowStock(const ProductLocalModelV2 &p)
{
    const double total =
        StockFigures::evalProductTotalStock(p.chinaStock, p.indiaStock, p.transitToCn, p.transitToUae, p.uaeStock);
    // A missing or unreadable minimum counts as 0, and then no total can pass. With a minimum of
    // 10, a total of 10 passes, while 11 and 0 do not.
    const double minimum = StockFigures::getStock(p.minStock).value_or(0);
    return total > 0 && total <= minimum;
}

bool regionStock(const ProductLocalModelV2 &p, const AvailabilitySwitches &on, const std::optional<QString> &stock,
                 const std::optional<QString> &incoming)
{
    return (on.readyStock && positive(stock)) || (on.outOfStock && zero(stock))
           || (on.incomingStock && positive(incoming)) || (on.lowStock && lowStock(p));
}

bool facetIn(const std::optional<ProductFilterLocalModel> &filter,
             std::optional<QString> ProductFilterLocalModel::*field, const QStringList &selected)
{
    if (!filter)
        return false;
    // The member pointer picks the facet, so one test serves each text field of the filter.
    const std::optional<QString> &value = (*filter).*field;
    return value.has_value() && !value->isEmpty() && selected.contains(*value);
}

} // namespace

bool ProductStockFilters::filterStock(const ProductLocalModelV2 &p, const AvailabilitySwitches &on)
{
    // The switches can overlap: USA stock of 5 with UAE and China both at 0 passes as ready and as
    // out of stock.
    return (on.readyStock && (positive(p.uaeStock) || positive(p.chinaStock) || positive(p.usaStock)))
           || (on.outOfStock && zero(p.uaeStock) && zero(p.chinaStock))
           || (on.incomingStock && (positive(p.transitToUae) || positive(p.transitToCn) || positive(p.transitToUsa)))
           || (on.lowStock && lowStock(p));
}

bool ProductStockFilters::filterUAEStock(const ProductLocalModelV2 &p, const AvailabilitySwitches &on)
{
    return regionStock(p, on, p.uaeStock, p.transitToUae);
}

bool ProductStockFilters::filterChinaStock(const ProductLocalModelV2 &p, const AvailabilitySwitches &on)
{
    return regionStock(p, on, p.chinaStock, p.transitToCn);
}

bool ProductStockFilters::filterIndiaStock(const ProductLocalModelV2 &p, const AvailabilitySwitches &on)
{
    return regionStock(p, on, p.indiaStock, p.transitToIn);
}

bool ProductStockFilters::filterUSAStock(const ProductLocalModelV2 &p, const AvailabilitySwitches &on)
{
    return regionStock(p, on, p.usaStock, p.transitToUsa);
}

bool ProductStockFilters::filterProductForFacet(const ProductLocalModelV2 &p,
                                                std::optional<QString> ProductFilterLocalModel::*facet,
                                                const QStringList &selected)
{
    return facetIn(p.filter, facet, selected);
}

bool ProductStockFilters::filterProductForSpeed(const ProductLocalModelV2 &p, const QStringList &selected)
{
    // The filter and its speeds are both optional and must be checked before the list is
    // dereferenced below.
    if (!p.filter || !p.filter->speed || p.filter->speed->isEmpty())
        return false;
    const QStringList &speeds = *p.filter->speed;
    return std::any_of(speeds.cbegin(), speeds.cend(), [&](const QString &speed) { return selected.contains(speed); });
}
