#pragma once

#include "single_product_filter_remote_model.h"

#include <QList>

// The facets of every top-level category, in category order; none for a category the server
// sent no facets for. `filters[i]` belongs to the category at position i + 1.
struct ProductFiltersRemoteModel final {
    QList<std::optional<SingleProductFilterRemoteModel>> filters;
    bool operator==(const ProductFiltersRemoteModel &) const = default;
};
