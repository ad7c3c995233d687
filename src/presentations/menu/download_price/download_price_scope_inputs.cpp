/*
 * Starts from the Price List's inputs and replaces their filtered lists with this controller's.
 * The two functions go together: a value the first reads and the second does not watch would leave
 * the scopes stale.
 */
#include "download_price_scope_inputs.h"

#include "controllers/download_price/download_price_controller.h"
#include "core/coalesced_change_watch.h"
#include "presentations/menu/pricelist/price_list_scope_inputs.h"

PriceListScopes::Inputs downloadPriceScopeInputs(int tabIndex)
{
    PriceListScopes::Inputs in = priceListScopeInputs(tabIndex);
    in.filtered = DownloadPriceController::instance().filteredCategoryProducts();
    return in;
}

void watchDownloadPriceScopeInputs(CoalescedChangeWatch &watch)
{
    watchPriceListScopeInputs(watch);
    watch.watch(DownloadPriceController::instance().bindableFilteredCategoryProducts());
    watch.watch(DownloadPriceController::instance().bindableDownloadActionType());
}
