#pragma once

#include "data/models/remote/catalog/softwares_remote_model.h"
#include "widgets/products/download_product_grid_card.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class AppTabBarWidget;
class CatalogBody;
class FiltersController;
class MasonryGridView;
class QVBoxLayout;
class SoftwareDownloadsIcon;
class VDTabController;

// The "Downloads" section: per product or series, its documentation and software files, one
// catalog category tab at a time, as cards in a grid or rows in a list; the search banner while
// the app-wide search has set the page's search text; the queue's progress and cancel icon in
// the title bar. While the list loads it shows placeholders, after a failed load "No Internet
// Connection" with a Retry.
class DownloadsSoftwaresHomePage final : public QWidget {
    Q_OBJECT
public:
    enum class Shows { loading, failed, empty, noMatch, entries };

    explicit DownloadsSoftwaresHomePage(QWidget *parent = nullptr);

    [[nodiscard]] Shows shows() const { return m_shows; }
    [[nodiscard]] QString emptyMessage() const { return m_emptyMessage; }
    [[nodiscard]] const QList<SoftwaresRemoteModel> &shownEntries() const { return m_shown; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] AppTabBarWidget *tabBar() const { return m_tabBar; }
    [[nodiscard]] QWidget *banner() const { return m_banner; }
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] SoftwareDownloadsIcon *downloadsIcon() const { return m_icon; }
    void setTab(int index);

    // The entries that offer something, match the search text (series or product) and belong to
    // the tab's category (without a category name, those without a category), in list order.
    [[nodiscard]] static QList<SoftwaresRemoteModel> entriesShown(const QList<SoftwaresRemoteModel> &softwares,
                                                                  const std::optional<QString> &searchText,
                                                                  const QStringList &categoryFilters, int tabIndex);
    // Whole 340-wide columns in that window width, at least one.
    [[nodiscard]] static int columnsFor(int windowWidth);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildTabs();
    void rebuildBanner();
    void rebuild();
    void showEmpty(Shows shows, const QString &message, bool withRetry = false);

    FiltersController *m_filters;
    QVBoxLayout *m_column;
    AppTabBarWidget *m_tabBar = nullptr;
    VDTabController *m_tabController = nullptr;
    QStringList m_tabTitles;
    QWidget *m_banner = nullptr;
    CatalogBody *m_body;
    SoftwareDownloadsIcon *m_icon;
    QList<SoftwaresRemoteModel> m_shown;
    QHash<int, DownloadProductGridCard::Expanded> m_expanded;
    QHash<int, int> m_cardHeights;
    int m_tabIndex = 0;
    int m_columns = 0;
    Shows m_shows = Shows::loading;
    QString m_emptyMessage;
};
