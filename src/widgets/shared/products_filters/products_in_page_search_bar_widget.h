#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ProductsSearchFieldWidget;

// What a product-list page gives its search bar.
struct ProductsInPageSearchBarOptions {
    QString pageLabel;                  // "Search " + the label is the field's hint
    QPointer<QWidget> parentFocusScope; // takes the focus whenever the field lets it go
    bool showFilters = false;           // the filter button and its panel
    bool allowPinning = false;
    std::function<void()> onResetFilters; // the page's own part of the panel's Reset
    std::function<void(std::function<void()> hide)> registerHideFilters;
    QList<VDSearchSuggestion> suggestions; // one per product: its part code and the product
    std::function<void(const QVariant &value)> onSelected;
    // The suggestions' values are partner products (the partner's own price list).
    bool partnerProducts = false;
    // The catalog page opens the product's node when the category follows the typed text.
    std::function<void(const ProductLocalModelV2 &product)> onCategorySwitched;
};

// The search bar of the product-list pages: the search field of the page's search text and,
// where the page wants filters, the product filter button whose panel slides in over the window
// below the notifications. The page's hide function closes the panel after its closing run.
class ProductsInPageSearchBarWidget final : public QWidget {
    Q_OBJECT
public:
    ProductsInPageSearchBarWidget(ProductsInPageSearchBarOptions options, QWidget *parent = nullptr);

    [[nodiscard]] VDInPageSearchBarWidget *bar() const { return m_bar; }
    [[nodiscard]] ProductsSearchFieldWidget *field() const { return m_field; }
    // The filter button, when the page shows filters.
    [[nodiscard]] QWidget *filtersButton() const;
    [[nodiscard]] QWidget *filtersPanel() const;
    void setFocusSignal(QBindable<bool> focusSignal);
    void setSuggestions(const QList<VDSearchSuggestion> &suggestions);

private:
    ProductsSearchFieldWidget *m_field = nullptr;
    VDInPageSearchBarWidget *m_bar = nullptr;
    bool m_showFilters = false;
};
