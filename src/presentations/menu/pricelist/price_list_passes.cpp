/*
 * Computes the rows of the price table in two steps that work on their arguments alone. tabPass
 * copies one category's products and its offered facets out of the catalog; filterPass takes that
 * result, removes rows by stock, facets, search text and pins, in that order, then sorts. Since
 * filterPass copies the tab's list first, one TabPass can be filtered again with different inputs.
 */
#include "price_list_passes.h"

#include "functions/filters/catalog_facet_filter.h"
#include "functions/product_priority_order.h"
#include "functions/string_advanced_contains.h"

#include <QSet>

#include <algorithm>

namespace PriceListPasses {

namespace {

bool priceListSearchHit(const ProductLocalModelV2 &p, const std::optional<QString> &query)
{
    if (StringAdvancedContains::containsQuery(p.partcode, query))
        return true;
    if (StringAdvancedContains::containsQuery(p.onelineDescription.value_or(QString()), query))
        return true;
    if (!p.filter)
        return false;
    return StringAdvancedContains::containsQuery(p.filter->category.value_or(QString()), query)
           || StringAdvancedContains::containsQuery(p.filter->series.value_or(QString()), query);
}

void priceListSortByPriority(QList<ProductLocalModelV2> &list)
{
    // Stable, so products that compare equal keep the order they had in the incoming list.
    std::stable_sort(list.begin(), list.end(), &ProductPriorityOrder::lessThan);
}

} // namespace

TabPass tabPass(const QList<ProductLocalModelV2> &catalog, int tabIndex, const QStringList &productTabs,
                const QStringList &categoryFilters, const QList<std::optional<SingleProductFilterLocalModel>> &facets)
{
    TabPass pass;
    pass.tabIndex = tabIndex;
    pass.categoryName = productTabs.value(tabIndex);
    // An index outside the list, such as -1, or 5 with five categories, leaves the product list
    // empty instead of failing in at().
    if (tabIndex >= 0 && tabIndex < categoryFilters.size()) {
        const QString key = categoryFilters.at(tabIndex);
        for (const ProductLocalModelV2 &p : catalog) {
            if (p.filter && p.filter->category == key)
                pass.list.append(p);
        }
    }
    if (tabIndex >= 0 && tabIndex < facets.size())
        pass.offered = facets.at(tabIndex);
    return pass;
}

FilterResult filterPass(const TabPass &tab, const FilterInputs &in)
{
    FilterResult result;
    QList<ProductLocalModelV2> list = tab.list;
    const AvailabilitySwitches &on = in.availability;
    const bool anyAvailability = on.readyStock || on.lowStock || on.outOfStock || on.incomingStock;
    if (anyAvailability) {
        bool (*test)(const ProductLocalModelV2 &, const AvailabilitySwitches &) = &ProductStockFilters::filterStock;
        // The first ex-works flag set wins: with both Shenzhen and Dubai on, only the China test
        // runs. With no availability switch on, the place has no effect here.
        if (in.exWorksShenzhen)
            test = &ProductStockFilters::filterChinaStock;
        else if (in.exWorksDubai)
            test = &ProductStockFilters::filterUAEStock;
        else if (in.exWorksDelaware)
            test = &ProductStockFilters::filterUSAStock;
        else if (in.exWorksIndia)
            test = &ProductStockFilters::filterIndiaStock;
        list.removeIf([&](const ProductLocalModelV2 &p) { return !test(p, on); });
    }

    const bool anyFacet = CatalogFacetFilter::keepPassing(
        list, tab.offered, {in.type, in.series, in.poe, in.port, in.powerBudget, in.speed, in.distance});

    if (in.searchText)
        list.removeIf([&](const ProductLocalModelV2 &p) { return !priceListSearchHit(p, in.searchText); });

    // A search text that is present but empty still runs the step above, yet doesn't count as
    // narrowing; neither do pins.
    result.narrowed = anyAvailability || anyFacet || (in.searchText && !in.searchText->isEmpty());
    result.pinned = in.pinned;
    if (result.pinned && !result.pinned->isEmpty()) {
        QSet<QString> pinnedIds;
        for (const ProductLocalModelV2 &p : *result.pinned)
            pinnedIds.insert(p.modelId);
        // Pinned products leave the rows so that they aren't listed twice; the pinned list itself
        // skips the filters above. With A, B and C left and B pinned, the rows are A and C.
        list.removeIf([&](const ProductLocalModelV2 &p) { return pinnedIds.contains(p.modelId); });
        priceListSortByPriority(*result.pinned);
    }
    priceListSortByPriority(list);
    result.rows = std::move(list);
    return result;
}

} // namespace PriceListPasses
