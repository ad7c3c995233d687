#pragma once

#include <QMap>
#include <QStringList>

// The facet values a page has chosen, one map per facet from a category's index to the values
// chosen in it. The product filter, the documents and favourites tabs and the quote's bulk
// addition read the same choices.
struct CatalogFacetChoices {
    using FacetMap = QMap<int, QStringList>;
    FacetMap type;
    FacetMap series;
    FacetMap poe;
    FacetMap port;
    FacetMap powerBudget;
    FacetMap speed;
    FacetMap distance;
    bool operator==(const CatalogFacetChoices &) const = default;

    // The seven facets' values chosen in one category, in the order above.
    [[nodiscard]] QList<QStringList> selectionsIn(int category) const
    {
        return {type.value(category),        series.value(category), poe.value(category),     port.value(category),
                powerBudget.value(category), speed.value(category),  distance.value(category)};
    }
};
