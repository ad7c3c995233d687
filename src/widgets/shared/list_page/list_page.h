#pragma once

#include "controllers/list_page/list_page_source.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class CoalescedChangeWatch;
class ListPageFeed;
class ListPageResultStack;
class ListPageRowDelegate;
class ListPageRowWidgets;
class ListPageRows;
class QListView;
class QVBoxLayout;
class VDDropdownWidget;
class VDTertiaryTextButton;

// A list of records from a controller, the one shape of the app's long lists (the quote and the
// order matrix; the CRM's lists and my orders are built the same way). A configuration is a
// subclass that hands the constructor three things and overrides a few hooks:
//
//  - a source: the controller, implementing ListPageSource<Ref> (controllers/list_page/): load,
//    rebuild, search, sort, buckets. The page loads from it when made and whenever a property the
//    source names in watchRebuild changes; sub-tabs and labels are the source's state, so choosing
//    one is a rebuild.
//  - a ListPageRowsModel<Ref> (the rows: group heads, records, placeholders) and a
//    ListPageRowDelegate that paints them; only the rows in view are painted, none has a widget.
//  - a Config: texts, the number of placeholder rows, the search's pauses, the page size.
//
// What the page does for every configuration:
//  - loading: placeholder rows; a failure with Retry (which calls the source's rebuild()); the
//    empty view with the search marked; `shownResults()` counts what was shown.
//  - paged loads (Config::pageSize > 0): the first page, then the next once the list is scrolled
//    near its end, a placeholder row under the records while it loads and a Retry row if it fails.
//  - search: the source's search text; 400 ms after it changes (at once when cleared) the loaded
//    records are searched with the source's test, or, for a source that searches itself, loaded
//    again from the first page with the text in the request.
//  - sort: a click on a sortable caption of a head (Caption::sortKey) sorts by it, a second click
//    the other way; the request carries it, the head shows an arrow.
//  - buckets: records grouped by span show under group heads; the head of the group under the top
//    edge stays pinned there (sticky), a click on it scrolls to the group.
//  - actions: the row under the pointer gets an actions button whose menu the configuration fills
//    (setMenuFor; a right-click opens it), where menuAllowed(); a click on a record calls openRow.
//
// What a configuration may add (the CRM's customer lists use all of it):
//  - its own list view (a QListView subclass) in place of the plain one, and no head rows
//    (Config::headRows) where it shows its own header above the list (setHeadBar);
//  - a bar above the list that folds away while the list scrolls down and comes back when it
//    scrolls up (setFoldingBar; sub-tabs), and one under the list (setFootBar; totals);
//  - a widget per record row in view (setRowWidgets), handed to other rows as the list scrolls,
//    for rows that need real widgets (hover buttons, menus, selection);
//  - records that leave the list (removeRow), after which the next page starts that much earlier;
//  - what happens once a page shows or fails (afterPageShown, afterPageFailed).
// After a later page failed the list asks for no further page until its Retry is pressed.
class ListPage : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString failureMessage;
        // The failure message for what failed; none: `failureMessage` whatever it was.
        std::function<QString(std::exception_ptr)> failureText;
        QString retryCaption;
        // Shown when no record is left (the search, when there is one, is marked under it).
        QString emptyMessage;
        int actionsIconSize = 22;
        int loaderRows = 20;
        // After the search text changes, before the records are searched; and before they show.
        std::chrono::milliseconds searchWait{400};
        std::chrono::milliseconds searchSettle{200};
        // Records a load asks for; 0: the whole list at once.
        int pageSize = 0;
        // Rows from the end at which the next page is asked for.
        int pageAhead = 10;
        // Placeholder rows under the records while the next page loads.
        int pageLoaderRows = 1;
        // Whether a flat list starts with a head row of column captions (pinned while scrolling).
        bool headRows = true;
    };

    ~ListPage() override;

    // Loads again from the first page.
    void rebuild();

    [[nodiscard]] QListView *listView() const { return m_list; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isShowingFailure() const;
    // How many results were shown (rows, the empty view or the failure) since the page was made.
    [[nodiscard]] int shownResults() const { return m_shownResults; }
    [[nodiscard]] const ListPageSort &sort() const { return m_sort; }
    // Sorts by that (the header does) and loads again.
    void setSort(const ListPageSort &sort);
    [[nodiscard]] VDDropdownWidget *actionsMenu() const { return m_actions; }
    [[nodiscard]] QWidget *actionsButton() const;
    [[nodiscard]] QWidget *pinnedHeader() const { return m_pinned; }
    [[nodiscard]] QWidget *retryButton() const;
    // The row the actions button stands on; -1 for none.
    [[nodiscard]] int actionsRow() const { return m_actionsRow; }
    // The actions button on that record row (none for -1 or another row); nothing while the menu
    // is open.
    void showActionsFor(int row);
    // The row's menu opened where the pointer is (a right-click); false where no menu may open.
    bool openMenuAt(int row);
    // A click on a record row (no other row).
    virtual void openRow(int row) = 0;
    // Asks for the next page again after one failed (the Retry row).
    void loadNextPage();
    // The record of that row leaves the list; the next page starts one earlier.
    void removeRow(int row);
    // Whether a later page is loading.
    [[nodiscard]] bool isLoadingMore() const { return m_loadingMore; }
    // The failure or no-result view shown in place of the rows; none while the rows show.
    [[nodiscard]] QWidget *resultPanel() const;
    [[nodiscard]] QWidget *foldingBar() const { return m_foldingBar; }
    [[nodiscard]] bool isFoldingBarShown() const { return m_foldingShown; }
    // The row widgets shown, in row order, and the one of a row (none out of view).
    [[nodiscard]] QList<QWidget *> rowWidgets() const;
    [[nodiscard]] QWidget *rowWidgetOf(int row) const;

protected:
    // Takes over the feed's model and the delegate, and the list view when one is given (the
    // plain one otherwise). The configuration's constructor ends with rebuild(), the first load.
    ListPage(std::unique_ptr<ListPageFeed> feed, ListPageRowDelegate *delegate, Config config, QWidget *parent,
             QListView *view = nullptr);

    // The bars around the list (see above), each taking the place of the former one, which is
    // deleted; none removes it.
    void setFoldingBar(QWidget *bar);
    void setHeadBar(QWidget *bar);
    void setFootBar(QWidget *bar);
    // A widget over every record row in view; called again, the former widgets are deleted.
    void setRowWidgets(std::function<QWidget *(QWidget *viewport)> make, std::function<void(QWidget *, int)> bind);
    // Once a page's records show (also when none came), or a page failed.
    virtual void afterPageShown(const ListPageRequest &request) { Q_UNUSED(request) }
    virtual void afterPageFailed(const ListPageRequest &request) { Q_UNUSED(request) }

    // What the page rebuilds on (the source's properties); a configuration may add its own.
    [[nodiscard]] CoalescedChangeWatch &rebuildWatch() const { return *m_rebuildWatch; }

    // Whether a menu may open at all (rights, presentation mode).
    [[nodiscard]] virtual bool menuAllowed() const = 0;
    // Fills the actions menu for the record row.
    virtual void setMenuFor(int row) = 0;
    // The delegate's layout follows the window's width, the direction and the search.
    virtual void updateLayoutFlags() = 0;
    // The cell of the row whose trailing end the actions button takes.
    [[nodiscard]] virtual QRectF actionsCell(const QRectF &row) const = 0;
    // Just before the records are searched by `query` (none: all shown): the delegate marks it.
    virtual void searchApplied(const std::optional<QString> &query) { Q_UNUSED(query) }

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> load(quint64 generation);
    QCoro::Task<void> loadMore(quint64 generation);
    QCoro::Task<void> search(quint64 generation);
    QCoro::Task<void> searchAtSource(quint64 generation);
    void searchChanged();
    [[nodiscard]] ListPageRequest request(int offset) const;
    [[nodiscard]] std::optional<QString> searchQuery() const;
    void loadMoreIfNear();
    void clickHead(int row, const QRectF &rect, const QPointF &pos);

    // Placeholder rows and no pinned header, while a result or a search is pending.
    void showLoading(int rows);
    void showFailure();
    // The rows from the top.
    void showRows();
    // `message`, with the search text marked when there is one.
    void showEmpty(const QString &message, const std::optional<QString> &searchText);
    void updatePinnedHeader();
    void placeActionsButton();
    void placeBar(QWidget *&slot, QWidget *bar, int index);
    void foldOnScroll(int offset);
    void relayoutRowWidgets();

    std::unique_ptr<ListPageFeed> m_feed;
    Config m_config;
    ListPageRows *m_rows;
    ListPageRowDelegate *m_delegate;
    CoalescedChangeWatch *m_rebuildWatch = nullptr;
    ListPageResultStack *m_result = nullptr;
    QListView *m_list = nullptr;
    QWidget *m_pinned = nullptr;
    VDDropdownWidget *m_actions = nullptr;
    VDTertiaryTextButton *m_actionsButton = nullptr;
    ListPageSort m_sort;
    bool m_loading = false;
    bool m_more = false;
    bool m_loadingMore = false;
    // A later page failed: no further page until Retry.
    bool m_moreFailed = false;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_foldingBar = nullptr;
    QWidget *m_headBar = nullptr;
    QWidget *m_footBar = nullptr;
    bool m_foldingShown = true;
    std::optional<int> m_lastOffset;
    std::unique_ptr<ListPageRowWidgets> m_rowWidgets;
    int m_actionsRow = -1;
    int m_shownResults = 0;
    quint64 m_generation = 0;
    quint64 m_searchGeneration = 0;
};
