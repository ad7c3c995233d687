/*
 * Drives the list page from end to end against an in-memory source of numbers, so that each test
 * sets the delay, failure, grouping or search of a load and then reads back the result. A page
 * asks the source through its feed, the reply fills the rows model, and the list view paints those
 * rows through the delegate or shows them as labels. The source records every request, which lets
 * a test check what was asked as well as what is shown. Loads finish on timers, so the tests wait
 * with the QTRY macros before they look at rows. The last two tests use no page: they compare the
 * painting helpers, pixel by pixel, with plain painter calls.
 */
#include "constants/app_styles.h"
#include "core/coalesced_change_watch.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/list_page/list_page.h"
#include "widgets/shared/list_page/list_page_feed.h"
#include "widgets/shared/list_page/list_page_row_delegate.h"
#include "widgets/shared/list_page/list_page_row_painting.h"
#include "widgets/shared/list_page/list_page_rows_model.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using NumberRef = std::shared_ptr<const int>;
using NumberRows = ListPageRowsModel<NumberRef>;

// Numbers 0..total-1 in pages, as a back-end would serve them: searched and sorted by the request
// when it searches itself, else searched by the page; grouped by hundreds when asked to.
class NumbersSource final : public ListPageSource<NumberRef> {
public:
    // The request is taken by value because the coroutine goes on after the caller's argument may
    // be gone. Delay, failure and page are settled before the wait, so what a test changes in the
    // meantime affects later loads only.
    QCoro::Task<Load> load(ListPageRequest request) override
    {
        requests.append(request);
        const std::chrono::milliseconds delay = delays.isEmpty() ? std::chrono::milliseconds(1) : delays.takeFirst();
        const bool fail = request.offset == failAt;
        // A set failure strikes once: with failAt at 200 the first load at offset 200 throws, and
        // the retry at the same offset gets its page.
        if (fail)
            failAt = -1;
        // Built before the wait, so a slow reply carries the numbers as they stood when it was
        // asked for.
        const Load page = pageFor(request);
        co_await QCoro::sleepFor(delay);
        // Counted for failed loads too, and only after the wait, so a test can tell a late reply
        // has come in.
        ++replies;
        if (fail)
            throw std::runtime_error("offline");
        co_return page;
    }
    void watchRebuild(CoalescedChangeWatch &watch) override { watch.watch(refresh); }
    void rebuild() override
    {
        ++rebuilds;
        // A QProperty tells its observers only of a changed value. Flipping the flag makes each
        // rebuild a change, which the watch set up in watchRebuild can see.
        refresh = !refresh.value();
    }
    QBindable<std::optional<QString>> bindableSearchText() override { return &searchText; }
    std::function<bool(const NumberRef &)> searchTest(const QString &query) const override
    {
        // An empty function says that there is nothing for the page to test, since pageFor has
        // already applied the search; otherwise the page gets a test to run over the records it
        // has loaded.
        if (searchesItself)
            return {};
        return [query](const NumberRef &n) { return QString::number(*n).contains(query); };
    }

    // Searches, sorts, cuts and groups, in that order, so that offset and limit count within the
    // numbers found and not within all of them.
    Load pageFor(const ListPageRequest &request) const
    {
        QList<int> numbers;
        for (int n = 0; n < total; ++n)
            if (!searchesItself || request.search.isEmpty() || QString::number(n).contains(request.search))
                numbers.append(n);
        // The numbers are gathered in ascending order, so only a descending sort by this key needs
        // work; any other sort leaves them ascending.
        if (request.sort.key == QStringLiteral("number") && !request.sort.ascending)
            std::reverse(numbers.begin(), numbers.end());
        // A limit of 0 means everything from the offset on. With 450 numbers, offset 400 and limit
        // 200, the end is min(450, 600) = 450, so `more` is false; at offset 200 it is 400, and
        // more follow.
        const int end = request.limit > 0 ? std::min<int>(int(numbers.size()), request.offset + request.limit)
                                          : int(numbers.size());
        QList<NumberRef> records;
        for (int i = request.offset; i < end; ++i)
            records.append(std::make_shared<const int>(numbers.at(i)));
        Load page;
        page.more = end < numbers.size();
        if (!grouped) {
            page.rows = records;
            return page;
        }
        DateGrouped<NumberRef> buckets;
        for (const NumberRef &record : records) {
            // Integer division gives each hundred a day of its own: 0 to 99 fall on 1 January, and
            // 250 falls on 3 January.
            const QDateTime day(QDate(2026, 1, 1).addDays(*record / 100), QTime(0, 0));
            // Only the last bucket is compared, which is enough because the numbers come sorted
            // and those of one hundred stand together.
            if (buckets.isEmpty() || buckets.last().range.startDate != day)
                buckets.append({DateRange{day, day}, {}});
            buckets.last().records.append(record);
        }
        page.rows = buckets;
        return page;
    }

