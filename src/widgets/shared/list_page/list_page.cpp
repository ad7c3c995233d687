/*
 * Shows records page by page in a list view, with loader, retry, empty and failure states. rebuild
 * starts load, which awaits the first page, gives it to the feed and runs search, which in turn
 * shows the rows or the empty panel; scrolling near the end runs loadMore. The coroutines carry a
 * generation number and stop after a wait when a newer one has replaced it or the page is gone.
 * While m_loading is set, paging, the pinned header and the row menu stay off. The pinned header,
 * the menu button and the row widgets are placed again as the list scrolls.
 */
#include "list_page.h"

#include "list_page_feed.h"
#include "list_page_result_stack.h"
#include "list_page_row_delegate.h"
#include "list_page_row_painting.h"
#include "list_page_row_widgets.h"
#include "list_page_rows_model.h"
#include "widgets/base/shared/vd_layout_items.h"

#include "constants/app_styles.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QCoroTimer>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr QSize kMatrixActionsButtonSize(50, 40);

} // namespace

// The rows come from m_feed, as the feed parameter has been moved from by then, so m_feed must be
// declared before m_rows. The page becomes the parent of both the model and the delegate.
ListPage::ListPage(std::unique_ptr<ListPageFeed> feed, ListPageRowDelegate *delegate, Config config, QWidget *parent,
                   QListView *view)
    : QWidget(parent), m_feed(std::move(feed)), m_config(std::move(config)), m_rows(m_feed->rows()),
      m_delegate(delegate)
{
    ListPageRows *model = m_rows;
    model->setFlatHead(m_config.headRows);
    m_column = VDLayoutItems::tight(new QVBoxLayout(this));
    m_result = new ListPageResultStack(
        m_config.failureMessage, m_config.retryCaption, [this] { m_feed->rebuild(); }, this);
    m_column->addWidget(m_result, 1);

    model->setParent(this);
    delegate->setParent(this);
    delegate->setRetryCaption(m_config.retryCaption);
    m_list = view ? view : new QListView(m_result);
    m_list->setModel(model);
    m_list->setItemDelegate(delegate);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->installEventFilter(this);
    m_result->setContent(m_list);

    // The pinned header covers the list's top edge and takes its own presses: on a sortable
    // caption it sorts, elsewhere it scrolls the real header row to the top.
    m_pinned = ListPageRowPainting::makePinnedHeader(
        m_list->viewport(),
        [delegate, model](QPainter *painter, const QRectF &rect, int row) {
            delegate->paintHeader(painter, rect, row, model);
        },
        [this, model](int row, const QPointF &pos) {
            const QRect head = m_pinned->rect();
            if (!m_delegate->sortKeyAt(QRectF(head), row, *model, pos).isEmpty()) {
                clickHead(row, QRectF(head), pos);
                return;
            }
            m_list->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtTop);
        },
        [this, model](int row, const QPointF &pos) {
            return m_delegate->captionToolTip(QRectF(m_pinned->rect()), row, *model, pos);
        });

    m_actionsButton = new VDTertiaryTextButton(QString());
    m_actionsButton->setIconGlyph(styles().icons().moreMenu.glyph());
    m_actionsButton->setIconSize(m_config.actionsIconSize);
    m_actionsButton->setFixedSize(kMatrixActionsButtonSize);
    // The menu opens on the click; the callback keeps the button enabled (a disabled one takes
    // no click and shows faded).
    m_actionsButton->setOnPressed([] {});
    m_actions = new VDDropdownWidget(m_actionsButton, m_list->viewport());
    m_actions->hide();
    // While the menu is open its row stays marked as hovered, although the pointer is over the
    // menu.
    connect(m_actions, &VDDropdownWidget::visibilityChanged, this, [this, delegate](bool visible, bool) {
        delegate->setHoveredRow(m_actionsRow, visible);
        m_list->viewport()->update();
        // Once closed the button waits for the pointer to come back to a row.
        if (!visible && !m_list->viewport()->underMouse())
            showActionsFor(-1);
    });

    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        updatePinnedHeader();
        placeActionsButton();
        relayoutRowWidgets();
        foldOnScroll(offset);
        loadMoreIfNear();
    });
    // The row widgets follow the rows.
    connect(model, &QAbstractItemModel::modelReset, this, &ListPage::relayoutRowWidgets);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListPage::relayoutRowWidgets);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListPage::relayoutRowWidgets);
    connect(m_list, &QListView::entered, this, [this](const QModelIndex &index) { showActionsFor(index.row()); });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        const ListPageRows::Kind kind = m_rows->kindOf(index.row());
        if (kind == ListPageRows::Kind::retry)
            loadNextPage();
        else if (kind == ListPageRows::Kind::record)
            openRow(index.row());
    });

    m_rebuildWatch = new CoalescedChangeWatch(this, [this] { rebuild(); });
    m_feed->watchRebuild(*m_rebuildWatch);
    (new CoalescedChangeWatch(this, [this] { searchChanged(); }))->watch(m_feed->bindableSearchText());
}

