#pragma once

#include "controllers/catalog/filters_controller.h"

#include <QList>
#include <QStringList>

#include <optional>

struct ProductFiltersLocalModel;

// The seven product facets of a page's filter state: their order, their choices, and the edits
// the filter panel and the filter button make to them.
namespace ProductFacetSelection {

enum class Facet { type, series, poe, port, powerBudget, speed, distance };

// Every facet in the order the panel and the summary list them.
[[nodiscard]] const QList<Facet> &all();
// The facet's choice map in the page's filter state.
[[nodiscard]] QBindable<FiltersController::FacetMap> choices(FiltersController &filters, Facet facet);
[[nodiscard]] FiltersController::FacetMap choicesOf(const FiltersController &filters, Facet facet);
// The values stored facets offer for the category; empty when there is no entry.
[[nodiscard]] QStringList offered(const std::optional<ProductFiltersLocalModel> &stored, int category, Facet facet);

// Some facet holds a choice in some category (the category, search and pins do not count).
[[nodiscard]] bool hasActiveFacets(const FiltersController &filters);

// One facet with its choices of every category joined, category by category.
struct SummaryEntry {
    Facet facet;
    QStringList values;
    bool operator==(const SummaryEntry &) const = default;
};
// The facets that hold a choice, in order; a value chosen in two categories is listed twice.
[[nodiscard]] QList<SummaryEntry> summary(const FiltersController &filters);
// Every facet's choices emptied, keeping each category's entry.
void clearFacets(FiltersController &filters);

// The value added to the category's choices, or taken out when it is there.
[[nodiscard]] FiltersController::FacetMap toggled(FiltersController::FacetMap map, int category, const QString &value);
// Each shown category chooses all it offers; every other category chooses nothing.
[[nodiscard]] FiltersController::FacetMap allOffered(const FiltersController::FacetMap &map,
                                                     const std::optional<ProductFiltersLocalModel> &stored,
                                                     const QList<int> &shownCategories, Facet facet);
// Every entry emptied.
[[nodiscard]] FiltersController::FacetMap emptied(FiltersController::FacetMap map);
[[nodiscard]] bool anyChoice(const FiltersController::FacetMap &map);

} // namespace ProductFacetSelection
