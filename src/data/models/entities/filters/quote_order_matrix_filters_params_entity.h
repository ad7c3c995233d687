#pragma once

#include <QStringList>

#include <memory>
#include <optional>

class QuoteOrderMatrixDateSelection;

// How the matrix lists are grouped by date.
enum class QuoteOrderViewPickerEnum { default_, dates, weeks, months };

// How the date selection was made (the plain range is never chosen by the filters).
enum class QuoteOrderMatrixSelectionMode { single, multiple, extendableRange, multiRange, range };

namespace QuoteOrderViewPicker {
// "default_", "dates", "weeks", "months".
[[nodiscard]] QString name(QuoteOrderViewPickerEnum value);
[[nodiscard]] const QList<QuoteOrderViewPickerEnum> &values();
} // namespace QuoteOrderViewPicker

// The filters of the quote and order matrices: the grouping, how dates were chosen, the chosen
// account managers and the shared date selection. A value: every change makes a new record,
// which keeps the same date selection; the selection itself changes in place.
struct QuoteOrderMatrixFiltersParamsEntity final {
    QuoteOrderViewPickerEnum viewPicker = QuoteOrderViewPickerEnum::default_;
    QuoteOrderMatrixSelectionMode selectionMode = QuoteOrderMatrixSelectionMode::single;
    // Ids of the account managers, in the order they were chosen.
    QStringList selectedAms;
    std::shared_ptr<QuoteOrderMatrixDateSelection> datePickerController;

    [[nodiscard]] QuoteOrderMatrixFiltersParamsEntity
    copyWith(std::optional<QuoteOrderViewPickerEnum> viewPicker = std::nullopt,
             std::optional<QuoteOrderMatrixSelectionMode> selectionMode = std::nullopt,
             std::optional<QStringList> selectedAms = std::nullopt) const;
    // Grouped otherwise than by default, or narrowed to account managers (dates do not count).
    [[nodiscard]] bool isFiltering() const;
    // A date selection is held, an empty list included.
    [[nodiscard]] bool isFilteringDates() const;

    // The same fields, the same shared selection.
    bool operator==(const QuoteOrderMatrixFiltersParamsEntity &) const = default;
};
