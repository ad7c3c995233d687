#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/filters/catalog_tab_products.h"

#include <QList>
#include <QProperty>
#include <QWidget>

#include <chrono>
#include <functional>

class AppTabBarWidget;
class CatalogBody;
class FiltersController;
class ProductsInPageSearchBarWidget;
class QHBoxLayout;
class QVBoxLayout;
class VDNavigatorKey;
class VDTabController;

// The home page of the documents and favourites sections: the section's products one category
// tab at a time, narrowed by the page's facets and search text, as grid tiles or list rows. The
// documents page lists every catalog product with a document and refreshes on Ctrl+R; the
// favourites page lists the favourites and follows every change of them. Each rebuild shows the
// placeholders while the tab is prepared and filtered, at least the two pauses long.
class CatalogTabsHomePage : public QWidget {
    Q_OBJECT
public:
    enum class Kind { documents, favorites };
    enum class Shows { loading, empty, noMatch, products };

    CatalogTabsHomePage(Kind kind, VDNavigatorKey *navigator, QString productRoute, QWidget *parent = nullptr);
    ~CatalogTabsHomePage() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QString emptyMessage() const { return m_emptyMessage; }
    [[nodiscard]] const QList<ProductLocalModelV2> &sectionProducts() const { return m_products; }
    [[nodiscard]] const QList<ProductLocalModelV2> &shownProducts() const { return m_shown; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] AppTabBarWidget *tabBar() const { return m_tabBar; }
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] ProductsInPageSearchBarWidget *searchBar() const { return m_searchBar; }
    [[nodiscard]] bool focusSignal() const { return m_focusSignal.value(); }
    [[nodiscard]] int columns() const { return m_columns; }
    // True while a preparation or filtering is on its way to the screen.
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // Takes the section's products anew (documents) and rebuilds: Ctrl+R and the refresh rule.
    void refresh();
    void handleEscapeIntent();
    void handleOpenInPageSearchIntent();

    // The pause after the preparation and after the filtering (tests shorten them).
    [[nodiscard]] static std::chrono::milliseconds &preparePause();
    [[nodiscard]] static std::chrono::milliseconds &filterPause();
    // Whole columns of 560 in that window width, at least one.
    [[nodiscard]] static int columnsFor(int windowWidth);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The construction's parts: the title bar (title, Refresh, search, grid switch), the page's
    // shortcuts, and what the page follows (catalog, favourites, tree, category, view, choices).
    [[nodiscard]] QWidget *buildTitleBar();
    void addShortcuts();
    void watchCatalog();

    void takeProducts();
    void rebuildTabs();
    void setTab(int index);
    void rebuildView();
    void rebuildList();
    void runFilter(int generation);
    void showResult(int generation, const QList<ProductLocalModelV2> &shown);
    void showLoaders();
    void showEmpty(Shows shows, const QString &message);
    void openProduct(const ProductLocalModelV2 &product);
    [[nodiscard]] CatalogTabProducts::Choices choices() const;

    Kind m_kind;
    VDNavigatorKey *m_navigator;
    QString m_productRoute;
    FiltersController *m_filters;
    QList<ProductLocalModelV2> m_products;
    CatalogTabProducts::Tab m_tab;
    QList<ProductLocalModelV2> m_shown;
    QProperty<bool> m_focusSignal{false};
    std::function<void()> m_closeSearch;
    ProductsInPageSearchBarWidget *m_searchBar = nullptr;
    QVBoxLayout *m_column = nullptr;
    AppTabBarWidget *m_tabBar = nullptr;
    VDTabController *m_tabController = nullptr;
    QStringList m_tabTitles;
    CatalogBody *m_body;
    int m_tabIndex = 0;
    int m_columns = 0;
    int m_generation = 0;
    bool m_busy = false;
    Shows m_shows = Shows::loading;
    QString m_emptyMessage;
};
