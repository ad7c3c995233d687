#pragma once

#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/filters/catalog_facet_choices.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The per-category listing of the documents and favourites sections: one tab's products, and
// those of them that pass the page's facet choices and search text, in catalog order.
namespace CatalogTabProducts {

using FacetMap = QMap<int, QStringList>;

// One category tab, prepared once per tab change.
struct Tab {
    int index = 0;
    // The tab's title, empty without one.
    QString categoryName;
    // The products whose facet category is the tab's machine name (without a name, the products
    // without a category), in the given order.
    QList<ProductLocalModelV2> list;
    // The category's stored facets: a facet is offered when its list is present.
    std::optional<SingleProductFilterLocalModel> offered;
};

// The page's choices the filtering reads: its facet choices and its search text.
struct Choices : CatalogFacetChoices {
    std::optional<QString> searchText;
    bool operator==(const Choices &) const = default;
};

// A product with a datasheet, a command-line guide or a web-interface guide.
[[nodiscard]] bool hasDocuments(const ProductLocalModelV2 &product);

[[nodiscard]] Tab prepare(const QList<ProductLocalModelV2> &products, int tabIndex, const QStringList &productTabs,
                          const QStringList &categoryFilters, const std::optional<ProductFiltersLocalModel> &facets);

// The tab's products that pass every offered facet with a choice under the tab, then the search
// text (part code, description, category, series), sorted in catalog order.
[[nodiscard]] QList<ProductLocalModelV2> filter(const Tab &tab, const Choices &choices);

} // namespace CatalogTabProducts
