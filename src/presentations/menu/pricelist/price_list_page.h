#pragma once

#include "price_list_home_page.h"

#include "presentations/navigation/section_page.h"

// The Price List section.
using PriceListPage = Section<"Navigator Key for Price List", "/price-list-screen-sb",
                              "/price-list-screen-sb/product-highlight", PriceListHomePage>;