    int total = 450;
    bool grouped = false;
    bool searchesItself = false;
    // The offset whose next load fails; -1 matches no offset the tests ask for, so nothing fails.
    int failAt = -1;
    int rebuilds = 0;
    int replies = 0;
    // Taken from the front, one for each load; once the list is empty a load takes 1 ms.
    QList<std::chrono::milliseconds> delays;
    QList<ListPageRequest> requests;
    // Its value has no meaning, only the change from one to the other.
    QProperty<bool> refresh{false};
    QProperty<std::optional<QString>> searchText;
};

// Paints two columns, of which only the first shows anything for a record. The order of the cells
// from cellsOf must match that of the captions, since both are told apart by index.
class NumbersDelegate final : public ListPageRowDelegate {
public:
    using ListPageRowDelegate::ListPageRowDelegate;

protected:
    QList<QRectF> cellsOf(const QRectF &row) const override
    {
        return ListPageRowPainting::layoutColumns(row, {{0, 1, true}, {0, 1, true}}, false);
    }
    QList<Caption> captions() const override
    {
        return {{QStringLiteral("Number"), Qt::AlignLeading | Qt::AlignVCenter, QStringLiteral("number")},
                {QStringLiteral("Note"), Qt::AlignLeading | Qt::AlignVCenter, QString()}};
    }
    int firstLoaderColumn() const override { return 0; }
    qreal dateDashSize() const override { return 15; }
    void paintRecord(QPainter *painter, const QList<QRectF> &cells, int row, const ListPageRows &rows) const override
    {
        // The cast holds because the pages here give their feed a NumberRows model. The record is
        // read without a check, so the row must be one that has a record, not a header or retry
        // row.
        painter->drawText(cells[0], QString::number(*static_cast<const NumberRows &>(rows).row(row).record));
    }
};

// A page of painted rows that notes which rows were opened. It refers to the source without owning
// it, so a test must declare the source before the page to have it outlive the page.
class NumbersPage final : public ListPage {
public:
    // The model is a defaulted parameter so that one and the same object can be handed to the
    // feed, which the base class needs first, and then be kept in `rows`.
    NumbersPage(NumbersSource &source, Config config, NumberRows *model = new NumberRows)
        : ListPage(std::make_unique<ListPageFeedOf<NumberRef>>(
                       [&source]() -> ListPageSource<NumberRef> & { return source; }, model),
                   new NumbersDelegate, std::move(config), nullptr),
          rows(model)
    {
        // Called in the constructor body, when the base class and `rows` are both ready; a test
        // therefore gets a page that loads without being asked to.
        rebuild();
    }
    void openRow(int row) override { opened.append(row); }
    // A bar over the list that folds away while it scrolls down.
    void setBar(QWidget *bar) { setFoldingBar(bar); }

    NumberRows *rows;
    QList<int> opened;

protected:
    bool menuAllowed() const override { return false; }
    void setMenuFor(int) override {}
    void updateLayoutFlags() override {}
    QRectF actionsCell(const QRectF &row) const override { return row; }
};

// A row label that, as it goes, sends its parent the leave event that Qt sends to the widget
// under the pointer when the one the pointer was over is deleted.
class LeavingRowLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // sendEvent delivers at once, so the parent handles the event while this label is still being
    // destroyed. That is what puts the page's teardown order to the test; a label without a parent
    // sends nothing.
    ~LeavingRowLabel() override
    {
        QEvent leave(QEvent::Leave);
        if (parentWidget())
            QCoreApplication::sendEvent(parentWidget(), &leave);
    }
};

