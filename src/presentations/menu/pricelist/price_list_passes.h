#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/catalog/single_product_filter_local_model.h"
#include "functions/product_stock_filters.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The Price List page's two computations, on copies: which catalog products belong to the shown
// tab (tab pass) and which of them the search, facets, ex-works place, availability and pins
// leave in the table (filter pass).
namespace PriceListPasses {

struct TabPass {
    int tabIndex = 0;
    QString categoryName;
    QList<ProductLocalModelV2> list;
    // The facets the category offers (its stored facet lists).
    std::optional<SingleProductFilterLocalModel> offered;
};

// The facet selections of the shown tab and every other input of the filter pass.
struct FilterInputs {
    std::optional<QString> searchText;
    QStringList type, series, poe, port, powerBudget, speed, distance;
    // The tab's pinned list; none when the pins map has no entry for it.
    std::optional<QList<ProductLocalModelV2>> pinned;
    AvailabilitySwitches availability;
    bool exWorksDubai = false;
    bool exWorksShenzhen = false;
    bool exWorksDelaware = false;
    bool exWorksIndia = false;
};

struct FilterResult {
    // The rows under the pinned section, in priority order, without pinned products.
    QList<ProductLocalModelV2> rows;
    // The tab's pinned list in priority order (none when there is no entry).
    std::optional<QList<ProductLocalModelV2>> pinned;
    // Whether a filter narrowed the list (search text, a facet, an availability switch): the
    // rows are then what the page publishes as the tab's filtered products, else an empty list.
    bool narrowed = false;
};

// `categoryFilters`: the tree's category key per tab; `facets`: the stored facets per tab.
[[nodiscard]] TabPass tabPass(const QList<ProductLocalModelV2> &catalog, int tabIndex, const QStringList &productTabs,
                              const QStringList &categoryFilters,
                              const QList<std::optional<SingleProductFilterLocalModel>> &facets);
[[nodiscard]] FilterResult filterPass(const TabPass &tab, const FilterInputs &inputs);

} // namespace PriceListPasses
