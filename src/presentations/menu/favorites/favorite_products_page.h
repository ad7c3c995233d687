#pragma once

#include "presentations/menu/favorites/favorite_products_home_page.h"
#include "presentations/navigation/section_page.h"

// The favourites section: its navigator with the favourites home and the product page of a listed
// product.
using FavoriteProductsPage = Section<"Navigator Key for Favorite Products", "/favorites-screen-sb",
                                     "/favorites-screen-sb/product-highlight", FavoriteProductsHomePage>;
