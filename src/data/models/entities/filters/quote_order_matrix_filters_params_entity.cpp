/*
 * Gives the groupings their names and list, and makes changed copies of the filter record. A copy
 * takes over the pointer to the date selection, so old and new records see the same dates, and
 * isFilteringDates asks that shared object.
 */
#include "quote_order_matrix_filters_params_entity.h"

#include "quote_order_matrix_date_selection.h"

namespace QuoteOrderViewPicker {

QString name(QuoteOrderViewPickerEnum value)
{
    switch (value) {
    case QuoteOrderViewPickerEnum::default_: return QStringLiteral("default_");
    case QuoteOrderViewPickerEnum::dates: return QStringLiteral("dates");
    case QuoteOrderViewPickerEnum::weeks: return QStringLiteral("weeks");
    // Leaves the switch for the shared return below, which also gives every path of the function a
    // result.
    case QuoteOrderViewPickerEnum::months: break;
    }
    return QStringLiteral("months");
}

const QList<QuoteOrderViewPickerEnum> &values()
{
    static const QList<QuoteOrderViewPickerEnum> all{QuoteOrderViewPickerEnum::default_,
                                                     QuoteOrderViewPickerEnum::dates, QuoteOrderViewPickerEnum::weeks,
                                                     QuoteOrderViewPickerEnum::months};
    return all;
}

} // namespace QuoteOrderViewPicker

QuoteOrderMatrixFiltersParamsEntity
QuoteOrderMatrixFiltersParamsEntity::copyWith(std::optional<QuoteOrderViewPickerEnum> newViewPicker,
                                              std::optional<QuoteOrderMatrixSelectionMode> newSelectionMode,
                                              std::optional<QStringList> newSelectedAms) const
{
    QuoteOrderMatrixFiltersParamsEntity copy = *this;
    // An absent argument keeps the field. A list that is given but empty is still a value, so it
    // clears the chosen managers.
    if (newViewPicker)
        copy.viewPicker = *newViewPicker;
    if (newSelectionMode)
        copy.selectionMode = *newSelectionMode;
    if (newSelectedAms)
        copy.selectedAms = *newSelectedAms;
    return copy;
}

bool QuoteOrderMatrixFiltersParamsEntity::isFiltering() const
{
    return viewPicker != QuoteOrderViewPickerEnum::default_ || !selectedAms.isEmpty();
}

bool QuoteOrderMatrixFiltersParamsEntity::isFilteringDates() const
{
    // A record without a date selection object counts as having no dates.
    return datePickerController && datePickerController->hasSelection();
}
