#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/catalog/single_product_filter_local_model.h"

#include <QList>
#include <QStringList>

#include <optional>

// The seven catalog facets applied to one category's products: the price list and the documents
// and favourites tabs narrow their lists the same way.
namespace CatalogFacetFilter {

// Removes from `list` the products that fail a facet with values chosen, where the category
// offers that facet (its stored list is present); a facet it does not offer narrows nothing.
// `selections` holds the values chosen per facet in the order of
// `CatalogFacetChoices::selectionsIn`. Returns whether any facet has values chosen, offered or not.
bool keepPassing(QList<ProductLocalModelV2> &list, const std::optional<SingleProductFilterLocalModel> &offered,
                 const QList<QStringList> &selections);

} // namespace CatalogFacetFilter