ListPage::~ListPage()
{
    // The row widgets and the list go after this, when the subclass's part is gone already: the
    // leave event that the row under the pointer sends on its way out must not reach the hooks.
    m_list->viewport()->removeEventFilter(this);
}

// Raising the generation makes a load or loadMore still under way drop its result when it resumes.
void ListPage::rebuild()
{
    updateLayoutFlags();
    const quint64 generation = ++m_generation;
    launchDetached(load(generation), QStringLiteral("ListPage"), QStringLiteral("load"));
}

// The sort is stored before the rebuild, because request reads it when the load begins.
void ListPage::setSort(const ListPageSort &sort)
{
    m_sort = sort;
    m_delegate->setSort(sort);
    rebuild();
}

// The search text goes along only when the feed searches at its source; otherwise search filters
// what has been loaded. No search is sent as an empty text.
ListPageRequest ListPage::request(int offset) const
{
    ListPageRequest request;
    request.offset = offset;
    request.limit = m_config.pageSize;
    request.sort = m_sort;
    if (m_feed->searchesItself())
        request.search = searchQuery().value_or(QString());
    return request;
}

// Null means that there is no search at all, while blanks alone give an empty query, which still
// counts as a search.
std::optional<QString> ListPage::searchQuery() const
{
    const std::optional<QString> text = m_feed->bindableSearchText().value();
    return text ? std::optional(text->trimmed()) : std::nullopt;
}

// Loads the first page. m_loading stays set until search shows the result or showFailure clears
// it, so no further page is asked for in between.
QCoro::Task<void> ListPage::load(quint64 generation)
{
    QPointer<ListPage> self(this);
    const ListPageRequest first = request(0);
    showLoading(m_config.loaderRows);
    m_more = false;
    m_loadingMore = false;
    m_moreFailed = false;

    ListPageFeed::Loaded loaded;
    std::exception_ptr failure;
    try {
        loaded = co_await m_feed->load(first);
    } catch (...) {
        // The failure is kept, not handled in the catch, so that the check below runs first: a
        // failure of an outdated load must not touch the page.
        failure = std::current_exception();
    }
    if (!self || generation != self->m_generation)
        co_return;
    if (failure) {
        m_feed->drop();
        if (m_config.failureText)
            m_result->setFailureMessage(m_config.failureText(failure));
        showFailure();
        ++m_shownResults;
        afterPageFailed(first);
        co_return;
    }
    m_feed->keep(loaded);
    m_more = loaded.more;
    m_moreFailed = false;
    // A search waiting on the former records is outdated now; the new number ends it, and search
    // runs here on the new page.
    const quint64 searchGeneration = ++m_searchGeneration;
    co_await search(searchGeneration);
    if (!self || generation != self->m_generation)
        co_return;
    afterPageShown(first);
}

// Loads the page after the records held so far, with loader rows at the tail meanwhile. It does
// nothing when a load is running, the generation is old or there are no records yet.
QCoro::Task<void> ListPage::loadMore(quint64 generation)
{
    QPointer<ListPage> self(this);
    if (m_loading || m_loadingMore || generation != m_generation || !m_feed->hasRecords())
        co_return;
    m_loadingMore = true;
    m_rows->setTail(ListPageRows::Kind::loader, m_config.pageLoaderRows);
    const ListPageRequest next = request(m_feed->loadedCount());

    ListPageFeed::Loaded loaded;
    bool failed = false;
    try {
        loaded = co_await m_feed->load(next);
    } catch (...) {
        failed = true;
    }
    // An outdated return leaves m_loadingMore alone: the newer load has cleared it already, and
    // another loadMore may have set it since.
    if (!self || generation != self->m_generation)
        co_return;
    m_loadingMore = false;
    if (failed) {
        m_moreFailed = true;
        m_rows->setTail(ListPageRows::Kind::retry);
        afterPageFailed(next);
        co_return;
    }
    m_more = loaded.more;
    // A feed that searches itself has delivered matches only, so it gets no query; any other feed
    // gets the current one for the new records.
    m_feed->append(loaded, m_feed->searchesItself() ? std::nullopt : searchQuery());
    updatePinnedHeader();
    afterPageShown(next);
    // The check waits for the event loop so that the view can lay out the new rows. Pages keep
    // coming this way until the view is filled or none are left.
    QTimer::singleShot(0, this, [this] { loadMoreIfNear(); });
}

