/*
 * Gathers the state of several controllers into one Inputs value, and registers the properties
 * behind it with a change watch, so that a caller can learn when to gather again. Filter state
 * comes from the FiltersController of the current page. Two further helpers turn a list of scopes
 * into drop-down entries and into titles, both keeping one item per scope, separators included, so
 * positions line up.
 */
#include "price_list_scope_inputs.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"

PriceListScopes::Inputs priceListScopeInputs(int tabIndex)
{
    PriceListScopes::Inputs in;
    auto &catalog = ProductsController::instance();
    in.catalog = catalog.products().values();
    const QStringList favourites = catalog.favorites().keys();
    in.favourites = QSet<QString>(favourites.begin(), favourites.end());
    if (const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar()) {
        in.productTabs = tree->productTabs;
        in.categoryFilters = tree->categoryFilters;
    }
    FiltersController &filters = FiltersController::instance(FiltersManagerController::instance().currentPage());
    in.pinned = filters.pinnedProducts();
    in.filtered = PriceListController::instance().bindableFilteredCategoryProducts().value();
    in.tabIndex = tabIndex;
    in.categoryIndex = filters.categoryIndex();
    // Pins and facet selections are looked up by the filters' own category index, not by the
    // tabIndex argument, which is only passed on.
    const int c = in.categoryIndex;
    // value() gives an empty list for a category with no entry, so that case counts as having no
    // pins.
    in.hasPinnedProducts = !in.pinned.value(c).isEmpty();
    in.isFiltering = PriceListScopes::isFiltering(ProductsDataVisibilityController::instance().availabilitySwitches(),
                                                  filters.facetChoices().selectionsIn(c), filters.searchText(),
                                                  in.hasPinnedProducts);
    return in;
}

void watchPriceListScopeInputs(CoalescedChangeWatch &watch)
{
    auto &catalog = ProductsController::instance();
    // The edit selection is watched too, though priceListScopeInputs doesn't read it.
    watch.watch(catalog.bindableProducts())
        .watch(catalog.bindableFavorites())
        .watch(catalog.bindableSelectedProductsForEdit());
    watch.watch(SettingsController::instance().bindableProductSidebar());
    watch.watch(FiltersManagerController::instance().bindableCurrentPage());
    // The instance is looked up once, at this call, so the filter properties watched below belong
    // to the page that is current now.
    FiltersController &filters = FiltersController::instance(FiltersManagerController::instance().currentPage());
    watch.watch(filters.bindableSearchText())
        .watch(filters.bindableCategoryIndex())
        .watch(filters.bindablePinnedProducts());
    watch.watch(filters.bindableTypeFilter())
        .watch(filters.bindableSeriesFilter())
        .watch(filters.bindablePoeFilter())
        .watch(filters.bindablePortFilter());
    watch.watch(filters.bindablePowerBudgetFilter())
        .watch(filters.bindableSpeedFilter())
        .watch(filters.bindableDistanceFilter());
    auto &switches = ProductsDataVisibilityController::instance();
    for (const auto &entry : ProductsDataVisibilityController::switches())
        watch.watch((switches.*(entry.member))());
    watch.watch(PriceListController::instance().bindableFilteredCategoryProducts());
}

VDDropDownEntries
priceListScopeMenu(const QList<PriceListScopes::Entry> &scopes,
                   const std::function<void(int index, const PriceListScopes::Entry &entry)> &onChoose)
{
    VDDropDownEntries entries;
    for (int i = 0; i < scopes.size(); ++i) {
        const PriceListScopes::Entry &scope = scopes.at(i);
        if (scope.separator) {
            entries.append(VDDropDownSeparatorEntity());
            continue;
        }
        VDDropDownTileDataEntity tile;
        tile.title = scope.title;
        // Captures copies, as the tap comes after this function has returned. The index counts
        // separators: in A, separator, B, choosing B passes 2.
        tile.onTap = [onChoose, i, scope](const QVariant &) { onChoose(i, scope); };
        entries.append(tile);
    }
    return entries;
}

QStringList priceListScopeTitles(const QList<PriceListScopes::Entry> &scopes)
{
    QStringList titles;
    // The empty string holds a separator's place: A, separator, B gives three titles, so index 2
    // is still B.
    for (const PriceListScopes::Entry &scope : scopes)
        titles.append(scope.separator ? QString() : scope.title);
    return titles;
}
