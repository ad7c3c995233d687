#pragma once

#include "my_price_list_home_page.h"

#include "presentations/navigation/price_section_page.h"

// The My Price List section.
using MyPriceListPage = PriceSection<"Navigator Key for My Price List", "/my-price-list-screen-sb",
                                     "/my-price-list-screen-sb/product-highlight", MyPriceListHomePage>;
