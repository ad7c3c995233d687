#pragma once

#include "functions/filters/product_suggestion_assembly.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"

#include <QPointer>
#include <QWidget>

class FiltersController;
class HoverTooltip;
class ProductsBulkSearchWidget;
class ProductsPinnedBadge;
class VDTertiaryTextButton;

// The search field of the product-list pages, on the kit's search bar: pinned products come first
// in its suggestions, then the page's products (narrowed by the facets and in catalog priority
// when the page applies filters). Where the page allows pinning, the highlighted row offers a pin,
// a pinned row an unpin, the field shows the pinned count as a badge whose card lists the pins by
// category, and a button opens the bulk search.
class ProductsSearchFieldWidget final : public QWidget {
    Q_OBJECT
public:
    // `kit` carries the page's label, focus scope, filters panel and selection.
    ProductsSearchFieldWidget(VDInPageSearchBarOptions kit, bool allowPinning, bool applyFilters,
                              QWidget *parent = nullptr);
    ~ProductsSearchFieldWidget() override;

    [[nodiscard]] VDInPageSearchBarWidget *bar() const { return m_bar; }
    [[nodiscard]] QWidget *badge() const;
    [[nodiscard]] QWidget *bulkSearchButton() const;
    [[nodiscard]] ProductsBulkSearchWidget *bulkSearch() const;
    // The pin area of the row with that part code in the open list; none when absent or empty.
    [[nodiscard]] VDTertiaryTextButton *pinButton(const QString &partcode) const;
    // The pinned-products card, made for the current pins (the badge's hover shows the same).
    [[nodiscard]] QWidget *createPinnedCard(QWidget *parent);

    void setSuggestions(const QList<VDSearchSuggestion> &suggestions);
    void showBulkSearch();
    void hideBulkSearch();

private:
    [[nodiscard]] QList<VDSearchSuggestion> suggestionsFor(const QString &query);
    [[nodiscard]] QWidget *pinArea(const VDSearchSuggestion &suggestion, QWidget *row);
    void onRowHighlighted(std::optional<int> index);
    void togglePin(const QVariant &value, bool pinned);
    void refreshPins();
    void refreshFacets();

    // The page's filter state, looked up each time: sign-out replaces it while the page lives on.
    [[nodiscard]] FiltersController &filters() const;
    QString m_page;
    bool m_allowPinning = false;
    bool m_applyFilters = false;
    VDInPageSearchBarWidget *m_bar = nullptr;
    ProductsPinnedBadge *m_badge = nullptr;
    VDTertiaryTextButton *m_bulkButton = nullptr;
    QPointer<ProductsBulkSearchWidget> m_bulk;
    ProductSuggestionAssembly m_assembly;
    QList<VDSearchSuggestion> m_shown;
    QList<QPointer<VDTertiaryTextButton>> m_pinButtons;
    std::optional<int> m_highlighted;
};