// The numbers as row widgets (a label each) under no head row of their own.
class NumberWidgetsPage final : public ListPage {
public:
    // Like NumbersPage, but the rows are shown by widgets. The first function makes a label on the
    // viewport, and the second fills it with the record of the row it is given, possibly many
    // times over as labels are used again.
    NumberWidgetsPage(NumbersSource &source, Config config, NumberRows *model = new NumberRows)
        : ListPage(std::make_unique<ListPageFeedOf<NumberRef>>(
                       [&source]() -> ListPageSource<NumberRef> & { return source; }, model),
                   new NumbersDelegate, std::move(config), nullptr),
          rows(model)
    {
        // Set before rebuild() so that the functions are in place by the time rows arrive. The
        // second one holds `this` and reads `rows`, so it must not be called once this part of the
        // page is gone.
        setRowWidgets([](QWidget *viewport) { return new LeavingRowLabel(viewport); },
                      [this](QWidget *widget, int row) {
                          // Reads a record without checking the kind of row, which suits tests
                          // that turn head rows off. The cast relies on the first function making
                          // a QLabel.
                          static_cast<QLabel *>(widget)->setText(QString::number(*rows->row(row).record));
                      });
        rebuild();
    }
    void openRow(int) override {}
    // The numbers the row widgets show, top to bottom.
    [[nodiscard]] QStringList shownTexts() const
    {
        QStringList texts;
        for (QWidget *widget : rowWidgets())
            texts.append(static_cast<QLabel *>(widget)->text());
        return texts;
    }
    [[nodiscard]] int widgetsMade() const
    {
        // Counts every label that sits directly on the viewport, including any not in rowWidgets()
        // at the moment, so it shows whether widgets are used again or piled up.
        return int(listView()->viewport()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size());
    }

    NumberRows *rows;

protected:
    bool menuAllowed() const override { return false; }
    void setMenuFor(int) override {}
    void updateLayoutFlags() override {}
    QRectF actionsCell(const QRectF &row) const override { return row; }
};

// A page size of 0 loads the whole list in one request, as the source reads a limit of 0 as no
// limit. The search times are a few milliseconds, so the tests need not wait long for a search to
// start.
ListPage::Config numbersConfig(int pageSize)
{
    ListPage::Config config;
    config.failureMessage = QStringLiteral("Failed");
    config.retryCaption = QStringLiteral("Retry");
    config.emptyMessage = QStringLiteral("Nothing");
    config.loaderRows = 5;
    config.searchWait = std::chrono::milliseconds(5);
    config.searchSettle = std::chrono::milliseconds(1);
    config.pageSize = pageSize;
    return config;
}

void scrollToEnd(NumbersPage &page)
{
    // The maximum is read anew on each call, because it moves out as further pages arrive; each
    // page therefore needs a call of its own.
    QScrollBar *bar = page.listView()->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// The numbers the rows show, in order.
QList<int> shownNumbers(const NumberRows &rows)
{
    QList<int> numbers;
    // Header and retry rows are passed over, as they hold no number to read.
    for (int i = 0; i < rows.rowCount(); ++i)
        if (rows.kindOf(i) == ListPageRows::Kind::record)
            numbers.append(*rows.row(i).record);
    return numbers;
}

} // namespace

// The list page every long list is built on, over a source of numbers: whole and paged loads,
// a failed first or later page, search by the page or by the source, the sortable head, group
// heads across pages, and late replies.
class TestListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs a slot once for each row of the slot of the same name ending in _data, so the
    // two names must be changed together.
    void pagesLoadAsTheListIsScrolled_data();
    void pagesLoadAsTheListIsScrolled();
    void theFoldedBarStaysAwayAtTheEnd();
    void aFailedLaterPageLeavesARetryRow();
    void aFailedFirstLoadRetriesThroughTheSource();
    void searchNarrowsByThePageOrAtTheSource_data();
    void searchNarrowsByThePageOrAtTheSource();
    void aSortableCaptionSortsAndTurns();
    void aLaterReplyOfAnOlderLoadIsDropped();
    void rowWidgetsFollowTheRowsInView();
    void aFailedLaterPageWaitsForRetry();
    void thePageGoesWithThePointerOverARow();
    void theDividerLightsThePixelsOfOneLine_data();
    void theDividerLightsThePixelsOfOneLine();
    void placeholderBarsAreFilledAsWholeBars();
};

