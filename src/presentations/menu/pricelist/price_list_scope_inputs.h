#pragma once

#include "price_list_scopes.h"

// The scopes' inputs as the controllers hold them now, for the shown tab. A read inside a
// binding depends on every controller value the scopes use.
[[nodiscard]] PriceListScopes::Inputs priceListScopeInputs(int tabIndex);

class CoalescedChangeWatch;

// Watches every controller value the scopes read.
void watchPriceListScopeInputs(CoalescedChangeWatch &watch);