// Called from the retry row. Clearing the mark lets scrolling load pages again, which
// loadMoreIfNear refuses after a failure so that a broken source is not asked at each scroll step.
void ListPage::loadNextPage()
{
    m_moreFailed = false;
    launchDetached(loadMore(m_generation), QStringLiteral("ListPage"), QStringLiteral("loadMore"));
}

void ListPage::removeRow(int row)
{
    if (row < 0 || row >= m_rows->rowCount() || m_rows->kindOf(row) != ListPageRows::Kind::record)
        return;
    // Removing a row shifts the ones below it: with row 5 gone, a button on row 7 would point at
    // the record that was row 8.
    if (m_actionsRow >= row)
        showActionsFor(-1);
    m_feed->removeRow(row);
    // With more pages to come, a list without records is not empty yet: the check below can fetch
    // the next page.
    if (!m_loading && m_rows->recordCount() == 0 && !m_more) {
        showEmpty(m_config.emptyMessage, std::nullopt);
        return;
    }
    updatePinnedHeader();
    QTimer::singleShot(0, this, [this] { loadMoreIfNear(); });
}

void ListPage::loadMoreIfNear()
{
    if (!m_more || m_moreFailed || m_loading || m_loadingMore || m_rows->rowCount() == 0)
        return;
    // With 50 rows and a pageAhead of 10, a bottom row of 38 is still too far from the end and 39
    // loads. An invalid index means that the rows end above the bottom edge, so a page is loaded
    // as well.
    const QModelIndex last = m_list->indexAt(QPoint(2, m_list->viewport()->height() - 1));
    if (last.isValid() && last.row() < m_rows->rowCount() - 1 - m_config.pageAhead)
        return;
    launchDetached(loadMore(m_generation), QStringLiteral("ListPage"), QStringLiteral("loadMore"));
}

void ListPage::searchChanged()
{
    const quint64 generation = ++m_searchGeneration;
    if (m_feed->searchesItself())
        launchDetached(searchAtSource(generation), QStringLiteral("ListPage"), QStringLiteral("search"));
    else
        launchDetached(search(generation), QStringLiteral("ListPage"), QStringLiteral("search"));
}

// Waits before asking the source, so that quick typing leads to one request: each change raises
// the number, and only the last wait goes on to rebuild. A cleared search has nothing to wait for.
QCoro::Task<void> ListPage::searchAtSource(quint64 generation)
{
    QPointer<ListPage> self(this);
    if (searchQuery()) {
        showLoading(m_config.loaderRows);
        co_await QCoro::sleepFor(m_config.searchWait);
        if (!self || generation != self->m_searchGeneration)
            co_return;
    }
    rebuild();
}

// Applies the search to the loaded records, and also ends a first load, where there may be no
// query. With a query it shows loaders and waits, so a newer change can take over before the
// filtering.
QCoro::Task<void> ListPage::search(quint64 generation)
{
    QPointer<ListPage> self(this);
    if (!m_feed->hasRecords())
        co_return;
    const std::optional<QString> text = m_feed->bindableSearchText().value();
    // A source that searches itself handed over only what matched.
    const std::optional<QString> query = m_feed->searchesItself() ? std::nullopt : searchQuery();
    if (query) {
        showLoading(m_config.loaderRows);
        co_await QCoro::sleepFor(m_config.searchWait);
        if (!self || generation != self->m_searchGeneration || !self->m_feed->hasRecords())
            co_return;
    }
    searchApplied(query);
    const bool empty = !m_feed->show(query);
    if (query) {
        // m_loading is still set during this pause, so scrolling cannot start another page on the
        // filtered rows before they are shown.
        co_await QCoro::sleepFor(m_config.searchSettle);
        if (!self || generation != self->m_searchGeneration)
            co_return;
    }
    m_loading = false;
    ++m_shownResults;
    if (empty || m_rows->recordCount() == 0) {
        showEmpty(m_config.emptyMessage, text && !text->isEmpty() ? text : std::nullopt);
        co_return;
    }
    showRows();
    // Once the view has laid the rows out.
    QTimer::singleShot(0, this, [this] { loadMoreIfNear(); });
}