void TestListPage::pagesLoadAsTheListIsScrolled_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::newRow("flat") << false;
    QTest::newRow("grouped by hundreds") << true;
}

void TestListPage::pagesLoadAsTheListIsScrolled()
{
    QFETCH(bool, grouped);
    NumbersSource source;
    source.grouped = grouped;
    NumbersPage page(source, numbersConfig(200));
    page.resize(600, 400);
    page.show();
    // The reply comes by timer, so the event loop has to run before the rows can be counted.
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.rows->recordCount(), 200);
    QCOMPARE(source.requests.size(), 1);
    QCOMPARE(source.requests.first().limit, 200);

    // The 450 numbers come as 200, 200 and 50, each later page asked for by reaching the end of
    // the list.
    scrollToEnd(page);
    QTRY_COMPARE(page.rows->recordCount(), 400);
    QCOMPARE(source.requests.at(1).offset, 200);
    scrollToEnd(page);
    QTRY_COMPARE(page.rows->recordCount(), 450);
    scrollToEnd(page);
    QCOMPARE(source.requests.size(), 3); // the last page said no more follow

    QList<int> expected;
    for (int n = 0; n < 450; ++n)
        expected.append(n);
    QCOMPARE(shownNumbers(*page.rows), expected);
    // A page continues the section it ends in: one head a bucket (or one for the flat list), and
    // the numbering runs on across pages.
    int heads = 0;
    for (int i = 0; i < page.rows->rowCount(); ++i) {
        const auto &row = page.rows->row(i);
        if (row.kind == ListPageRows::Kind::header) {
            ++heads;
            continue;
        }
        // Numbering starts again at 0 under each head: grouped, 250 is number 50 of its section,
        // while in the flat list it is number 250. Every row but the heads is a record by now, so
        // reading the record is sound.
        QCOMPARE(row.number, grouped ? *row.record % 100 : *row.record);
        QCOMPARE(page.rows->kindOf(page.rows->headerRowOf(i)), ListPageRows::Kind::header);
    }
    // The numbers 0 to 449 span five hundreds, the last one half full.
    QCOMPARE(heads, grouped ? 5 : 1);
    // The head of the section under the top edge is pinned there.
    if (grouped)
        QTRY_VERIFY(page.pinnedHeader()->isVisible());
}

// Scrolled down to the end, the bar folds away and the rows take its room, which moves the end
// in: that is no scroll up, and the bar stays away until the list is scrolled up.
void TestListPage::theFoldedBarStaysAwayAtTheEnd()
{
    // The whole list is loaded at once, so no later page can move the end while the bar is being
    // watched.
    NumbersSource source;
    NumbersPage page(source, numbersConfig(0));
    auto *bar = new QLabel(QStringLiteral("Sub-tabs"));
    bar->setMinimumHeight(50);
    page.setBar(bar);
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(!page.isLoading() && page.listView()->verticalScrollBar()->maximum() > 1000);
    QScrollBar *scroll = page.listView()->verticalScrollBar();
    scroll->setValue(scroll->maximum() / 2);
    // Read before the event loop runs again. The wait below needs the list to grow past this
    // height, which shows that the rows have taken the bar's room.
    const int shorter = page.listView()->height();
    scrollToEnd(page);
    QVERIFY(!page.isFoldingBarShown());
    QTRY_VERIFY(page.listView()->height() > shorter);
    QCoreApplication::processEvents();
    QVERIFY(!page.isFoldingBarShown());
    // A taller list has a smaller maximum, and the value is drawn back with it. The value thus
    // falls without anyone scrolling up, and must still sit at the end.
    QCOMPARE(scroll->value(), scroll->maximum());

    // One step is enough to count as a scroll up.
    scroll->setValue(scroll->value() - 1);
    QVERIFY(page.isFoldingBarShown());
}

