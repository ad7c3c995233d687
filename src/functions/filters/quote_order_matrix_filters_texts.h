#pragma once

#include "data/models/entities/filters/quote_order_matrix_filters_params_entity.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The texts that summarise a matrix's filters: the grouping's label, the date summary and the
// filter button's lines.
namespace QuoteOrderMatrixFiltersTexts {

// "Default", "By Dates", "By Weeks", "By Months" for the grouping's name; "" for any other name.
[[nodiscard]] QString sortingOption(const QString &name);
// "• Date –– 05-Mar-2026", the dates two on the first line and three on each next, the range, or
// the numbered ranges; "" without a selection or with one that gives no entry.
[[nodiscard]] QString dateSummary(const QuoteOrderMatrixFiltersParamsEntity &record);
// The button is active: dates are chosen, or on the first tab the grouping or account managers.
[[nodiscard]] bool isButtonActive(const QuoteOrderMatrixFiltersParamsEntity &record, int tabIndex);
// The button's summary lines in order: grouping and account managers (first tab only), dates.
// `accountManagers` are (id, name) pairs; an id no longer known shows as itself.
[[nodiscard]] QStringList summaryLines(const QuoteOrderMatrixFiltersParamsEntity &record, int tabIndex,
                                       const QList<QPair<QString, QString>> &accountManagers);
// The button's tooltip: the lines joined while active, else "Filters".
[[nodiscard]] QString tooltip(const QuoteOrderMatrixFiltersParamsEntity *record, int tabIndex,
                              const QList<QPair<QString, QString>> &accountManagers);

} // namespace QuoteOrderMatrixFiltersTexts
