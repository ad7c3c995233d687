#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/product_stock_filters.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The product sets the Price List's export and edit menus offer, from copies of the catalog,
// the pins, the published filtered lists and the favourites.
namespace PriceListScopes {

using CategoryLists = QMap<int, QList<ProductLocalModelV2>>;

// Everything the scopes are taken from, read once when a menu is built.
struct Inputs {
    QList<ProductLocalModelV2> catalog; // catalog order
    QStringList productTabs;
    QStringList categoryFilters;
    CategoryLists pinned;
    CategoryLists filtered; // the page's published filtered lists
    QSet<QString> favourites;
    int tabIndex = 0;
    int categoryIndex = 0; // the filters' category index
    // Whether a filter of the category narrows the list (search, facet, availability) or pins.
    bool isFiltering = false;
    bool hasPinnedProducts = false;
};

// Whether any availability switch, facet selection of the category or search text applies, or
// the category has pins.
[[nodiscard]] bool isFiltering(const AvailabilitySwitches &availability, const QList<QStringList> &facetSelections,
                               const std::optional<QString> &searchText, bool hasPinnedProducts);

// The products whose filter category is the category key of `index`, in the given order.
[[nodiscard]] QList<ProductLocalModelV2> getProductsByCategory(int index, const QList<ProductLocalModelV2> &products,
                                                               const QStringList &categoryFilters);
[[nodiscard]] QList<ProductLocalModelV2> pinnedOfCategory(const Inputs &in);
// The category's pins, then its filtered list.
[[nodiscard]] QList<ProductLocalModelV2> filteredOfCategory(const Inputs &in);
[[nodiscard]] QList<ProductLocalModelV2> wholeCategory(const Inputs &in);
// Every category's pins, in the map's order.
[[nodiscard]] QList<ProductLocalModelV2> allPinned(const Inputs &in);
// For each category 0 .. n − 1: its pins, then its filtered list.
[[nodiscard]] QList<ProductLocalModelV2> allFiltered(const Inputs &in);
[[nodiscard]] QList<ProductLocalModelV2> favouritesOfCategory(const Inputs &in);
[[nodiscard]] QList<ProductLocalModelV2> allFavourites(const Inputs &in);
// The main button's products: the category when nothing filters, else its pins, else its
// filtered list, else every filtered list.
[[nodiscard]] QList<ProductLocalModelV2> primary(const Inputs &in);

// "Pinned" / "Filtered" and the category title, or the title alone when nothing filters; with
// `productsWhenNoMap`, "Products" stands in for the title while no filtered list was ever made.
[[nodiscard]] QString scopeLabel(const Inputs &in);

// One menu entry: its title and its products.
struct Entry {
    QString title;
    bool separator = false;
    QList<ProductLocalModelV2> (*products)(const Inputs &) = nullptr;
};
// The menu's entries in order (separators included).
[[nodiscard]] QList<Entry> menuEntries(const Inputs &in);

} // namespace PriceListScopes