void ListPage::clickHead(int row, const QRectF &rect, const QPointF &pos)
{
    const QString key = m_delegate->sortKeyAt(rect, row, *m_rows, pos);
    if (key.isEmpty())
        return;
    ListPageSort sort;
    sort.key = key;
    // A new column starts ascending and a repeated click flips it: "name" ascending becomes
    // descending, then ascending again.
    sort.ascending = m_sort.key != key || !m_sort.ascending;
    setSort(sort);
}

bool ListPage::isShowingFailure() const
{
    return m_result->isShowingFailure();
}

QWidget *ListPage::resultPanel() const
{
    return m_result->shownPanel();
}

// Swaps the bar held in a slot for another one, where null just removes it. With a folding bar at
// 0, a head bar at 1 and the result at 2, a new head bar is asked for at 2; removing the old one
// moves the result to 1, so the index drops to 1 as well.
void ListPage::placeBar(QWidget *&slot, QWidget *bar, int index)
{
    if (slot == bar)
        return;
    if (slot) {
        // A former bar in front of the place moves it one up once it is out: a head bar
        // replaced (a wider window) would otherwise go under the rows.
        const int at = m_column->indexOf(slot);
        if (at >= 0 && at < index)
            --index;
        m_column->removeWidget(slot);
        VDLayoutItems::hideThenDeleteLater(slot);
    }
    slot = bar;
    if (bar)
        m_column->insertWidget(index, bar);
}

// A new folding bar takes over the current state, so replacing it while the list is scrolled down
// does not bring it back.
void ListPage::setFoldingBar(QWidget *bar)
{
    placeBar(m_foldingBar, bar, 0);
    if (bar)
        bar->setVisible(m_foldingShown);
}

void ListPage::setHeadBar(QWidget *bar)
{
    placeBar(m_headBar, bar, m_column->indexOf(m_result));
}

void ListPage::setFootBar(QWidget *bar)
{
    placeBar(m_footBar, bar, m_column->indexOf(m_result) + 1);
}

void ListPage::foldOnScroll(int offset)
{
    if (!m_foldingBar)
        return;
    const auto show = [this](bool shown) {
        if (m_foldingShown == shown)
            return;
        m_foldingShown = shown;
        m_foldingBar->setVisible(shown);
    };
    // A list that scrolls little keeps the bar.
    const int maximum = m_list->verticalScrollBar()->maximum();
    // In a window 800 high, a scroll range of up to 900 keeps the bar. Folding it gives the rows
    // more room and shortens the range, which matters most in a short list.
    if (maximum == 0 || maximum <= window()->height() + 100) {
        show(true);
        return;
    }
    // A smaller offset right at the end is the end moving in (the rows took the room of the bar
    // that folded away, or rows left), not a scroll up: the bar stays away.
    if (m_lastOffset && offset > *m_lastOffset)
        show(false);
    else if (m_lastOffset && offset < *m_lastOffset && offset < maximum)
        show(true);
    m_lastOffset = offset;
}

void ListPage::setRowWidgets(std::function<QWidget *(QWidget *viewport)> make, std::function<void(QWidget *, int)> bind)
{
    // The former widgets are released first; otherwise the new set would be built while the old
    // one still exists.
    m_rowWidgets.reset();
    m_rowWidgets = std::make_unique<ListPageRowWidgets>(m_list, m_rows, std::move(make), std::move(bind));
    relayoutRowWidgets();
}

QList<QWidget *> ListPage::rowWidgets() const
{
    return m_rowWidgets ? m_rowWidgets->shown() : QList<QWidget *>();
}

QWidget *ListPage::rowWidgetOf(int row) const
{
    return m_rowWidgets ? m_rowWidgets->widgetOf(row) : nullptr;
}

void ListPage::relayoutRowWidgets()
{
    if (m_rowWidgets)
        m_rowWidgets->relayout();
}

QWidget *ListPage::retryButton() const
{
    return m_result->retryButton();
}

