#pragma once

#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QDate>
#include <QList>

// The date picker's shortcuts and what the matrix filter panel does with a picked selection.
namespace QuoteOrderMatrixDateShortcuts {

enum class Shortcut { yesterday, thisWeek, lastWeek, thisMonth, lastMonth, thisYear, lastYear };

// In the menu's order.
[[nodiscard]] const QList<Shortcut> &all();
[[nodiscard]] QString label(Shortcut shortcut);
// The shortcut's selection seen from `today`, in whole days: a date for Yesterday, else a range.
// The weeks start on Sunday: This week is the one holding today, Last week the one before.
[[nodiscard]] QuoteOrderMatrixDateSelection::Values value(Shortcut shortcut, const QDate &today);

// Hands the picker's working selection to the record's shared one: ranges still open are closed
// at `today` there. True when the shared selection changed (compared by value).
bool handOver(QuoteOrderMatrixSelectionMode mode, const QuoteOrderMatrixDateSelection::Values &working,
              QuoteOrderMatrixDateSelection &shared, const QDate &today);

} // namespace QuoteOrderMatrixDateShortcuts
