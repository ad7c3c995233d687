#pragma once

#include <QBindable>
#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <functional>

class FiltersGlyphButton;
class QHBoxLayout;
class WidgetGlow;
struct QuoteOrderMatrixFiltersParamsEntity;

// The filter button of the quote and order matrices' search bar. It reads the filter record of
// the matrix that is the current page whenever either matrix publishes a change or the tab
// changes; active (dates chosen, or on the first tab a grouping or account managers), it turns
// red in a pulsing glow and its tooltip lists the filters.
class QuoteOrderFiltersIconButton final : public QWidget {
    Q_OBJECT
public:
    QuoteOrderFiltersIconButton(std::function<void()> onPressed, QBindable<int> tabIndex, QWidget *parent = nullptr);

    [[nodiscard]] bool isActive() const;
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] QWidget *button() const;
    // Reads the record again (the refresh flags and the tab do it on their own).
    void refresh();

private:
    [[nodiscard]] const QuoteOrderMatrixFiltersParamsEntity *currentRecord() const;

    std::function<void()> m_onPressed;
    QBindable<int> m_tabIndex;
    QHBoxLayout *m_box = nullptr;
    FiltersGlyphButton *m_button = nullptr;
    QPointer<WidgetGlow> m_glow;
    QPropertyNotifier m_tabNotifier;
    QPropertyNotifier m_quoteNotifier;
    QPropertyNotifier m_orderNotifier;
};
