/*
 * Builds a category tab in two steps. prepare() picks the tab's products and its offered facets by
 * index, and filter() works on a copy of that list, so the same Tab can be filtered again as
 * choices change. Facets narrow first, then the search text, and the sort runs last on what is
 * left.
 */
#include "catalog_tab_products.h"

#include "functions/filters/catalog_facet_filter.h"
#include "functions/product_priority_order.h"
#include "functions/string_advanced_contains.h"

#include <algorithm>

namespace CatalogTabProducts {

namespace {
// One matching field is enough; the category and series are tried only when the product has filter
// data.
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
    // An index outside the list gives no name rather than an empty one: two empty optionals
    // compare equal, which is how products without a category match.
    const std::optional<QString> name = tabIndex >= 0 && tabIndex < categoryFilters.size()
                                            ? std::optional<QString>(categoryFilters.at(tabIndex))
                                            : std::nullopt;
    for (const ProductLocalModelV2 &product : products) {
        const std::optional<QString> category = product.filter ? product.filter->category : std::nullopt;
        if (category == name)
            tab.list.append(product);
    }
    // The facet list may be shorter than the tabs; `offered` then stays unset and no facet narrows
    // the tab.
    if (facets && tabIndex >= 0 && tabIndex < facets->filtersList.size())
        tab.offered = facets->filtersList.at(tabIndex);
    return tab;
}

QList<ProductLocalModelV2> filter(const Tab &tab, const Choices &choices)
{
    QList<ProductLocalModelV2> list = tab.list;
    CatalogFacetFilter::keepPassing(list, tab.offered, choices.selectionsIn(tab.index));
    if (choices.searchText) {
        const QString query = *choices.searchText;
        list.removeIf([&](const ProductLocalModelV2 &p) { return !tabSearchHit(p, query); });
    }
    // The stable sort keeps products of equal priority in their given order.
    std::stable_sort(list.begin(), list.end(), &ProductPriorityOrder::lessThan);
    return list;
}

} // namespace CatalogTabProducts
