#pragma once

#include "presentations/menu/pricelist/price_list_scopes.h"

class CoalescedChangeWatch;

// The scopes' inputs on the Download Price page: the Price List's, with the lists this page
// published.
[[nodiscard]] PriceListScopes::Inputs downloadPriceScopeInputs(int tabIndex);
// Watches everything downloadPriceScopeInputs() reads.
void watchDownloadPriceScopeInputs(CoalescedChangeWatch &watch);
