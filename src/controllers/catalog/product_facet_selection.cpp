/*
 * Reads and edits the seven per-category choice maps held by a FiltersController. choices ties a
 * Facet to its bindable, and the whole-page operations loop over all() and go through it, so they
 * share one order and one mapping. toggled, allOffered and emptied return a new map and leave the
 * caller's alone; the caller writes the result back, as clearFacets does.
 */
#include "product_facet_selection.h"

#include "data/models/local/catalog/product_filters_local_model.h"

namespace ProductFacetSelection {

const QList<Facet> &all()
{
    // A facet left out of this list would be skipped by hasActiveFacets, summary and clearFacets.
    static const QList<Facet> facets{Facet::type,        Facet::series, Facet::poe,     Facet::port,
                                     Facet::powerBudget, Facet::speed,  Facet::distance};
    return facets;
}

QBindable<FiltersController::FacetMap> choices(FiltersController &filters, Facet facet)
{
    switch (facet) {
    case Facet::type: return filters.bindableTypeFilter();
    case Facet::series: return filters.bindableSeriesFilter();
    case Facet::poe: return filters.bindablePoeFilter();
    case Facet::port: return filters.bindablePortFilter();
    case Facet::powerBudget: return filters.bindablePowerBudgetFilter();
    case Facet::speed: return filters.bindableSpeedFilter();
    case Facet::distance: break;
    }
    return filters.bindableDistanceFilter();
}

FiltersController::FacetMap choicesOf(const FiltersController &filters, Facet facet)
{
    // The cast is needed because choices takes a non-const controller; here the bindable is only
    // read.
    return choices(const_cast<FiltersController &>(filters), facet).value();
}

QStringList offered(const std::optional<ProductFiltersLocalModel> &stored, int category, Facet facet)
{
    // The category is an index into filtersList: with three entries, 0 to 2 can match, while 3 or
    // -1 gives an empty list.
    if (!stored || category < 0 || category >= stored->filtersList.size())
        return {};
    const std::optional<SingleProductFilterLocalModel> &entry = stored->filtersList.at(category);
    if (!entry)
        return {};
    // The cases cover every Facet value, so the pointer is set before it is dereferenced; a new
    // facet needs a case here.
    const std::optional<QStringList> *list = nullptr;
    switch (facet) {
    case Facet::type: list = &entry->type; break;
    case Facet::series: list = &entry->series; break;
    case Facet::poe: list = &entry->poe; break;
    case Facet::port: list = &entry->port; break;
    case Facet::powerBudget: list = &entry->powerBudget; break;
    case Facet::speed: list = &entry->speed; break;
    case Facet::distance: list = &entry->distance; break;
    }
    return list->value_or(QStringList());
}

bool anyChoice(const FiltersController::FacetMap &map)
{
    // Keys alone prove nothing, since toggled and emptied leave entries with empty lists behind.
    for (const QStringList &values : map)
        if (!values.isEmpty())
            return true;
    return false;
}

bool hasActiveFacets(const FiltersController &filters)
{
    for (Facet facet : all())
        if (anyChoice(choicesOf(filters, facet)))
            return true;
    return false;
}

QList<SummaryEntry> summary(const FiltersController &filters)
{
    QList<SummaryEntry> out;
    for (Facet facet : all()) {
        QStringList joined;
        const FiltersController::FacetMap map = choicesOf(filters, facet);
        for (const QStringList &values : map)
            joined += values;
        if (!joined.isEmpty())
            out.append(SummaryEntry{facet, joined});
    }
    return out;
}

void clearFacets(FiltersController &filters)
{
    for (Facet facet : all()) {
        QBindable<FiltersController::FacetMap> map = choices(filters, facet);
        if (anyChoice(map.value()))
            map.setValue(emptied(map.value()));
    }
}

FiltersController::FacetMap toggled(FiltersController::FacetMap map, int category, const QString &value)
{
    // A missing category reads as an empty list, so the value is added. Toggling A on {0: [A]}
    // gives {0: []}, with the key kept.
    QStringList values = map.value(category);
    if (values.contains(value))
        values.removeAll(value);
    else
        values.append(value);
    map.insert(category, values);
    return map;
}

FiltersController::FacetMap allOffered(const FiltersController::FacetMap &map,
                                       const std::optional<ProductFiltersLocalModel> &stored,
                                       const QList<int> &shownCategories, Facet facet)
{
    FiltersController::FacetMap out;
    // With entries for 0 and 2 and categories 2 and 3 shown, 0 ends up empty and 2 gets its offer
    // here; 3 is added by the loop below.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), shownCategories.contains(it.key()) ? offered(stored, it.key(), facet) : QStringList());
    // A shown category the map has no entry for yet still gets its values.
    for (int category : shownCategories)
        if (!out.contains(category))
            out.insert(category, offered(stored, category, facet));
    return out;
}

FiltersController::FacetMap emptied(FiltersController::FacetMap map)
{
    for (auto it = map.begin(); it != map.end(); ++it)
        it->clear();
    return map;
}

} // namespace ProductFacetSelection
