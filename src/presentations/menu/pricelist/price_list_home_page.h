#pragma once

#include "price_list_passes.h"

#include "widgets/shared/price_list_home/price_list_home_frame.h"

#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <QWidget>

#include <functional>

class CatalogBody;
class PriceListCategoryTabs;
class ProductsListViewPPWidget;
class VDNavigatorKey;

// The Price List section's home: the catalog one category tab at a time in the price table,
// narrowed by the page's search, facets, ex-works place, availability and pins, in download
// or edit mode. Each pass runs later on copies with the loader shown meanwhile; the rows of each
// filter pass are published to PriceListController for the "Filtered" scopes. The Download
// Price home is the same page with its own title, buttons and published lists, never editing.
class PriceListHomePage : public PriceListHomeFrame {
    Q_OBJECT
public:
    // What differs between the sections built on this page.
    struct Section {
        QString title;
        VDNavigatorKey *navigator = nullptr;
        QString highlightRoute;
        // Whether the page offers the edit mode (with the edit rights).
        bool editable = false;
        // Receives each filter pass's published list of a tab.
        std::function<void(int tab, QList<ProductLocalModelV2> products)> publishFiltered;
        // The buttons at the end of the title bar.
        std::function<QWidget *(QBindable<int> tabIndex, QWidget *parent)> actions;
        // The section's own part of the filter panel's Reset.
        std::function<void()> onResetFilters;
    };
    // The Price List's own.
    [[nodiscard]] static Section priceListSection();
    // A section whose page is `Page` (its navigator and highlight route) and whose published
    // lists and Reset go to `Controller`; the caller adds its buttons.
    template<class Page, class Controller>
    [[nodiscard]] static Section sectionOf(QString title, bool editable)
    {
        Section section;
        section.title = std::move(title);
        section.navigator = &Page::navigatorKey();
        section.highlightRoute = QString::fromLatin1(Page::highlightRoute);
        section.editable = editable;
        section.publishFiltered = [](int tab, QList<ProductLocalModelV2> products) {
            Controller::instance().setFilteredCategoryProducts(tab, std::move(products));
        };
        section.onResetFilters = [] { Controller::instance().reset(); };
        return section;
    }

    // The pauses around the passes (the loader shows at least their sum); tests shorten them.
    struct Pauses {
        int afterTabPass = 100;
        int afterFilterPass = 150;
        int syncRefresh = 3000;
    };
    static Pauses &pauses();

    explicit PriceListHomePage(QWidget *parent = nullptr);
    explicit PriceListHomePage(Section section, QWidget *parent = nullptr);
    ~PriceListHomePage() override;

    void toggleEditMode() override;

    // --- For tests ----------------------------------------------------------------------------
    [[nodiscard]] int tabIndex() const { return m_tabIndex.value(); }
    [[nodiscard]] QWidget *bodyContent() const;
    [[nodiscard]] ProductsListViewPPWidget *table() const;
    [[nodiscard]] PriceListCategoryTabs *tabs() const { return m_tabs; }
    [[nodiscard]] QWidget *pinnedToQuoteButton() const { return m_pinnedToQuote; }

protected:
    void reload() override;

private:
    void buildToolBar(QVBoxLayout *column);
    [[nodiscard]] QWidget *addPinnedToQuoteButton(QWidget *parent);
    void watchState();
    void watchFilters();
    void rebuild();
    void runTabPass();
    void runFilterPass();
    void showLoader();
    void showResult(const PriceListPasses::FilterResult &result);
    void setTab(int index);
    void updateSuggestions();
    [[nodiscard]] PriceListPasses::FilterInputs filterInputs() const;
    [[nodiscard]] QString filterKey() const;

    Section m_section;
    QProperty<int> m_tabIndex{0};
    QTimer m_syncRefresh;
    QList<ProductLocalModelV2> m_catalog;
    std::optional<PriceListPasses::TabPass> m_tabPass;
    quint64 m_generation = 0;
    QString m_lastFilterKey;
    CatalogBody *m_body;
    PriceListCategoryTabs *m_tabs = nullptr;
    QWidget *m_pinnedToQuote = nullptr;
};
