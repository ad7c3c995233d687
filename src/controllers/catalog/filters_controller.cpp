/*
 * Keeps a listing page's filter choices in Qt properties and decides from them whether a product
 * is shown. Facet choices are maps from category index to the chosen texts: a product test reads
 * the current category's entry, while the test for a clear state looks at every category. Testing
 * starts from a snapshot of the choices, used directly or first made into a prepared form for many
 * products; both ways end in the same facet rule. Resetting replaces whole maps with empty lists
 * per category, and a watcher on the clear state can run a callback when nothing is chosen any
 * more.
 */
#include "filters_controller.h"

#include "core/reactive.h"
#include "filters_manager_controller.h"
#include "functions/filters/product_search_texts.h"
#include "functions/string_advanced_contains.h"

namespace {

// The selection stored under the category; a missing entry is an empty selection.
QStringList selectionAt(const FiltersController::FacetMap &map, int category)
{
    return map.value(category);
}

// A product without a value for the facet never passes a selection made for it.
bool selectionHas(const QStringList &selection, const std::optional<QString> &value)
{
    return value.has_value() && selection.contains(*value);
}

bool anyChoice(const FiltersController::FacetMap &map)
{
    for (const QStringList &list : map) {
        if (!list.isEmpty())
            return true;
    }
    return false;
}

// Whether a product's facets (none for a product without a filter record, which has none of the
// values) pass the current category's selections: a series choice replaces the type result, as
// the panels promise; every other chosen facet must pass as well.
bool facetsPass(const ProductFilterLocalModel *facets, const QStringList &type, const QStringList &series,
                const QStringList &poe, const QStringList &port, const QStringList &powerBudget,
                const QStringList &distance)
{
    using Facet = std::optional<QString> ProductFilterLocalModel::*;
    // A null `facets` fails here before the member pointer is applied, so a product without a
    // filter record passes only when none of these facets has a selection.
    const auto has = [facets](const QStringList &selection, Facet field) {
        return facets && selectionHas(selection, facets->*field);
    };
    bool result = true;
    if (!type.isEmpty())
        result = has(type, &ProductFilterLocalModel::type);
    // This assigns rather than combines, so it has to come after the type test and before the
    // others. With type "A" and series "S" chosen, a product of type "B" and series "S" turns from
    // false to true here; a port choice it misses then makes it false again.
    if (!series.isEmpty())
        result = has(series, &ProductFilterLocalModel::series);
    const std::pair<const QStringList *, Facet> others[] = {{&poe, &ProductFilterLocalModel::poe},
                                                            {&port, &ProductFilterLocalModel::port},
                                                            {&powerBudget, &ProductFilterLocalModel::powerBudget},
                                                            {&distance, &ProductFilterLocalModel::distance}};
    for (const auto &[selection, field] : others)
        if (!selection->isEmpty())
            result = result && has(*selection, field);
    return result;
}

} // namespace

FiltersController::FiltersController()
{
    resetChoices();
}

void FiltersController::resetChoices()
{
    const FacetMap empty = emptyFacetMap();
    PinnedMap pins;
    // The pins take their keys from the empty facet map, so both kinds of map cover the same
    // categories.
    for (auto it = empty.cbegin(); it != empty.cend(); ++it)
        pins.insert(it.key(), {});
    for (FacetMember facet : facetMaps())
        this->*facet = empty;
    m_pinnedProducts = pins;
    m_pinnedPartnerProducts = QList<PartnerProductLocalModel>();
}

FiltersController::~FiltersController() = default;

// Both resetChoices() and isClear() go through this list: a facet missing from it would keep its
// choices on a reset and would not count as a choice.
QList<FiltersController::FacetMember> FiltersController::facetMaps()
{
    return {&FiltersController::m_seriesFilter,      &FiltersController::m_typeFilter,
            &FiltersController::m_poeFilter,         &FiltersController::m_portFilter,
            &FiltersController::m_powerBudgetFilter, &FiltersController::m_speedFilter,
            &FiltersController::m_distanceFilter};
}

FiltersController &FiltersController::instance(const QString &tag)
{
    // Looked up first, so that the tag is noted only when no controller exists for it yet.
    if (auto *existing = ControllerRegistry::find<FiltersController>(tag))
        return *existing;
    FiltersManagerController::instance().addTag(tag);
    return ControllerRegistry::instance<FiltersController>(tag);
}

FiltersController::FacetMap FiltersController::emptyFacetMap()
{
    // With three categories the map is {0: [], 1: [], 2: []}; with none it has no keys, and
    // selectionAt() still gives an empty selection.
    FacetMap map;
    const int count = FiltersManagerController::instance().categoryCount();
    for (int i = 0; i < count; ++i)
        map.insert(i, QStringList());
    return map;
}

void FiltersController::clearFilters(bool clearSearch)
{
    // Written one after the other, not in a property update group: the pages on screen re-read
    // these choices in their bindings while the group's notifications run, and Qt 6.4 corrupts a
    // grouped property's observers then (a crash on the next write of a facet).
    m_categoryIndex = 0;
    // When the search text is kept, isClear() stays false after the reset for as long as there is
    // one.
    if (clearSearch)
        m_searchText = std::nullopt;
    m_crmFilters = CRMFiltersEntity();
    resetCrmSort();
    resetChoices();
}

