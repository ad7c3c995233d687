#pragma once

#include <QList>
#include <QProperty>
#include <QWidget>

#include <functional>
#include <optional>

class FiltersController;
class ProductsInPageSearchBarWidget;
class QStackedWidget;
class VDSecondaryTabbarWidget;
class VDTabController;

// The gallery's first page: the title with refresh, the product search bar, the favourites
// switch, the channel icons and the downloads indicator; the eight tabs with their counts, the
// selection bar and the selected tab's view. Ctrl+R reloads, Ctrl+K focuses the search field,
// Escape closes the filter panel.
class GalleryHomePage final : public QWidget {
    Q_OBJECT
public:
    explicit GalleryHomePage(QWidget *parent = nullptr);
    ~GalleryHomePage() override;

    // Starts a load of the stored gallery unless one runs, and rebuilds the views.
    void reload();
    void openSearch();
    void escape();

    // The chip of each tab as shown (none for Home).
    [[nodiscard]] const QList<std::optional<int>> &tabCounts() const { return m_counts; }
    [[nodiscard]] QStringList tabLabels() const;
    [[nodiscard]] int shownTab() const;
    [[nodiscard]] QWidget *tabPage(int index) const;
    [[nodiscard]] ProductsInPageSearchBarWidget *searchBar() const { return m_searchBar; }

    // A tab's label: its title and, when it has one, the count in brackets.
    [[nodiscard]] static QString tabLabel(const QString &title, std::optional<int> count);

Q_SIGNALS:
    void countsChanged();

private:
    // The construction's parts: the title bar (title, Refresh, search, the section's icons), the
    // tab pages, the page's shortcuts, and the suggestions and tab counts that follow the data.
    [[nodiscard]] QWidget *buildTitleBar();
    [[nodiscard]] QWidget *buildPages();
    void addShortcuts();
    void watchGallery();

    void rebuildTabBar();
    void showTab(int index);

    FiltersController *m_filters;
    QWidget *m_tabBarHolder = nullptr;
    VDSecondaryTabbarWidget *m_tabBar = nullptr;
    VDTabController *m_tabController = nullptr;
    QStackedWidget *m_pages = nullptr;
    ProductsInPageSearchBarWidget *m_searchBar = nullptr;
    QProperty<bool> m_focusSearchfieldSignal{false};
    std::function<void()> m_closeSearch;
    QList<std::optional<int>> m_counts;
};
