#pragma once

#include "widgets/base/buttons/filters_glow_button.h"

#include <QBindable>
#include <QPropertyNotifier>

struct QuoteOrderMatrixFiltersParamsEntity;

// The filter button of the quote and order matrices' search bar. It reads the filter record of
// the matrix that is the current page whenever either matrix publishes a change or the tab
// changes; active (dates chosen, or on the first tab a grouping or account managers), it turns
// red in a pulsing glow and its tooltip lists the filters.
class QuoteOrderFiltersIconButton final : public FiltersGlowButton {
    Q_OBJECT
public:
    QuoteOrderFiltersIconButton(std::function<void()> onPressed, QBindable<int> tabIndex, QWidget *parent = nullptr);

    // Reads the record again (the refresh flags and the tab do it on their own).
    void refresh();

private:
    [[nodiscard]] const QuoteOrderMatrixFiltersParamsEntity *currentRecord() const;

    QBindable<int> m_tabIndex;
    QPropertyNotifier m_tabNotifier;
    QPropertyNotifier m_quoteNotifier;
    QPropertyNotifier m_orderNotifier;
};