void FiltersController::resetCrmSort()
{
    m_crmSort = std::nullopt;
    crmSorts.clear();
}

void FiltersController::updateCrmSort(const QString &column)
{
    // Each column remembers its own direction, even while another one is sorted. Clicking A, B, A
    // gives A ascending, B ascending, A descending, because A's entry outlives the click on B;
    // resetCrmSort() forgets them all.
    const auto it = crmSorts.constFind(column);
    const CrmSortDirection direction = it == crmSorts.cend() || *it == CrmSortDirection::descending
                                           ? CrmSortDirection::ascending
                                           : CrmSortDirection::descending;
    crmSorts.insert(column, direction);
    CrmSortEntry entry;
    entry.col = column;
    entry.sort = direction;
    m_crmSort = entry;
}

bool FiltersController::isClear() const
{
    // Leaving early is enough for a binding too: the state cannot become clear until the property
    // that failed here changes, and that change evaluates the binding again. CRM filters, the CRM
    // sort and partner pins do not count as choices.
    if (m_categoryIndex.value() != 0 || m_searchText.value().has_value())
        return false;
    for (FacetMember facet : facetMaps()) {
        if (anyChoice((this->*facet).value()))
            return false;
    }
    for (const auto &pins : m_pinnedProducts.value()) {
        if (!pins.isEmpty())
            return false;
    }
    return true;
}

void FiltersController::createGalleryListener(std::function<void()> goBack)
{
    if (galleryListenerCreated)
        return;
    galleryListenerCreated = true;
    // The watcher reads every property isClear() reads, so each of them is a dependency.
    m_galleryWorker = Reactive::watch<bool>(
        this, [this] { return isClear(); },
        [goBack = std::move(goBack)](const bool &clear) {
            if (clear && goBack)
                goBack();
        },
        false);
}

void FiltersController::disposeGalleryListener()
{
    delete m_galleryWorker;
    // Deleting a null pointer does nothing, so a repeated call is harmless.
    m_galleryWorker = nullptr;
}

bool FiltersController::matchesProduct(const ProductLocalModelV2 &product) const
{
    return productChoices().matches(product);
}

FiltersController::ProductChoices FiltersController::productChoices() const
{
    ProductChoices choices{facetChoices(), m_searchText.value(), m_categoryIndex.value()};
    // Emptied so that snapshots differing only in their speed choices do not differ in that field.
    choices.speed.clear();
    return choices;
}

CatalogFacetChoices FiltersController::facetChoices() const
{
    return {m_typeFilter.value(),        m_seriesFilter.value(), m_poeFilter.value(),     m_portFilter.value(),
            m_powerBudgetFilter.value(), m_speedFilter.value(),  m_distanceFilter.value()};
}

bool FiltersController::ProductChoices::matches(const ProductLocalModelV2 &product) const
{
    const std::optional<QString> &query = searchText;
    // A product sent without a description is stored with the text "null": it has none to match.
    const std::optional<QString> &description = product.onelineDescription;
    // The comparison is case-sensitive after trimming: " null " counts as no description, "Null"
    // is searched as text.
    const bool hasDescription = description.has_value() && description->trimmed() != QLatin1String("null");
    const bool searchMatch = !query.has_value() || StringAdvancedContains::containsQuery(product.partcode, *query)
                             || (hasDescription && StringAdvancedContains::containsQuery(*description, *query));
    if (!searchMatch)
        return false;

    const int category = categoryIndex;
    // Speed choices do not restrict the list: the panels offer them, the list shows every speed.
    return facetsPass(product.filter ? &*product.filter : nullptr, selectionAt(type, category),
                      selectionAt(series, category), selectionAt(poe, category), selectionAt(port, category),
                      selectionAt(powerBudget, category), selectionAt(distance, category));
}

// Copies the selections of the category current in the snapshot, so later changes to the page's
// choices do not reach this object; a new one must be prepared for them.
FiltersController::ProductChoices::Prepared::Prepared(const ProductChoices &choices)
    : m_type(selectionAt(choices.type, choices.categoryIndex)),
      m_series(selectionAt(choices.series, choices.categoryIndex)),
      m_poe(selectionAt(choices.poe, choices.categoryIndex)), m_port(selectionAt(choices.port, choices.categoryIndex)),
      m_powerBudget(selectionAt(choices.powerBudget, choices.categoryIndex)),
      m_distance(selectionAt(choices.distance, choices.categoryIndex))
{
    if (choices.searchText)
        m_foldedQuery = ProductSearchTexts::foldedQuery(*choices.searchText);
}

bool FiltersController::ProductChoices::Prepared::matches(const ProductLocalModelV2 &product,
                                                          const ProductSearchTexts &texts) const
{
    // No folded query means no search text was set, and only the facets decide. `texts` must
    // belong to the same product, since the search looks at `texts` and the facets at `product`.
    if (m_foldedQuery && !texts.matches(*m_foldedQuery))
        return false;
    return facetsPass(product.filter ? &*product.filter : nullptr, m_type, m_series, m_poe, m_port, m_powerBudget,
                      m_distance);
}