void TestListPage::aFailedLaterPageLeavesARetryRow()
{
    NumbersSource source;
    // The first page, at offset 0, loads as usual; the second, at offset 200, fails once.
    source.failAt = 200;
    NumbersPage page(source, numbersConfig(200));
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(!page.isLoading());
    scrollToEnd(page);
    QTRY_COMPARE(page.rows->kindOf(page.rows->rowCount() - 1), ListPageRows::Kind::retry);
    QCOMPARE(page.rows->recordCount(), 200);
    QVERIFY(!page.isShowingFailure());
    // The failure's picture and message are made only when the failure shows.
    QVERIFY(page.findChildren<NoResultFoundWidget *>().isEmpty());

    QListView *list = page.listView();
    const QModelIndex retryRow = page.rows->index(page.rows->rowCount() - 1, 0);
    // The retry row is added below what was in view, so it is brought in first; a click at a point
    // outside the viewport would not reach it.
    list->scrollTo(retryRow);
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(retryRow).center()));
    const QRect retry = list->visualRect(retryRow);
    QTest::mouseClick(page.listView()->viewport(), Qt::LeftButton, {}, retry.center());
    QTRY_COMPARE(page.rows->recordCount(), 400);
    QVERIFY(page.rows->kindOf(page.rows->rowCount() - 1) == ListPageRows::Kind::record);
    // The requests run 0, 200, 200: the retry asks again for the page that failed and skips
    // nothing.
    QCOMPARE(source.requests.at(2).offset, 200);
    // The click was taken as a retry, not as the opening of a row.
    QVERIFY(page.opened.isEmpty());
}

void TestListPage::aFailedFirstLoadRetriesThroughTheSource()
{
    NumbersSource source;
    source.failAt = 0;
    NumbersPage page(source, numbersConfig(0));
    QVERIFY(page.findChildren<NoResultFoundWidget *>().isEmpty());
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(page.isShowingFailure());
    // The failure counts as one shown result, though no rows came.
    QCOMPARE(page.shownResults(), 1);
    const QList<QLabel *> texts = page.resultPanel()->findChildren<QLabel *>();
    QVERIFY(std::any_of(texts.cbegin(), texts.cend(),
                        [](const QLabel *label) { return label->isVisible() && label->text() == "Failed"; }));
    // The button calls the source's rebuild(), whose flipped property leads the page to load
    // again; the failure was used up by the first load, so this one succeeds.
    QTest::mouseClick(page.retryButton(), Qt::LeftButton);
    QCOMPARE(source.rebuilds, 1);
    QTRY_VERIFY(!page.isShowingFailure() && !page.isLoading());
    QCOMPARE(page.rows->recordCount(), 450);
    QCOMPARE(source.requests.size(), 2);
    QCOMPARE(source.requests.last().limit, 0);
}

void TestListPage::searchNarrowsByThePageOrAtTheSource_data()
{
    QTest::addColumn<bool>("atSource");
    QTest::newRow("the page searches the loaded records") << false;
    QTest::newRow("the source searches") << true;
}

void TestListPage::searchNarrowsByThePageOrAtTheSource()
{
    QFETCH(bool, atSource);
    NumbersSource source;
    source.searchesItself = atSource;
    NumbersPage page(source, numbersConfig(0));
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(!page.isLoading());

    // The blanks are there on purpose: the source must be asked for "44" without them, and the
    // page's own search must find the same numbers.
    source.searchText = QStringLiteral(" 44 ");
    // Both conditions are needed: just after the text is set the page may not be loading yet, and
    // the row count alone tells that the search has been applied.
    QTRY_VERIFY(!page.isLoading() && page.rows->recordCount() == 14); // 44, 144, 244, 344 and 440 to 449
    QCOMPARE(shownNumbers(*page.rows).first(), 44);
    // When the page searches, it narrows the records it already has, so no second request is made.
    QCOMPARE(source.requests.size(), atSource ? 2 : 1);
    if (atSource)
        QCOMPARE(source.requests.last().search, QStringLiteral("44"));

    source.searchText = QStringLiteral("zzz");
    QTRY_VERIFY(!page.isLoading() && page.rows->recordCount() == 0);
    source.searchText = std::nullopt;
    QTRY_VERIFY(!page.isLoading() && page.rows->recordCount() == 450);
}

