/*
 * Puts a factory for the favourites page into the sidebar's route table; a page is built only when
 * the factory runs.
 */
#include "favorites_section.h"

#include "presentations/menu/favorites/favorite_products_page.h"
#include "presentations/root/root_routes.h"

namespace FavoritesSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::favorites, [](const VDRouteSettings &, QWidget *parent) {
        return new FavoriteProductsPage(parent);
    });
}

} // namespace FavoritesSection
