#include "quote_order_matrix_filters_holder.h"

#include "data/models/entities/filters/quote_order_matrix_date_selection.h"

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
    if (dateDependentTabs().contains(tab) && !m_validLists.contains(tab))
        m_validLists.append(tab);
}

void QuoteOrderMatrixFiltersHolder::resetFilters()
{
    m_selectedStatus.reset();
    const std::shared_ptr<QuoteOrderMatrixDateSelection> selection = m_filters.datePickerController;
    if (selection)
        selection->clear();
    QuoteOrderMatrixFiltersParamsEntity fresh;
    fresh.datePickerController = selection;
    m_filters = fresh;
}

void QuoteOrderMatrixFiltersHolder::logout()
{
    m_selectedStatus.reset();
    m_filters = QuoteOrderMatrixFiltersParamsEntity();
    publish();
}