void TestListPage::aSortableCaptionSortsAndTurns()
{
    NumbersSource source;
    NumbersPage page(source, numbersConfig(0));
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(!page.isLoading());
    QListView *list = page.listView();
    // In the flat list row 0 is the head, with the captions in it. The two points lie 30 pixels in
    // from its ends, one in each column.
    const QRect head = list->visualRect(page.rows->index(0, 0));
    const QPoint number(head.left() + 30, head.center().y());
    const QPoint note(head.right() - 30, head.center().y());

    // This caption does not sort, so the click must not cause a load.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, note);
    QCOMPARE(source.requests.size(), 1);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, number);
    // The number of requests is checked as well, since the page is also idle before the new load
    // begins.
    QTRY_VERIFY(source.requests.size() == 2 && !page.isLoading());
    QCOMPARE(source.requests.last().sort, (ListPageSort{QStringLiteral("number"), true}));
    // A second click on the same caption turns the order, and the source then serves 449 first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, number);
    QTRY_VERIFY(source.requests.size() == 3 && !page.isLoading());
    QCOMPARE(source.requests.last().sort, (ListPageSort{QStringLiteral("number"), false}));
    QCOMPARE(shownNumbers(*page.rows).first(), 449);
    QVERIFY(page.opened.isEmpty());
}

void TestListPage::aLaterReplyOfAnOlderLoadIsDropped()
{
    NumbersSource source;
    // The first load takes 150 ms and the second 1 ms, so the newer reply overtakes the older one.
    source.delays = {std::chrono::milliseconds(150), std::chrono::milliseconds(1)};
    NumbersPage page(source, numbersConfig(0));
    page.resize(600, 400);
    page.show();
    // A load begun before this change carries 450 numbers and one begun after it carries 3, so the
    // row count tells whose reply is shown.
    source.total = 3;
    page.rebuild();
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.rows->recordCount(), 3);
    QTRY_COMPARE(source.replies, 2); // the first reply comes in late
    // Gives the page a chance to act on the late reply before the rows are counted again.
    QCoreApplication::processEvents();
    QCOMPARE(page.rows->recordCount(), 3);
    QCOMPARE(page.shownResults(), 1);
}

void TestListPage::rowWidgetsFollowTheRowsInView()
{
    NumbersSource source;
    ListPage::Config config = numbersConfig(200);
    // Without head rows the first record is row 0, so a row's index equals its number until a row
    // is removed.
    config.headRows = false;
    NumberWidgetsPage page(source, config);
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(!page.isLoading() && !page.rowWidgets().isEmpty());
    QCOMPARE(page.rows->kindOf(0), ListPageRows::Kind::record);
    // Only the rows in view have a widget, each showing its own row.
    const QStringList top = page.shownTexts();
    QVERIFY(top.size() < 12);
    QCOMPARE(top.first(), QStringLiteral("0"));
    for (int i = 0; i < top.size(); ++i)
        QCOMPARE(top.at(i), QString::number(i));
    // The widgets are children of the viewport, so their geometry and visualRect use the same
    // coordinates.
    QCOMPARE(page.rowWidgets().first()->geometry(), page.listView()->visualRect(page.rows->index(0, 0)));

    // Scrolled, the same few widgets show the rows now in view.
    page.listView()->scrollTo(page.rows->index(120, 0), QAbstractItemView::PositionAtTop);
    QTRY_COMPARE(page.shownTexts().first(), QStringLiteral("120"));
    // Allows for some spare widgets, but not for a new set at each scroll.
    QVERIFY(page.widgetsMade() < 2 * top.size());

    // A row that leaves takes its widget's place over to the next record, and the next page
    // starts one earlier.
    const int row = page.listView()->indexAt(QPoint(1, 1)).row();
    page.removeRow(row);
    QTRY_COMPARE(page.shownTexts().first(), QStringLiteral("121"));
    QCOMPARE(page.rows->recordCount(), 199);
    QScrollBar *bar = page.listView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QTRY_COMPARE(source.requests.size(), 2);
    // The next offset is the count of records still held, 200 - 1. The source itself has lost
    // nothing, so it serves 199 to 398, and 199 + 200 make the 399 rows below.
    QCOMPARE(source.requests.at(1).offset, 199);
    QTRY_COMPARE(page.rows->recordCount(), 399);
}