QWidget *ListPage::actionsButton() const
{
    return m_actionsButton;
}

// Moves the menu button to a record row, or hides it for any other row, while loading or when the
// menu is not allowed. An open menu keeps its row, so hovering over others changes nothing.
void ListPage::showActionsFor(int row)
{
    if (m_actions->isOpen())
        return;
    const bool record = row >= 0 && row < m_rows->rowCount() && m_rows->kindOf(row) == ListPageRows::Kind::record;
    if (!menuAllowed() || m_loading || !record) {
        m_actionsRow = -1;
        m_actions->hide();
        return;
    }
    m_actionsRow = row;
    setMenuFor(row);
    placeActionsButton();
}

bool ListPage::openMenuAt(int row)
{
    showActionsFor(row);
    // showActionsFor may have refused, leaving another row or -1 in m_actionsRow; the menu must
    // not open for the wrong record.
    if (m_actionsRow != row || row < 0)
        return false;
    m_actions->open();
    return true;
}

void ListPage::showLoading(int rows)
{
    m_loading = true;
    m_rows->setLoaders(rows);
    m_result->showContent();
    ListPageRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
    showActionsFor(-1);
}

void ListPage::showFailure()
{
    m_loading = false;
    m_more = false;
    m_result->showFailure();
}

void ListPage::showRows()
{
    m_result->showContent();
    m_list->scrollToTop();
    updatePinnedHeader();
}

void ListPage::showEmpty(const QString &message, const std::optional<QString> &searchText)
{
    m_result->showEmpty(message, searchText);
}

void ListPage::updatePinnedHeader()
{
    // The row under the top edge decides which header applies. The point lies just inside the
    // viewport, and loader rows are not asked.
    const QModelIndex top = m_loading || m_rows->rowCount() == 0 ? QModelIndex() : m_list->indexAt(QPoint(2, 1));
    // Without head rows a flat list has nothing to pin.
    if (top.isValid() && !m_config.headRows && !m_rows->rangeOf(top.row())) {
        ListPageRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
        return;
    }
    if (!top.isValid()) {
        ListPageRowPainting::setPinnedHeaderRow(m_pinned, -1, 0, 0);
        return;
    }
    const int header = m_rows->headerRowOf(top.row());
    const QRect headerRect = m_list->visualRect(m_rows->index(header, 0));
    // A header whose top is at 0 or lower is still in view in the list itself, so none is pinned;
    // at -1 it has begun to scroll out and the pinned one replaces it.
    ListPageRowPainting::setPinnedHeaderRow(m_pinned, headerRect.top() >= 0 ? -1 : header, m_list->viewport()->width(),
                                            headerRect.height());
}

void ListPage::placeActionsButton()
{
    if (m_actionsRow < 0) {
        m_actions->hide();
        return;
    }
    const QRect rowRect = m_list->visualRect(m_rows->index(m_actionsRow, 0));
    const QRectF cell = actionsCell(QRectF(rowRect));
    const QSize size = kMatrixActionsButtonSize;
    // The button sits at the trailing end of the cell: with a right edge at 500 and a width of 50
    // it starts at 450. In a right-to-left layout it starts at the left edge.
    const int x = layoutDirection() == Qt::RightToLeft ? int(cell.left()) : int(cell.right()) - size.width();
    m_actions->setGeometry(QRect(QPoint(x, rowRect.center().y() - size.height() / 2), size));
    m_actions->show();
    m_actions->raise();
}

void ListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayoutFlags();
    updatePinnedHeader();
    placeActionsButton();
}

// Handles the viewport's events ahead of the list. A left press that sorts and a right press that
// opens a menu are consumed here, so the list does not take them as row clicks; other events pass
// on.
bool ListPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Resize)
            relayoutRowWidgets();
        if (event->type() == QEvent::Leave && !m_actions->isOpen())
            showActionsFor(-1);
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex head = m_list->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && head.isValid() && !m_loading
                && !m_delegate->sortKeyAt(QRectF(m_list->visualRect(head)), head.row(), *m_rows, mouse->position())
                        .isEmpty()) {
                clickHead(head.row(), QRectF(m_list->visualRect(head)), mouse->position());
                return true;
            }
            if (mouse->button() == Qt::RightButton) {
                const QModelIndex index = m_list->indexAt(mouse->position().toPoint());
                if (index.isValid() && openMenuAt(index.row()))
                    return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
