#pragma once

#include <QBindable>
#include <QPointer>
#include <QWidget>

#include <functional>

class QuoteOrderFiltersIconButton;
class QuoteOrderMatrixFiltersHolder;
class VDInPageSearchBarWidget;

// What a matrix page gives its search bar.
struct QuoteOrderInPageSearchBarOptions {
    QString pageLabel;                  // "Search " + the label is the field's hint
    QString pageName;                   // the page's filter state tag ("quoteMatrix")
    QPointer<QWidget> parentFocusScope; // takes the focus whenever the field lets it go
    QBindable<int> tabIndex;            // the page's selected tab
    std::function<void()> onResetFilters;
    std::function<void(std::function<void()> hide)> registerHideFilters;
};

// The search bar of the quote and order matrix pages: a 270 wide field that writes the page's
// search text 300 ms after the last change, with the matrix filter button at its end; the button
// slides in the matrix filter panel of the given matrix below the notifications.
class QuoteOrderInPageSearchBarWidget final : public QWidget {
    Q_OBJECT
public:
    QuoteOrderInPageSearchBarWidget(QuoteOrderMatrixFiltersHolder &matrix, QuoteOrderInPageSearchBarOptions options,
                                    QWidget *parent = nullptr);

    [[nodiscard]] VDInPageSearchBarWidget *bar() const { return m_bar; }
    [[nodiscard]] QuoteOrderFiltersIconButton *filtersButton() const;
    [[nodiscard]] QWidget *filtersPanel() const;
    void setFocusSignal(QBindable<bool> focusSignal);

private:
    VDInPageSearchBarWidget *m_bar = nullptr;
};