void TestListPage::thePageGoesWithThePointerOverARow()
{
    // The row widgets go after the subclass's part of the page: the leave event that the
    // pointer's row sends on its way out must not reach the page's hooks, which are gone by then.
    NumbersSource source;
    ListPage::Config config = numbersConfig(50);
    config.headRows = false;
    // Held by pointer so that the page can be destroyed in the middle of the test, while the
    // source is still there.
    auto page = std::make_unique<NumberWidgetsPage>(source, config);
    page->resize(600, 400);
    page->show();
    // At least one row widget must exist, or no leave event would be sent and the test would show
    // nothing.
    QTRY_VERIFY(!page->isLoading() && !page->rowWidgets().isEmpty());
    QPointer<QWidget> viewport = page->listView()->viewport();
    page.reset();
    // The QPointer clears itself when the viewport is destroyed, which shows that the teardown ran
    // through to the list.
    QVERIFY(viewport.isNull());
}

void TestListPage::aFailedLaterPageWaitsForRetry()
{
    NumbersSource source;
    source.failAt = 200;
    NumbersPage page(source, numbersConfig(200));
    page.resize(600, 400);
    page.show();
    QTRY_VERIFY(!page.isLoading());
    scrollToEnd(page);
    QTRY_COMPARE(page.rows->kindOf(page.rows->rowCount() - 1), ListPageRows::Kind::retry);
    // Scrolling back and to the end again asks for nothing more.
    QScrollBar *bar = page.listView()->verticalScrollBar();
    bar->setValue(0);
    scrollToEnd(page);
    // Waits for pending work to finish, so that a request made late would still be counted.
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(source.requests.size(), 2);
    // Asked for outright, the next page does load, from the offset that failed; only scrolling is
    // held back by the retry row.
    page.loadNextPage();
    QTRY_COMPARE(page.rows->recordCount(), 400);
    QCOMPARE(source.requests.at(2).offset, 200);
}

// The row divider, drawn in pieces, lights exactly the pixels of the one thin line it stands for,
// on screens of any scale and rows at any offset, also partly outside the picture or clipped.
void TestListPage::theDividerLightsThePixelsOfOneLine_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("clipped");
    // Six scales, three offsets and two clip states make 36 cases. The fractional offsets put the
    // line between pixels, and -20 pushes part of a row off the left edge.
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0, 4.0})
        for (const QPointF &offset : {QPointF(0, 0), QPointF(0.3, 0.6), QPointF(-20, 7)})
            for (const bool clipped : {false, true})
                QTest::addRow("scale %.2f at %.1f,%.1f%s", scale, offset.x(), offset.y(), clipped ? " clipped" : "")
                    << scale << offset << clipped;
}

