#pragma once

#include "my_price_list_home_page.h"

#include "presentations/navigation/section_page.h"

// The My Price List section.
using MyPriceListPage = Section<"Navigator Key for My Price List", "/my-price-list-screen-sb",
                                "/my-price-list-screen-sb/product-highlight", MyPriceListHomePage>;
