/*
 * Changes the shared filter record and tells the pages to rebuild by inverting the refresh flag.
 * Results are emptied before the flag is inverted, since a page reacting to it loads only what it
 * finds empty.
 */
#include "quote_order_matrix_filters_holder.h"

#include "controllers/settings/settings_controller.h"
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"

#include <algorithm>

void QuoteOrderMatrixFiltersHolder::ensureDateSelection()
{
    if (!m_filters.datePickerController)
        m_filters.datePickerController = std::make_shared<QuoteOrderMatrixDateSelection>();
}

void QuoteOrderMatrixFiltersHolder::publish()
{
    dropDateDependentLists();
    m_refresh = !m_refresh.value();
}

void QuoteOrderMatrixFiltersHolder::setDateDependentListReady(const QString &tab)
{
    // Tabs that do not depend on dates are ignored, and a tab is listed once however often it is
    // marked.
    if (dateDependentTabs().contains(tab) && !m_validLists.contains(tab))
        m_validLists.append(tab);
}

void QuoteOrderMatrixFiltersHolder::resetFilters()
{
    // Read before the record is replaced below, which would lose the answer.
    const bool narrowed = m_filters.isFiltering();
    m_selectedSubTab.reset();
    const std::shared_ptr<QuoteOrderMatrixDateSelection> selection = m_filters.datePickerController;
    // The same selection object is cleared and carried over, so whoever listens to it stays
    // connected.
    if (selection)
        selection->clear();
    QuoteOrderMatrixFiltersParamsEntity fresh;
    fresh.datePickerController = selection;
    m_filters = fresh;
    if (!narrowed)
        invertRefresh();
}

void QuoteOrderMatrixFiltersHolder::logout()
{
    m_selectedSubTab.reset();
    if (m_filters.datePickerController)
        m_filters.datePickerController->disconnect();
    m_filters = QuoteOrderMatrixFiltersParamsEntity();
    publish();
}

void QuoteOrderMatrixFiltersHolder::mergeAccountManagers(const QList<QPair<QString, QString>> &managers)
{
    SettingsController &settings = SettingsController::instance();
    IdNameList held = settings.vtxAndChangeAms();
    for (const auto &manager : managers) {
        // Ids decide: a known id keeps its held name, and an id repeated in the input is added
        // once.
        const bool known = std::any_of(held.cbegin(), held.cend(),
                                       [&manager](const auto &entry) { return entry.first == manager.first; });
        if (!known)
            held.append(manager);
    }
    std::stable_sort(held.begin(), held.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    settings.setVtxAndChangeAms(std::move(held));
}