void TestListPage::theDividerLightsThePixelsOfOneLine()
{
    QFETCH(qreal, scale);
    QFETCH(QPointF, offset);
    QFETCH(bool, clipped);
    // Colour, opacity and width must stay the same as those used by paintRowDivider, or the
    // pictures differ.
    const QPen line(AppColors::withOpacity(styles().colors().mutedTextColor, 0.75), 0.325);
    // A wide row, a narrow one, one a single unit wide, and one that starts left of the picture
    // and runs past its right edge.
    for (const QRect row : {QRect(0, 0, 1287, 48), QRect(3, 11, 65, 49), QRect(0, 5, 1, 48), QRect(-30, 2, 1500, 40)}) {
        QImage expected(QSize(1400, 70) * scale, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(scale);
        expected.fill(QColor(250, 250, 250));
        // Copied once the ratio and background are set, so that both pictures start out alike.
        QImage painted = expected.copy();
        const auto paint = [&](QImage &image, const std::function<void(QPainter &)> &draw) {
            QPainter painter(&image);
            painter.translate(offset);
            // The clip is set after the shift, so it moves with the offset as the row does.
            if (clipped)
                painter.setClipRect(QRect(10, 0, 500, 70));
            draw(painter);
        };
        paint(expected, [&](QPainter &painter) {
            painter.setPen(line);
            // On the row's last line of pixels.
            const qreal y = QRectF(row).bottom() - 1;
            painter.drawLine(QLineF(QRectF(row).left(), y, QRectF(row).right(), y));
        });
        paint(painted, [&](QPainter &painter) { ListPageRowPainting::paintRowDivider(&painter, QRectF(row)); });
        QVERIFY2(painted == expected,
                 qPrintable(QStringLiteral("row %1,%2 %3 wide").arg(row.x()).arg(row.y()).arg(row.width())));
    }
}

// The placeholder bars, filled band by band, are the rounded bars filled whole, pixel for pixel,
// over a background that is not one colour.
void TestListPage::placeholderBarsAreFilledAsWholeBars()
{
    // Fractional edges give the bars partly covered pixels at their ends, and the 18 wide cell is
    // too narrow for a bar of the usual width.
    const QList<QRectF> cells{QRectF(16, 0, 60, 48), QRectF(91.37, 0, 301.55, 48), QRectF(410.2, 0, 18, 48),
                              QRectF(441.9, 0, 700.25, 48)};
    for (const qreal scale : {1.0, 1.25, 1.5, 2.0})
        for (const QPointF &offset : {QPointF(0, 0), QPointF(0.4, 3.7), QPointF(-5, 11)})
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                QImage expected(QSize(1200, 70) * scale, QImage::Format_ARGB32_Premultiplied);
                // Written in device pixels. The three channels change at different rates and stay
                // between 200 and 249, so a blend that differs shows against some pixel.
                for (int y = 0; y < expected.height(); ++y)
                    for (int x = 0; x < expected.width(); ++x)
                        expected.setPixel(x, y, qRgb(200 + (x * 7 + y * 3) % 50, 210 + x * 5 % 40, 230 + y * 11 % 20));
                expected.setDevicePixelRatio(scale);
                QImage painted = expected.copy();
                {
                    QPainter painter(&painted);
                    painter.setLayoutDirection(direction);
                    painter.translate(offset);
                    // The last argument is the first column to get a bar, so the cell at index 0
                    // stays empty, as in the loop below that starts at 1.
                    ListPageRowPainting::paintLoaderBars(&painter, cells, 1);
                }
                {
                    QPainter painter(&expected);
                    painter.translate(offset);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(AppColors::withOpacity(styles().colors().mutedTextColor, 0.4));
                    for (int c = 1; c < cells.size(); ++c) {
                        const QRectF &cell = cells.at(c);
                        // A bar is 20 narrower than its cell but at least 8 wide: the cell of
                        // 301.55 gets 281.55, and the one of 18 gets 8 instead of -2.
                        const qreal w = std::max<qreal>(8, cell.width() - 20);
                        // The bar starts at the leading edge. For the cell from 410.2 to 428.2
                        // that is x = 410.2 from left to right, and 428.2 - 8 = 420.2 from right
                        // to left.
                        const qreal x = direction == Qt::RightToLeft ? cell.right() - w : cell.left();
                        // In a cell 48 high the bar runs from 11 to 37, and a radius of half its
                        // height rounds the ends fully.
                        painter.drawRoundedRect(QRectF(x, cell.center().y() - 13, w, 26), 13, 13);
                    }
                }
                QVERIFY2(painted == expected,
                         qPrintable(QStringLiteral("scale %1 at %2,%3").arg(scale).arg(offset.x()).arg(offset.y())));
            }
}

// The test class is declared in a .cpp file, so the moc output has to be included below it for its
// slots to be found.
QTEST_MAIN(TestListPage)
#include "test_list_page.moc"
