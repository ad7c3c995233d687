#include "catalog_facet_filter.h"

#include "functions/product_stock_filters.h"

#include <array>

namespace CatalogFacetFilter {

namespace {
struct Facet {
    std::optional<QStringList> SingleProductFilterLocalModel::*offered;
    bool (*passes)(const ProductLocalModelV2 &, const QStringList &);
};

const std::array<Facet, 7> kFacets{{
    {&SingleProductFilterLocalModel::type, &ProductStockFilters::filterProductForType},
    {&SingleProductFilterLocalModel::series, &ProductStockFilters::filterProductForSeries},
    {&SingleProductFilterLocalModel::poe, &ProductStockFilters::filterProductForPoe},
    {&SingleProductFilterLocalModel::port, &ProductStockFilters::filterProductForPort},
    {&SingleProductFilterLocalModel::powerBudget, &ProductStockFilters::filterProductForPowerBudget},
    {&SingleProductFilterLocalModel::speed, &ProductStockFilters::filterProductForSpeed},
    {&SingleProductFilterLocalModel::distance, &ProductStockFilters::filterProductForDistance},
}};
} // namespace

bool keepPassing(QList<ProductLocalModelV2> &list, const std::optional<SingleProductFilterLocalModel> &offered,
                 const QList<QStringList> &selections)
{
    bool anyChosen = false;
    for (qsizetype i = 0; i < qsizetype(kFacets.size()); ++i) {
        const QStringList selected = selections.value(i);
        if (selected.isEmpty())
            continue;
        anyChosen = true;
        const Facet &facet = kFacets.at(size_t(i));
        if (!offered || !((*offered).*facet.offered))
            continue;
        list.removeIf([&](const ProductLocalModelV2 &p) { return !facet.passes(p, selected); });
    }
    return anyChosen;
}

} // namespace CatalogFacetFilter
