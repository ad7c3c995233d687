/*
 * Narrows a product list in place, one facet after another, so a product stays only if it passes
 * each applied facet. A table of member pointers links a facet's position in the selections to
 * what the category offers and to the product value tested, which lets one loop serve them all.
 */
#include "catalog_facet_filter.h"

#include "functions/product_stock_filters.h"

#include <array>

namespace CatalogFacetFilter {

namespace {
// A facet: what the catalog offers of it, and the product's value it tests (none for the speeds,
// a list of which any counts).
struct Facet {
    std::optional<QStringList> SingleProductFilterLocalModel::*offered;
    std::optional<QString> ProductFilterLocalModel::*value;
};

// The order must match CatalogFacetChoices::selectionsIn(), because the two are paired by index
// alone; a swapped row would test speeds against ports.
const std::array<Facet, 7> kFacets{{
    {&SingleProductFilterLocalModel::type, &ProductFilterLocalModel::type},
    {&SingleProductFilterLocalModel::series, &ProductFilterLocalModel::series},
    {&SingleProductFilterLocalModel::poe, &ProductFilterLocalModel::poe},
    {&SingleProductFilterLocalModel::port, &ProductFilterLocalModel::port},
    {&SingleProductFilterLocalModel::powerBudget, &ProductFilterLocalModel::powerBudget},
    {&SingleProductFilterLocalModel::speed, nullptr},
    {&SingleProductFilterLocalModel::distance, &ProductFilterLocalModel::distance},
}};

bool passes(const Facet &facet, const ProductLocalModelV2 &p, const QStringList &selected)
{
    if (!facet.value)
        return ProductStockFilters::filterProductForSpeed(p, selected);
    return ProductStockFilters::filterProductForFacet(p, facet.value, selected);
}
} // namespace

bool keepPassing(QList<ProductLocalModelV2> &list, const std::optional<SingleProductFilterLocalModel> &offered,
                 const QList<QStringList> &selections)
{
    bool anyChosen = false;
    for (qsizetype i = 0; i < qsizetype(kFacets.size()); ++i) {
        // value() gives an empty list past the end, so a shorter `selections` leaves the remaining
        // facets unchosen.
        const QStringList selected = selections.value(i);
        if (selected.isEmpty())
            continue;
        // Set before the offer is checked, so a choice counts even where it narrows nothing.
        anyChosen = true;
        const Facet &facet = kFacets.at(size_t(i));
        if (!offered || !((*offered).*facet.offered))
            continue;
        list.removeIf([&](const ProductLocalModelV2 &p) { return !passes(facet, p, selected); });
    }
    return anyChosen;
}

} // namespace CatalogFacetFilter
