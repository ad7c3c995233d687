#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QMap>
#include <QProperty>

// What the Price List and the Download Price sections hold alike: the products their page last
// showed in each category of the catalog tree under its search and facets.
class CategoryProductsController : public Controller {
    Q_OBJECT
public:
    using CategoryProducts = QMap<int, QList<ProductLocalModelV2>>;

    CategoryProductsController();

    VTX_BINDABLE_READ(CategoryProducts, filteredCategoryProducts, FilteredCategoryProducts)
    // Publishes the list a category tab shows under its filters.
    void setFilteredCategoryProducts(int categoryIndex, QList<ProductLocalModelV2> products);
    // One empty list per category of the catalog tree (none without a tree).
    void reset();

Q_SIGNALS:
    void filteredCategoryProductsChanged();

private:
    // One empty list per category of the catalog tree (none without a tree).
    [[nodiscard]] static CategoryProducts emptyCategoryProducts();

    Q_OBJECT_BINDABLE_PROPERTY(CategoryProductsController, CategoryProducts, m_filteredCategoryProducts,
                               &CategoryProductsController::filteredCategoryProductsChanged)
};
