/*
 * Turns one Inputs snapshot into product lists and into the menu entries that offer them. The
 * functions keep no state and read nothing but their arguments and the interface texts, so the
 * same snapshot gives the same products. menuEntries pairs titles with pointers to the list
 * functions, and an entry's products are built when its function is called with an Inputs. Some
 * functions pick their category by tabIndex and others by categoryIndex, so the caller has to fill
 * both.
 */
#include "price_list_scopes.h"

#include "controllers/download_price/download_price_export_rows.h"
#include "l10n/text_accessors.h"

namespace PriceListScopes {

namespace {

// The category title the menus show ("Products" when the tree has none at that index).
QString priceScopeMenuTitle(const Inputs &in)
{
    if (in.tabIndex >= 0 && in.tabIndex < in.productTabs.size())
        return in.productTabs.at(in.tabIndex);
    return Tr::sidebarTileProducts();
}

bool priceScopeHasFavouriteInCategory(const Inputs &in)
{
    return !favouritesOfCategory(in).isEmpty();
}

} // namespace

bool isFiltering(const AvailabilitySwitches &a, const QList<QStringList> &facetSelections,
                 const std::optional<QString> &searchText, bool hasPinnedProducts)
{
    if (a.readyStock || a.lowStock || a.outOfStock || a.incomingStock || hasPinnedProducts)
        return true;
    // Absent and empty search text both mean no search; a text of blanks counts as one.
    if (searchText && !searchText->isEmpty())
        return true;
    return std::any_of(facetSelections.begin(), facetSelections.end(),
                       [](const QStringList &s) { return !s.isEmpty(); });
}

QList<ProductLocalModelV2> getProductsByCategory(int index, const QList<ProductLocalModelV2> &products,
                                                 const QStringList &categoryFilters)
{
    // An index outside the category keys, such as 3 with three keys, is passed on as no key
    // instead of reading past the list.
    const std::optional<QString> key =
        index >= 0 && index < categoryFilters.size() ? std::optional<QString>(categoryFilters.at(index)) : std::nullopt;
    return ::getProductsByCategory(products, key);
}

QList<ProductLocalModelV2> pinnedOfCategory(const Inputs &in)
{
    return in.pinned.value(in.tabIndex);
}

QList<ProductLocalModelV2> filteredOfCategory(const Inputs &in)
{
    // QMap::value gives an empty list for a category without an entry, so either half may be
    // missing. Nothing removes duplicates: a product in both lists appears twice.
    return in.pinned.value(in.categoryIndex) + in.filtered.value(in.categoryIndex);
}

QList<ProductLocalModelV2> wholeCategory(const Inputs &in)
{
    return getProductsByCategory(in.tabIndex, in.catalog, in.categoryFilters);
}

QList<ProductLocalModelV2> allPinned(const Inputs &in)
{
    QList<ProductLocalModelV2> list;
    for (const auto &pins : in.pinned)
        list.append(pins);
    return list;
}

QList<ProductLocalModelV2> allFiltered(const Inputs &in)
{
    QList<ProductLocalModelV2> list;
    // Walks the category keys, not the maps, so a list stored under an index beyond them is left
    // out; with four keys, indexes 0 to 3 are read.
    for (int i = 0; i < in.categoryFilters.size(); ++i)
        list.append(in.pinned.value(i) + in.filtered.value(i));
    return list;
}

QList<ProductLocalModelV2> favouritesOfCategory(const Inputs &in)
{
    QList<ProductLocalModelV2> list = wholeCategory(in);
    // Works on the function's own copy, so the catalog in the inputs stays whole.
    list.removeIf([&](const ProductLocalModelV2 &p) { return !in.favourites.contains(p.modelId); });
    return list;
}

QList<ProductLocalModelV2> allFavourites(const Inputs &in)
{
    QList<ProductLocalModelV2> list = in.catalog;
    list.removeIf([&](const ProductLocalModelV2 &p) { return !in.favourites.contains(p.modelId); });
    return list;
}

QList<ProductLocalModelV2> primary(const Inputs &in)
{
    if (!in.isFiltering)
        return wholeCategory(in);
    if (in.hasPinnedProducts)
        return in.pinned.value(in.categoryIndex);
    const QList<ProductLocalModelV2> filtered = in.filtered.value(in.categoryIndex);
    if (!filtered.isEmpty())
        return filtered;
    QList<ProductLocalModelV2> list;
    for (const auto &entries : in.filtered)
        list.append(entries);
    return list;
}

QString scopeLabel(const Inputs &in)
{
    const QString title =
        in.tabIndex >= 0 && in.tabIndex < in.productTabs.size() ? in.productTabs.at(in.tabIndex) : QString();
    if (!in.isFiltering)
        return title.trimmed();
    const QString word = in.hasPinnedProducts ? Tr::constantPinned() : Tr::constantFiltered();
    const QString name = in.filtered.isEmpty() ? Tr::sidebarTileProducts() : title;
    // With an index that has no tab the title is empty, and trimming turns "Pinned " into
    // "Pinned".
    return (word + QLatin1Char(' ') + name).trimmed();
}

QList<Entry> menuEntries(const Inputs &in)
{
    const QString cat = priceScopeMenuTitle(in);
    QList<Entry> entries;
    if (in.isFiltering) {
        if (in.hasPinnedProducts)
            entries.append({Tr::constantPinned() + QLatin1Char(' ') + cat, false, &pinnedOfCategory});
        entries.append({Tr::constantFiltered() + QLatin1Char(' ') + cat, false, &filteredOfCategory});
        entries.append({cat, false, &wholeCategory});
        // A separator carries a null function, so callers have to test `separator` before they
        // call `products`.
        entries.append({{}, true, nullptr});
        if (in.hasPinnedProducts)
            entries.append({Tr::constantAllPinnedProducts(), false, &allPinned});
        entries.append({Tr::constantAllFilteredProducts(), false, &allFiltered});
    }
    entries.append({Tr::constantAllProducts(), false, [](const Inputs &i) { return i.catalog; }});
    if (!in.favourites.isEmpty()) {
        entries.append({{}, true, nullptr});
        // The entry for all favourites depends on the favourites set alone, this one on a
        // favourite being found in the shown category.
        if (priceScopeHasFavouriteInCategory(in))
            entries.append({Tr::constantFavorite() + QLatin1Char(' ') + cat, false, &favouritesOfCategory});
        entries.append({Tr::constantAllFavoriteProducts(), false, &allFavourites});
    }
    return entries;
}

} // namespace PriceListScopes
