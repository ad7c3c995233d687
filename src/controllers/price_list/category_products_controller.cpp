/*
 * Keeps a product list for each category, keyed by the category's position in the catalog tree's
 * tabs. Later changes build a whole new map and swap it in through WorkerRelease::replaceIn().
 */
#include "category_products_controller.h"

#include "controllers/settings/settings_controller.h"
#include "core/worker_release.h"
#include "data/models/entities/product_sidebar_entity.h"

CategoryProductsController::CategoryProductsController()
{
    m_filteredCategoryProducts = emptyCategoryProducts();
}

CategoryProductsController::CategoryProducts CategoryProductsController::emptyCategoryProducts()
{
    CategoryProducts map;
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    if (!tree)
        return map;
    // Three tabs give the keys 0, 1 and 2, each with an empty list.
    for (int i = 0; i < tree->productTabs.size(); ++i)
        map.insert(i, {});
    return map;
}

void CategoryProductsController::setFilteredCategoryProducts(int categoryIndex, QList<ProductLocalModelV2> products)
{
    // Edits a copy, so the property changes once, with the new list already in it.
    CategoryProducts map = m_filteredCategoryProducts.value();
    map.insert(categoryIndex, std::move(products));
    // The map let go holds the category's replaced list (its last holder when nobody shares it).
    WorkerRelease::replaceIn(m_filteredCategoryProducts, std::move(map));
}

void CategoryProductsController::reset()
{
    WorkerRelease::replaceIn(m_filteredCategoryProducts, emptyCategoryProducts());
}
