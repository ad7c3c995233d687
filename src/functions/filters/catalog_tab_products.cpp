#include "catalog_tab_products.h"

#include "functions/product_priority_order.h"
#include "functions/product_stock_filters.h"
#include "functions/string_advanced_contains.h"

#include <algorithm>

namespace CatalogTabProducts {

namespace {
bool tabSearchHit(const ProductLocalModelV2 &product, const QString &query)
{
    if (StringAdvancedContains::containsQuery(product.partcode, query))
        return true;
    // A product sent without a description is stored with the text "null": it has none to match.
    if (product.onelineDescription && product.onelineDescription->trimmed() != QLatin1String("null")
        && StringAdvancedContains::containsQuery(*product.onelineDescription, query))
        return true;
    if (!product.filter)
        return false;
    return (product.filter->category && StringAdvancedContains::containsQuery(*product.filter->category, query))
           || (product.filter->series && StringAdvancedContains::containsQuery(*product.filter->series, query));
}
} // namespace

bool hasDocuments(const ProductLocalModelV2 &product)
{
    return product.hasDatasheet || product.hasCLI || product.hasGUI;
}

Tab prepare(const QList<ProductLocalModelV2> &products, int tabIndex, const QStringList &productTabs,
            const QStringList &categoryFilters, const std::optional<ProductFiltersLocalModel> &facets)
{
    Tab tab;
    tab.index = tabIndex;
    tab.categoryName = productTabs.value(tabIndex);
    const std::optional<QString> name = tabIndex >= 0 && tabIndex < categoryFilters.size()
                                            ? std::optional<QString>(categoryFilters.at(tabIndex))
                                            : std::nullopt;
    for (const ProductLocalModelV2 &product : products) {
        const std::optional<QString> category = product.filter ? product.filter->category : std::nullopt;
        if (category == name)
            tab.list.append(product);
    }
    if (facets && tabIndex >= 0 && tabIndex < facets->filtersList.size())
        tab.offered = facets->filtersList.at(tabIndex);
    return tab;
}

QList<ProductLocalModelV2> filter(const Tab &tab, const Choices &choices)
{
    QList<ProductLocalModelV2> list = tab.list;
    using Test = bool (*)(const ProductLocalModelV2 &, const QStringList &);
    const auto facet = [&](std::optional<QStringList> SingleProductFilterLocalModel::*offered, const FacetMap &chosen,
                           Test test) {
        if (!tab.offered || !((*tab.offered).*offered))
            return;
        const QStringList selected = chosen.value(tab.index);
        if (selected.isEmpty())
            return;
        list.removeIf([&](const ProductLocalModelV2 &p) { return !test(p, selected); });
    };
    facet(&SingleProductFilterLocalModel::type, choices.type, &ProductStockFilters::filterProductForType);
    facet(&SingleProductFilterLocalModel::series, choices.series, &ProductStockFilters::filterProductForSeries);
    facet(&SingleProductFilterLocalModel::poe, choices.poe, &ProductStockFilters::filterProductForPoe);
    facet(&SingleProductFilterLocalModel::port, choices.port, &ProductStockFilters::filterProductForPort);
    facet(&SingleProductFilterLocalModel::powerBudget, choices.powerBudget,
          &ProductStockFilters::filterProductForPowerBudget);
    facet(&SingleProductFilterLocalModel::speed, choices.speed, &ProductStockFilters::filterProductForSpeed);
    facet(&SingleProductFilterLocalModel::distance, choices.distance, &ProductStockFilters::filterProductForDistance);
    if (choices.searchText) {
        const QString query = *choices.searchText;
        list.removeIf([&](const ProductLocalModelV2 &p) { return !tabSearchHit(p, query); });
    }
    std::stable_sort(list.begin(), list.end(), &ProductPriorityOrder::lessThan);
    return list;
}

} // namespace CatalogTabProducts
