#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"
#include "functions/filters/product_suggestion_assembly.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class FiltersController;
class HoverTooltip;
class ProductsBulkSearchWidget;
class ProductsPinnedBadge;
class QTimer;
class VDTertiaryTextButton;

// How a page uses its product search field.
struct ProductsSearchFieldOptions {
    // Pin and unpin in the suggestions, the pinned badge and (for catalog products) the bulk search.
    bool allowPinning = false;
    // The suggestions follow the page's facets and the catalog priority.
    bool applyFilters = false;
    // The suggestions are the partner's own products: pins go to the page's partner pins, a
    // choice only sets the search text, and there is no bulk search.
    bool partnerProducts = false;
    // The catalog page's part of the automatic category switch: opens the product's catalog node.
    std::function<void(const ProductLocalModelV2 &product)> onCategorySwitched;
};

// The search field of the product-list pages, on the kit's search bar: pinned products come first
// in its suggestions, then the page's products (narrowed by the facets and in catalog priority
// when the page applies filters). Where the page allows pinning, the highlighted row offers a pin,
// a pinned row an unpin, the field shows the pinned count as a badge whose card lists the pins by
// category, and a button opens the bulk search. While text is typed, the page's category follows
// the first suggestion 400 ms after the suggestions last changed.
class ProductsSearchFieldWidget final : public QWidget {
    Q_OBJECT
public:
    // `kit` carries the page's label, focus scope, filters panel and selection.
    static constexpr int categorySwitchMs = 400;

    ProductsSearchFieldWidget(VDInPageSearchBarOptions kit, ProductsSearchFieldOptions options,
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
    [[nodiscard]] bool isCategorySwitchPending() const;
    void showBulkSearch();
    void hideBulkSearch();

private:
    [[nodiscard]] VDSearchSuggestionHits suggestionsFor(const QString &query);
    [[nodiscard]] QWidget *pinArea(const VDSearchSuggestion &suggestion, QWidget *row);
    void onRowHighlighted(std::optional<int> index);
    void togglePin(const QVariant &value, bool pinned);
    void refreshPins();
    void refreshFacets();
    void scheduleCategorySwitch(const ProductLocalModelV2 &product);
    void switchCategory();
    void refocusWithPageText();
    [[nodiscard]] bool isPartnerPinned(const QString &partcode) const;

    // The page's filter state, looked up each time: sign-out replaces it while the page lives on.
    [[nodiscard]] FiltersController &filters() const;
    QString m_page;
    bool m_allowPinning = false;
    bool m_applyFilters = false;
    bool m_partnerProducts = false;
    std::function<void(const ProductLocalModelV2 &)> m_onCategorySwitched;
    QList<PartnerProductLocalModel> m_partnerCandidates;
    // The page's values of the catalog candidates, in the assembly's candidate order: a row
    // shares its value instead of copying the product.
    QList<QVariant> m_candidateValues;
    QTimer *m_categorySwitch = nullptr;
    std::optional<ProductLocalModelV2> m_switchProduct;
    VDInPageSearchBarWidget *m_bar = nullptr;
    ProductsPinnedBadge *m_badge = nullptr;
    VDTertiaryTextButton *m_bulkButton = nullptr;
    QPointer<ProductsBulkSearchWidget> m_bulk;
    ProductSuggestionAssembly m_assembly;
    QList<QPointer<VDTertiaryTextButton>> m_pinButtons;
    std::optional<int> m_highlighted;
};
