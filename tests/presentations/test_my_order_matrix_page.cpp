/*
 * Runs Qt Test cases on the My Order Matrix page and some of its widgets. Case setup starts the
 * back-end process, opens a temporary database and signs in once; the page tests then build their
 * own page and act on it by clicks, keys or direct calls. The controllers are singletons, so
 * filters, status tab and search text outlive a page, as does the back-end's fail switch, and
 * init() resets them before a test. Loads are asynchronous: a test usually notes shownResults(),
 * triggers a change, and reads the list model only once that counter has grown and isLoading() is
 * false.
 */
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "matrix_page_fixture.h"
#include "presentations/menu/my_order_matrix/my_order_matrix_orders_list_model.h"
#include "presentations/menu/my_order_matrix/my_order_matrix_orders_page.h"
#include "presentations/menu/my_order_matrix/my_order_matrix_page.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_details_table_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_filters_button.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_filters_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_dialog.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_order_data_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_shipments_data_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_widget.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_search_field_widget.h"
#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "constants/app_styles.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_pill.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <ctime>

using TestSupport::await;

namespace {

// The state is looked up by section name, so this is the same instance the page's search field
// writes to; tests can read or set the search text here without touching the field.
FiltersController &myOrderFilterState()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::myOrderMatrix));
}

// The records the list shows, in order.
QList<MyOrderMatrixOrderDetailsRef> shownOrders(const MyOrderMatrixOrdersListModel *model)
{
    QList<MyOrderMatrixOrderDetailsRef> out;
    // Head rows hold no order and are skipped, so the size of the result counts orders, while
    // indexes into it are not row indexes of the model.
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->isRecord(i))
            out.append(model->row(i).record);
    return out;
}

// Counts only heads that carry a date range. A head without a range adds nothing, so 0 means "no
// dated groups", not "no head rows at all".
int headerCount(const MyOrderMatrixOrdersListModel *model)
{
    int heads = 0;
    for (int i = 0; i < model->rowCount(); ++i)
        heads += model->kindOf(i) == ListPageRows::Kind::header && model->rangeOf(i) ? 1 : 0;
    return heads;
}

// Finds the overlay by scanning the top-level windows, since opening one hands the test no
// pointer. Returns null while none is visible, so callers wait with QTRY_VERIFY before using the
// result, and wait for null again to know that it has closed.
MyOrderMatrixOrderDetailsDialog *shownDetails()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<MyOrderMatrixOrderDetailsDialog *>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Works like shownDetails(), for the filters panel. A hidden panel does not count, so a null
// result also serves as the sign that the panel has closed.
MyOrderMatrixFiltersWidget *shownFilters()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *panel = qobject_cast<MyOrderMatrixFiltersWidget *>(w); panel && panel->isVisible())
            return panel;
    return nullptr;
}

} // namespace

// My Order Matrix offscreen against the sample back-end, signed in as the partner: the list by
// status tab and time view with its heads, the search, the filters panel, the details overlay
// with shipments and serial numbers, a failed load with Retry.
class TestMyOrderMatrixPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots through the meta-object and runs the tests in the order declared
    // here. The first three names are special: initTestCase() and cleanupTestCase() run once,
    // init() before each test and each data row. A slot ending in _data only supplies rows to the
    // test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listsEveryOrderNewestFirst();
    void statusTabsAndTimeViewsGroup();
    void searchNarrowsAndClearRestores();
    void searchGlyphKeepsTheSearchBarsInset_data();
    void searchGlyphKeepsTheSearchBarsInset();
    void filtersPanelAppliesOnlyATapOutside();
    void eachTimeViewFromThePanelGroups_data();
    void filterChipsReadFromTheLanguagesStart_data();
    void filterChipsReadFromTheLanguagesStart();
    void eachTimeViewFromThePanelGroups();
    void detailsShowLinesShipmentsAndSerials();
    void failedLoadsOfferRetry();
    void vatCaptions_data();
    void vatCaptions();
    void serialCells_data();
    void serialCells();
    void productsCaptionStaysPinned();
    void screenshots_data();
    void screenshots();

private:
    // Plain methods, not slots, so Qt Test does not run them as tests. A check that fails inside
    // them records the failure but returns only from the helper; the calling test goes on.
    void sampleControl(const QString &action);
    void reload(MyOrderMatrixPage &page);

    // Members are destroyed in reverse order: first the back-end, then the database, and last this
    // folder, which QTemporaryDir deletes from disk. Keep the folder first so that it outlasts the
    // others.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestMyOrderMatrixPage::initTestCase()
{
    // A fixed zone gives a timestamp the same local day on any machine. It matters for grouping:
    // 23:30 UTC on 31 January is 00:30 on 1 February in Berlin, which is another month. tzset()
    // makes the C library read the new value.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Moves the per-user configuration into the temporary folder. It has to be set before the
    // steps below, which may read or write settings.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // The sign-in needs a running back-end, so this comes first. If a check in this method fails,
    // Qt Test runs none of the tests.
    QVERIFY(m_backend.start());
    m_data.open();
    QVERIFY(
        SampleBackendAccounts::signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    // The tests need an account that may see this section. Checking it here stops the run at the
    // cause instead of letting later list checks fail.
    QVERIFY(AuthController::instance().accessLevel().myOrderMatrix);
    // Both gaps belong to the shared controller, so setting them to zero once holds for the pages
    // built by the later tests.
    MyOrderMatrixController::instance().sortGap = std::chrono::milliseconds(0);
    MyOrderMatrixController::instance().groupGap = std::chrono::milliseconds(0);
}

void TestMyOrderMatrixPage::init()
{
    // A test that stops between "fail" and "heal" would leave the back-end refusing requests, so
    // the switch is put back before anything else.
    sampleControl(QStringLiteral("heal"));
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    // Empty braces give the default filters, whose time view the panel tests expect to be
    // default_. Together with the "all" tab this yields the plain, undivided list that the tests
    // start from.
    controller.setFilters({});
    controller.setStatusTab(QStringLiteral("all"));
    // No search is nullopt, not an empty string; the search test compares against exactly this
    // after the field is cleared.
    myOrderFilterState().setSearchText(std::nullopt);
}

void TestMyOrderMatrixPage::cleanupTestCase()
{
    // Runs while the application object, the database and the back-end still exist, because they
    // are destroyed only after the last test has ended.
    ControllerRegistry::clear();
}

void TestMyOrderMatrixPage::sampleControl(const QString &action)
{
    // The first argument limits the switch to the "my-orders" area of the sample back-end; the
    // tests here use the actions "fail" and "heal".
    QVERIFY(SampleBackendControl::action(QStringLiteral("my-orders"), action));
}

void TestMyOrderMatrixPage::reload(MyOrderMatrixPage &page)
{
    // Read before the reload starts. Without it, a result already on screen could pass for the new
    // one, and isLoading() alone could be false simply because the load has not begun.
    const int before = page.ordersPage()->shownResults();
    page.handlePageReload();
    // The macro keeps the event loop running while it polls, which the asynchronous answer needs.
    // A failed load also raises the counter, so this helper serves the failure test too.
    QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->shownResults() > before && !page.ordersPage()->isLoading(), 20000);
}

void TestMyOrderMatrixPage::listsEveryOrderNewestFirst()
{
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    reload(page);
    const auto orders = shownOrders(page.ordersPage()->model());
    // A lower bound, so the check does not depend on the exact number of sample orders.
    QVERIFY(orders.size() >= 280);
    // Comparing neighbours is enough to prove the whole order. Equal timestamps are allowed, and
    // starting at 1 keeps i - 1 in range.
    for (qsizetype i = 1; i < orders.size(); ++i)
        QVERIFY(orders[i - 1]->createdAt >= orders[i]->createdAt);
    // The plain list has no dated head; the page opened on "All".
    QCOMPARE(headerCount(page.ordersPage()->model()), 0);
    // Tab 0 is "All"; the status tabs follow from 1.
    QCOMPARE(page.tabs()->index(), 0);
    // Leaving and coming back shows the cached list without a request.
    const auto cached = MyOrderMatrixController::instance().ordersFuture();
    // A future has to exist here, or the comparison at the end could succeed with two empty
    // values.
    QVERIFY(cached);
    MyOrderMatrixPage again;
    again.show();
    // No reload() for the second page: it must reach a result by itself, so its counter is
    // compared with 0 and not with an earlier reading.
    QTRY_VERIFY_WITH_TIMEOUT(again.ordersPage()->shownResults() > 0 && !again.ordersPage()->isLoading(), 20000);
    QCOMPARE(shownOrders(again.ordersPage()->model()).size(), orders.size());
    // The same future proves that no new load was started; an equal number of orders alone would
    // not show that.
    QVERIFY(MyOrderMatrixController::instance().ordersFuture() == cached);
}

void TestMyOrderMatrixPage::statusTabsAndTimeViewsGroup()
{
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    reload(page);
    // The size of the undivided list is the yardstick for both later checks: the sum over the
    // status tabs and the list grouped by months.
    const int all = int(shownOrders(page.ordersPage()->model()).size());
    const QList<QPair<int, OrderStatus>> tabs{
        {1, OrderStatus::open}, {2, OrderStatus::partial}, {3, OrderStatus::completed}, {4, OrderStatus::cancelled}};
    int total = 0;
    for (const auto &[tab, status] : tabs) {
        // Taken again for each tab, because every change of tab must produce a result of its own.
        const int before = page.ordersPage()->shownResults();
        page.chooseTab(tab);
        QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->shownResults() > before && !page.ordersPage()->isLoading(), 20000);
        const auto orders = shownOrders(page.ordersPage()->model());
        QVERIFY(!orders.isEmpty());
        for (const auto &order : orders)
            QCOMPARE(order->orderStatus, status);
        // The default view under a tab is one group: a plain list.
        QCOMPARE(headerCount(page.ordersPage()->model()), 0);
        total += int(orders.size());
    }
    // Each tab was shown to hold only its own status, so an equal sum means that the four tabs
    // together cover the full list, with no order left out.
    QCOMPARE(total, all);
    // The loop ended on tab 4. The controller keeps the tab as a text key, not as the index given
    // to chooseTab().
    QCOMPARE(MyOrderMatrixController::instance().statusTab(), QStringLiteral("cancelled"));

    // By months over 18 months: one head per month, newest first, each group within its month.
    page.chooseTab(0);
    const int before = page.ordersPage()->shownResults();
    // Sets the time view straight on the controller, without the panel; the page has to follow the
    // controller's change by itself.
    MyOrderMatrixController::instance().setFilters({MyOrderMatrixOrderTimeViewEnum::months});
    QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->shownResults() > before && !page.ordersPage()->isLoading(), 20000);
    const MyOrderMatrixOrdersListModel *model = page.ordersPage()->model();
    // One less than the 18 months, so the check still holds when one of them gets no head.
    QVERIFY(headerCount(model) >= 17);
    std::optional<QDateTime> previousStart;
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->kindOf(i) == ListPageRows::Kind::header) {
            const DateRange range = *model->rangeOf(i);
            QCOMPARE(range.startDate->date().day(), 1);
            // The end date is inclusive and the length varies by month. For a start of 1 February
            // 2024, one month on is 1 March, and one day back gives 29 February.
            QCOMPARE(range.endDate->date(), range.startDate->date().addMonths(1).addDays(-1));
            // Empty at the first head, which has nothing to compare with. The strict comparison
            // also rules out two heads for the same month.
            if (previousStart)
                QVERIFY(*range.startDate < *previousStart);
            previousStart = range.startDate;
        } else if (model->isRecord(i)) {
            // Uses the controller's own groupingDate() so that the test does not repeat the rule
            // for which date places an order. For a record row, rangeOf() gives the range of the
            // group it stands in.
            const QDate day = MyOrderMatrixController::groupingDate(*model->row(i).record).date();
            QCOMPARE(day.month(), model->rangeOf(i)->startDate->date().month());
        }
    }
    // Grouping must only arrange the orders: the count without the heads equals that of the plain
    // list.
    QCOMPARE(int(shownOrders(model).size()), all);
}

void TestMyOrderMatrixPage::searchNarrowsAndClearRestores()
{
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    reload(page);
    const auto orders = shownOrders(page.ordersPage()->model());
    // Takes the sixth order as a sample; at() requires the list to have at least that many.
    const QString number = orders.at(5)->orderNo;
    textfields::VDTextField *field = page.searchField()->field();
    field->setText(number);
    // The signal is emitted by hand, as typing would do. The two trailing spaces check that the
    // stored search text is trimmed, since the next line expects the bare number.
    emit field->changed(number + QStringLiteral("  "));
    QCOMPARE(myOrderFilterState().searchText(), std::optional<QString>(number));
    // Waits for a shorter list instead of exactly one order, because the number may also match
    // other orders.
    QTRY_VERIFY_WITH_TIMEOUT(
        shownOrders(page.ordersPage()->model()).size() < orders.size() && !page.ordersPage()->isLoading(), 5000);
    const auto found = shownOrders(page.ordersPage()->model());
    // For the same reason the wanted order only has to be among those found.
    QVERIFY(std::any_of(found.begin(), found.end(), [&](const auto &o) { return o->orderNo == number; }));
    // The clear button returns every order.
    emit field->cleared();
    // Clearing must return to nullopt; an empty string would count as a different state here.
    QCOMPARE(myOrderFilterState().searchText(), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(shownOrders(page.ordersPage()->model()).size(), orders.size(), 5000);
    // A search that finds nothing shows the empty view.
    myOrderFilterState().setSearchText(QStringLiteral("zzqx-none"));
    // An empty list is a usable signal because the full list was on screen just before.
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading() && shownOrders(page.ordersPage()->model()).isEmpty(),
                             5000);
    // Finding nothing is a successful result and must not bring up the failure view with its
    // Retry.
    QVERIFY(!page.ordersPage()->isShowingFailure());
}

void TestMyOrderMatrixPage::searchGlyphKeepsTheSearchBarsInset_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The magnifier stands off the field's outline at its start as in the other list pages' search
// bar, on the right in a right-to-left page; the filters button keeps its room at the far end.
void TestMyOrderMatrixPage::searchGlyphKeepsTheSearchBarsInset()
{
    QFETCH(Qt::LayoutDirection, direction);
    // Gives the distance from the field's starting edge, which is the right edge in a
    // right-to-left page. QRect::right() is left + width - 1, hence the extra 1: in a field 300
    // wide, a part 20 wide at x 270 has right() 289, and 300 - 289 - 1 is 10.
    const auto startInset = [direction](QWidget *field, QWidget *part) {
        const QRect box(part->mapTo(field, QPoint()), part->size());
        return direction == Qt::RightToLeft ? field->width() - box.right() - 1 : box.left();
    };
    // The direction is set on the application as well as on the host, so widgets that ask either
    // of them agree.
    qApp->setLayoutDirection(direction);
    QWidget host;
    host.setLayoutDirection(direction);
    auto *column = new QVBoxLayout(&host);
    // Both search widgets sit in one window under the same direction, so that their insets can be
    // compared directly.
    auto *search = new MyOrderMatrixSearchFieldWidget(&host, {}, &host);
    QProperty<std::optional<QString>> text;
    auto *bar = new VDInPageSearchBarWidget(QBindable<std::optional<QString>>(&text), {}, &host);
    column->addWidget(search);
    column->addWidget(bar);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The two magnifiers are drawn differently and so are found differently: here it is the label
    // with a pixmap, in the other bar the label whose text is the search icon's character.
    QLabel *glyph = nullptr;
    for (auto *label : search->field()->findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            glyph = label;
    QLabel *barGlyph = nullptr;
    for (auto *label : bar->findChildren<QLabel *>())
        if (label->text() == styles().icons().search.glyph())
            barGlyph = label;
    // Both pointers start as null and stay so when no label matches, so this must come before they
    // are used.
    QVERIFY(glyph && barGlyph);
    auto *barField = bar->findChild<textfields::VDTextField *>();
    // The expected value is measured on the other bar, not written as a number, so a change of
    // style there is followed here.
    QCOMPARE(startInset(search->field(), glyph), startInset(barField, barGlyph));
    // The text starts after the glyph, and the filters button ends its room short of the far end.
    const QRect input(search->field()->lineEdit()->mapTo(search->field(), QPoint()),
                      search->field()->lineEdit()->size());
    const QRect icon(glyph->mapTo(search->field(), QPoint()), glyph->size());
    QVERIFY(!input.intersects(icon));
    QWidget *filters = search->filtersButton();
    const QRect button(filters->mapTo(search->field(), QPoint()), filters->size());
    // The mirror image of startInset: the far end is the left edge in a right-to-left page and the
    // right edge otherwise, with the same 1 for QRect::right().
    const int endInset = direction == Qt::RightToLeft ? button.left() : search->field()->width() - button.right() - 1;
    QCOMPARE(endInset, MyOrderMatrixStyle::defaults().searchActionsEnd);
    // The application's direction is global and would otherwise carry over into the tests that
    // follow.
    qApp->setLayoutDirection(Qt::LeftToRight);
}

void TestMyOrderMatrixPage::filtersPanelAppliesOnlyATapOutside()
{
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    // Simulated clicks need a window that is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    MyOrderMatrixFiltersButton *button = page.searchField()->filtersButton();
    // With the default filters restored by init(), the button must be neither lit nor explained by
    // a tooltip.
    QVERIFY(!button->isActive());
    QVERIFY(button->tooltipText().isEmpty());

    // Close without a result: nothing changes.
    QTest::mouseClick(button->button(), Qt::LeftButton);
    QTRY_VERIFY(shownFilters());
    shownFilters()->chip(MyOrderMatrixOrderTimeViewEnum::weeks)->click();
    // A chip changes only the panel's working copy. The controller gets it when the panel closes
    // with a result, which Escape does not give.
    QCOMPARE(shownFilters()->workingCopy().timeView, MyOrderMatrixOrderTimeViewEnum::weeks);
    QTest::keyClick(shownFilters(), Qt::Key_Escape);
    QTRY_VERIFY(!shownFilters());
    QCOMPARE(MyOrderMatrixController::instance().filters().timeView, MyOrderMatrixOrderTimeViewEnum::default_);

    // Weeks, then a tap outside: applied, the button glows and names it.
    QTest::mouseClick(button->button(), Qt::LeftButton);
    QTRY_VERIFY(shownFilters());
    MyOrderMatrixFiltersWidget *panel = shownFilters();
    // A newly opened panel starts from the controller's filters, so the "weeks" choice dropped by
    // Escape must not show up here.
    QVERIFY(panel->chip(MyOrderMatrixOrderTimeViewEnum::default_)->isSelected());
    panel->chip(MyOrderMatrixOrderTimeViewEnum::weeks)->click();
    QVERIFY(panel->chip(MyOrderMatrixOrderTimeViewEnum::weeks)->isSelected());
    QVERIFY(!panel->chip(MyOrderMatrixOrderTimeViewEnum::default_)->isSelected());
    // The panel widget reaches beyond the box with the chips. A point 5 pixels in from its lower
    // left corner is on the widget but outside the box, which counts as a tap outside.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, panel->height() - 5));
    // Polled rather than compared at once, as the filters may be applied only after the click has
    // returned.
    QTRY_COMPARE(MyOrderMatrixController::instance().filters().timeView, MyOrderMatrixOrderTimeViewEnum::weeks);
    QTRY_VERIFY(button->isActive());
    QCOMPARE(button->tooltipText(), QStringLiteral("\u2022 Sort \u2013\u2013 \"By Weeks\""));

    // Reset and a tap outside: back to the plain list.
    QTest::mouseClick(button->button(), Qt::LeftButton);
    QTRY_VERIFY(shownFilters());
    QTest::mouseClick(shownFilters()->resetButton(), Qt::LeftButton);
    // Reset also touches just the working copy and leaves the panel open; the controller still
    // holds "weeks" until the panel closes with a result.
    QCOMPARE(shownFilters()->workingCopy().timeView, MyOrderMatrixOrderTimeViewEnum::default_);
    QVERIFY(shownFilters()->isVisible());
    // Called directly here in place of the outside tap, which was already exercised with a real
    // click above.
    shownFilters()->closeWithResult();
    QTRY_COMPARE(MyOrderMatrixController::instance().filters().timeView, MyOrderMatrixOrderTimeViewEnum::default_);
    QTRY_VERIFY(!button->isActive());
}

void TestMyOrderMatrixPage::eachTimeViewFromThePanelGroups_data()
{
    // The enum travels as an int, which a test column accepts without registering a type.
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("spanDays");
    // The span is counted from the first to the last day, both included in the group: a single day
    // gives 0, and Monday 4 to Sunday 10 March 2024 gives 6. Months differ in length, so -1
    // selects the calendar check instead.
    QTest::newRow("by dates") << int(MyOrderMatrixOrderTimeViewEnum::dates) << 0;
    QTest::newRow("by weeks") << int(MyOrderMatrixOrderTimeViewEnum::weeks) << 6;
    QTest::newRow("by months") << int(MyOrderMatrixOrderTimeViewEnum::months) << -1;
}

// Chosen in the panel and applied by a tap outside it, each time view heads the list with its
// groups: one day, Monday to Sunday, or the 1st to the last day of a month.
void TestMyOrderMatrixPage::eachTimeViewFromThePanelGroups()
{
    QFETCH(int, view);
    QFETCH(int, spanDays);
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    reload(page);
    // Starting without dated heads makes their later appearance proof that the panel's choice was
    // applied.
    QCOMPARE(headerCount(page.ordersPage()->model()), 0);
    QTest::mouseClick(page.searchField()->filtersButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(shownFilters());
    MyOrderMatrixFiltersWidget *panel = shownFilters();
    QTest::mouseClick(panel->chip(MyOrderMatrixOrderTimeViewEnum(view)), Qt::LeftButton);
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(5, panel->height() - 5));
    QTRY_VERIFY(!shownFilters());
    QTRY_COMPARE(int(MyOrderMatrixController::instance().filters().timeView), view);
    const MyOrderMatrixOrdersListModel *model = page.ordersPage()->model();
    // More than one head is needed, so that a list left in a single group cannot pass.
    QTRY_VERIFY_WITH_TIMEOUT(headerCount(model) > 1 && !page.ordersPage()->isLoading(), 20000);
    for (int i = 0; i < model->rowCount(); ++i) {
        // Heads without a range are passed over before rangeOf() is dereferenced below.
        if (model->kindOf(i) != ListPageRows::Kind::header || !model->rangeOf(i))
            continue;
        const QDate start = model->rangeOf(i)->startDate->date();
        const QDate end = model->rangeOf(i)->endDate->date();
        if (spanDays >= 0) {
            QCOMPARE(start.daysTo(end), qint64(spanDays));
        } else {
            QCOMPARE(start.day(), 1);
            QCOMPARE(end, start.addMonths(1).addDays(-1));
        }
    }
}

void TestMyOrderMatrixPage::filterChipsReadFromTheLanguagesStart_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
}

// "Default" comes first in the reading direction: at the left in English, at the right in Arabic.
void TestMyOrderMatrixPage::filterChipsReadFromTheLanguagesStart()
{
    QFETCH(QString, language);
    // Set before the page is built, so that its texts and layout are made in this language.
    AppLocalizations::setCurrentLanguage(language);
    const bool rtl = language == QLatin1String("ar");
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(page.searchField()->filtersButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(shownFilters());
    MyOrderMatrixFiltersWidget *panel = shownFilters();
    // Centres are compared in the panel's own coordinates, so the differing widths of the chips
    // play no part.
    const auto centreX = [panel](MyOrderMatrixOrderTimeViewEnum view) {
        QWidget *chip = panel->chip(view);
        return chip->mapTo(panel, chip->rect().center()).x();
    };
    const int first = centreX(MyOrderMatrixOrderTimeViewEnum::default_);
    const int second = centreX(MyOrderMatrixOrderTimeViewEnum::dates);
    // Closes the panel without a result, leaving the shared filters as they were.
    panel->reject();
    QTRY_VERIFY(!shownFilters());
    // The language is global and is put back before the comparison, because a failing QVERIFY2
    // returns at once and would skip anything after it.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    QVERIFY2(rtl ? first > second : first < second, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
}

void TestMyOrderMatrixPage::detailsShowLinesShipmentsAndSerials()
{
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    reload(page);
    const MyOrderMatrixOrdersListModel *model = page.ordersPage()->model();
    // -1 means "not found yet". The loop keeps the first row of each status and stops once it has
    // both; these are model rows, heads included, as openRow() expects.
    int completedRow = -1;
    int openRow = -1;
    for (int i = 0; i < model->rowCount() && (completedRow < 0 || openRow < 0); ++i) {
        if (!model->isRecord(i))
            continue;
        if (completedRow < 0 && model->row(i).record->orderStatus == OrderStatus::completed)
            completedRow = i;
        if (openRow < 0 && model->row(i).record->orderStatus == OrderStatus::open)
            openRow = i;
    }
    QVERIFY(completedRow >= 0 && openRow >= 0);

    // A click on a completed order opens its details for that order's id.
    page.ordersPage()->openRow(completedRow);
    QTRY_VERIFY(shownDetails());
    auto *details = qobject_cast<MyOrderMatrixOrderDetailsWidget *>(shownDetails()->content());
    QCOMPARE(details->orderId(), model->row(completedRow).record->orderId);
    // The dialog appears before its data; the tables are filled only once the view has switched to
    // data.
    QTRY_COMPARE_WITH_TIMEOUT(details->view(), MyOrderMatrixOrderDetailsWidget::View::data, 10000);
    QCOMPARE(details->findChild<QLabel *>(QStringLiteral("detailsTitle"))->text(),
             QStringLiteral("PO# ") + model->row(completedRow).record->orderNo);
    // The partner's session holds no account-manager names: the AM cell shows the dash.
    QVERIFY(SettingsController::instance().vtxAndChangeAms().isEmpty());
    // The dash is U+2013, an en dash, not a hyphen.
    QCOMPARE(details->orderTab()->headerTable()->label(1, 1)->text(), QStringLiteral("\u2013"));
    MyOrderMatrixDetailsTableWidget *products = details->orderTab()->productsTable();
    // Row 0 holds the captions, so two rows mean at least one product, and the products start at
    // row 1 with "1.".
    QVERIFY(products->rowCount() >= 2);
    QCOMPARE(products->label(1, 0)->text(), QStringLiteral("1."));
    // A completed order has nothing pending.
    for (int r = 1; r < products->rowCount(); ++r)
        QCOMPARE(products->label(r, 6)->text(), QStringLiteral("0"));
    MyOrderMatrixOrderDetailsShipmentsDataWidget *shipments = details->shipmentsTab();
    // The first shipment is selected from the start; an order without shipments reports -1, as
    // checked further down.
    QCOMPARE(shipments->selectedShipment(), 0);
    QVERIFY(!shipments->shipmentButtons().isEmpty());
    MyOrderMatrixDetailsTableWidget *lines = shipments->linesTable();
    QVERIFY(lines->rowCount() >= 2);
    // With several serials the tooltip holds the complete list. A single one has no tooltip, so
    // the cell's text is read instead; serialCells() checks this rule.
    const QString serials =
        lines->label(1, 3)->toolTip().isEmpty() ? lines->label(1, 3)->text() : lines->label(1, 3)->toolTip();
    QVERIFY(serials.startsWith(QStringLiteral("SN")));
    // Two separators in a row would mean that an empty serial number had been joined into the
    // text.
    QVERIFY(!serials.contains(QStringLiteral(", ,")));
    details->tabs()->setIndex(1);
    // Switching can be shown only with two or more shipments. The selection is exclusive: choosing
    // the last button must release the first.
    if (shipments->shipmentButtons().size() > 1) {
        const int last = int(shipments->shipmentButtons().size()) - 1;
        shipments->selectShipment(last);
        QCOMPARE(shipments->selectedShipment(), last);
        QVERIFY(shipments->shipmentButtons().last()->isSelected());
        QVERIFY(!shipments->shipmentButtons().first()->isSelected());
    }
    // Escape closes it.
    QTest::keyClick(shownDetails(), Qt::Key_Escape);
    QTRY_VERIFY(!shownDetails());

    // An open order has no shipments.
    page.ordersPage()->openRow(openRow);
    QTRY_VERIFY(shownDetails());
    // Fetched again, because the earlier pointer belonged to the dialog that has just closed.
    details = qobject_cast<MyOrderMatrixOrderDetailsWidget *>(shownDetails()->content());
    QTRY_COMPARE_WITH_TIMEOUT(details->view(), MyOrderMatrixOrderDetailsWidget::View::data, 10000);
    QCOMPARE(details->shipmentsTab()->selectedShipment(), -1);
    QVERIFY(details->shipmentsTab()->findChild<QWidget *>(QStringLiteral("detailsNoShipments")));
    // A tap outside the panel closes it.
    MyOrderMatrixOrderDetailsDialog *dialog = shownDetails();
    // The dialog covers more than its visible panel, so its upper left corner lies outside that
    // panel.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(!shownDetails());
}

void TestMyOrderMatrixPage::failedLoadsOfferRetry()
{
    MyOrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    reload(page);
    // Taken before the back-end starts to fail, since a failed list offers no order to pick. Its
    // id is needed below to open the details.
    const MyOrderMatrixOrderDetailsRef first = shownOrders(page.ordersPage()->model()).first();
    sampleControl(QStringLiteral("fail"));
    // The list: the failure stays cached across a tab change until Retry.
    reload(page);
    // reload() returned because a failure counts as a shown result too; this tells the two
    // outcomes apart.
    QVERIFY(page.ordersPage()->isShowingFailure());
    // A refusal shows the title with the back-end's words, not the connection tip.
    QStringList listTexts;
    for (const QLabel *label : page.ordersPage()->resultPanel()->findChildren<QLabel *>())
        listTexts.append(label->text());
    // Title and back-end message share one label, separated by a line break, so the whole text is
    // compared as one entry.
    QVERIFY2(listTexts.contains(QStringLiteral("Failed to load the orders.\nThe sample back-end was told to fail")),
             qPrintable(listTexts.join(QLatin1Char('|'))));
    int before = page.ordersPage()->shownResults();
    page.chooseTab(1);
    QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->shownResults() > before && !page.ordersPage()->isLoading(), 20000);
    QVERIFY(page.ordersPage()->isShowingFailure());

    // The details: the failure view, then Retry once the back-end is back.
    MyOrderMatrixOrderDetailsWidget::open(&page, first->orderId);
    QTRY_VERIFY(shownDetails());
    auto *details = qobject_cast<MyOrderMatrixOrderDetailsWidget *>(shownDetails()->content());
    QTRY_COMPARE_WITH_TIMEOUT(details->view(), MyOrderMatrixOrderDetailsWidget::View::failed, 10000);
    // A refusal is shown in the back-end's words, not as a connection problem.
    QStringList failureTexts;
    for (const QLabel *label : details->failureText()->findChildren<QLabel *>())
        failureTexts.append(label->text());
    QVERIFY2(failureTexts.join(QLatin1Char('\n')).contains(QStringLiteral("The sample back-end was told to fail")),
             qPrintable(failureTexts.join(QLatin1Char('|'))));
    QVERIFY(!failureTexts.join(QLatin1Char('\n')).contains(Tr::constantPleaseCheckYourInternetConnectionIsStable()));
    // The back-end must recover before Retry is pressed, or the second attempt would fail as well.
    // The same widget then moves from failed to data, so the pointer stays in use.
    sampleControl(QStringLiteral("heal"));
    QTest::mouseClick(details->retryButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(details->view(), MyOrderMatrixOrderDetailsWidget::View::data, 10000);
    shownDetails()->reject();
    QTRY_VERIFY(!shownDetails());

    // Loading the details does not repair the list, which still shows its own failure and needs
    // its own Retry.
    before = page.ordersPage()->shownResults();
    QTest::mouseClick(page.ordersPage()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->shownResults() > before && !page.ordersPage()->isLoading(), 20000);
    QVERIFY(!page.ordersPage()->isShowingFailure());
    QVERIFY(!shownOrders(page.ordersPage()->model()).isEmpty());
}

void TestMyOrderMatrixPage::vatCaptions_data()
{
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("caption");
    QTest::newRow("five") << "5"
                          << "VAT (5%)";
    QTest::newRow("zero") << "0"
                          << "VAT";
    // The rate comes as text. This row makes sure that zero is recognised by value and not by its
    // spelling, while the last row treats text that is no number like a missing rate.
    QTest::newRow("zero with decimals") << "0.00"
                                        << "VAT";
    QTest::newRow("empty") << ""
                           << "VAT";
    QTest::newRow("not a number") << "n/a"
                                  << "VAT";
}

// The order tab names a percentage only when there is one.
void TestMyOrderMatrixPage::vatCaptions()
{
    QFETCH(QString, vat);
    QFETCH(QString, caption);
    QCOMPARE(MyOrderMatrixOrderDetailsOrderDataWidget::vatCaption(vat), caption);
}

void TestMyOrderMatrixPage::serialCells_data()
{
    // The cell joins the serials with a comma and a space on one line, and the tooltip puts one on
    // each line. With one serial the tooltip would only repeat the cell, so it is empty.
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("none") << QStringList{} << ""
                          << "";
    QTest::newRow("one: no tooltip") << QStringList{"SN1"} << "SN1"
                                     << "";
    QTest::newRow("three: one a line") << QStringList{"SN1", "SN2", "SN3"} << "SN1, SN2, SN3"
                                       << "SN1\nSN2\nSN3";
}

void TestMyOrderMatrixPage::serialCells()
{
    QFETCH(QStringList, serials);
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    QCOMPARE(MyOrderMatrixOrderDetailsShipmentsDataWidget::serialText(serials), text);
    QCOMPARE(MyOrderMatrixOrderDetailsShipmentsDataWidget::serialTooltip(serials), tooltip);
}

// Thirty lines in a short tab: scrolled into the lines, their caption row stays at the top; the
// quantities and what is pending follow the lines.
void TestMyOrderMatrixPage::productsCaptionStaysPinned()
{
    // The order is built in memory and passed straight to the widget, so this test needs neither a
    // page nor a request.
    MyOrderMatrixOrderRemoteModel order;
    order.orderDetail.orderNo = QStringLiteral("PO-1");
    order.orderDetail.currency = QStringLiteral("USD");
    order.orderDetail.vat = QStringLiteral("5");
    // Thirty lines make the content taller than the 400 pixel tab, which gives the scroll bar a
    // range. The first line has a large quantity to show digit grouping.
    for (int i = 0; i < 30; ++i) {
        MyOrderMatrixOrderProductRemoteModel line;
        line.partCode = QStringLiteral("VX-%1").arg(i);
        line.orderQty = i == 0 ? QStringLiteral("1200000") : QStringLiteral("10");
        line.shipmentQty = QStringLiteral("4");
        line.unitPrice = QStringLiteral("1999.99");
        order.orderProductList.append(line);
    }
    MyOrderMatrixOrderDetailsOrderDataWidget tab(order);
    tab.resize(900, 400);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    MyOrderMatrixDetailsTableWidget *products = tab.productsTable();
    // Quantities use Indian grouping: three digits on the right, then pairs, so 1200000 becomes
    // 12,00,000. Row 1 is the first line because row 0 holds the captions.
    QCOMPARE(products->label(1, 2)->text(), QStringLiteral("12,00,000"));
    QCOMPARE(products->label(2, 2)->text(), QStringLiteral("10"));
    // Column 6 is what is pending: 10 ordered minus 4 shipped leaves 6.
    QCOMPARE(products->label(2, 6)->text(), QStringLiteral("6"));
    QCOMPARE(products->label(2, 3)->text(), QStringLiteral("$1,999.99"));
    QCOMPARE(tab.totalsTable()->label(0, 1)->text(), QStringLiteral("VAT (5%)"));
    // The pinned caption is a child of the viewport, not of the scrolled content, so it can stay
    // in place while the table moves beneath it.
    auto *pinned = tab.viewport()->findChild<QWidget *>(QStringLiteral("pinnedCaption"));
    QVERIFY(pinned);
    QVERIFY(!pinned->isVisible());
    // The table's top in the scrolled content plus 200 pixels: far enough for the table's own
    // caption row to leave the view while its lines still fill it.
    const int into = products->mapTo(tab.widget(), QPoint(0, 0)).y() + 200;
    tab.verticalScrollBar()->setValue(into);
    QTRY_VERIFY(pinned->isVisible());
    QCOMPARE(pinned->y(), 0);
    // Back at the top the table shows its own caption row, so the pinned copy has to go.
    tab.verticalScrollBar()->setValue(0);
    QTRY_VERIFY(!pinned->isVisible());
}

void TestMyOrderMatrixPage::screenshots_data()
{
    // Two languages times four sizes give eight rows, with names such as "en 1280x720".
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1300, 820), QSize(1600, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

// The page (plain, by weeks), the filters panel and the overlay's two tabs and failure.
void TestMyOrderMatrixPage::screenshots()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);
    // Without a target folder each row is skipped before any window is built, so an ordinary test
    // run makes no pictures.
    if (MatrixPageFixture::ScreenshotWindow::folder().isEmpty())
        QSKIP("VTX_SCREENSHOT_DIR names no folder");
    MatrixPageFixture::ScreenshotWindow shots(language, size.width(), size.height());
    auto *page = new MyOrderMatrixPage;
    shots.show(page);
    reload(*page);
    const QString prefix = QStringLiteral("my_order_matrix");
    QVERIFY(shots.save(prefix, QStringLiteral("list")));
    int before = page->ordersPage()->shownResults();
    MyOrderMatrixController::instance().setFilters({MyOrderMatrixOrderTimeViewEnum::weeks});
    QTRY_VERIFY_WITH_TIMEOUT(page->ordersPage()->shownResults() > before && !page->ordersPage()->isLoading(), 20000);
    QVERIFY(shots.save(prefix, QStringLiteral("weeks")));
    before = page->ordersPage()->shownResults();
    MyOrderMatrixController::instance().setFilters({MyOrderMatrixOrderTimeViewEnum::months});
    QTRY_VERIFY_WITH_TIMEOUT(page->ordersPage()->shownResults() > before && !page->ordersPage()->isLoading(), 20000);
    QVERIFY(shots.save(prefix, QStringLiteral("months")));
    const QString folder = MatrixPageFixture::ScreenshotWindow::folder();
    // The panel and the overlay are windows of their own, so they are grabbed directly instead of
    // through the page's window. The name is made of prefix, language, width and part, for example
    // my_order_matrix_en_1280_filters.png; the four widths differ, so rows do not overwrite each
    // other.
    const auto saveTop = [&](QWidget *w, const QString &name) {
        QVERIFY(w->grab().save(QDir(folder).filePath(
            QStringLiteral("%1_%2_%3_%4.png").arg(prefix, language).arg(size.width()).arg(name))));
    };
    QTest::mouseClick(page->searchField()->filtersButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(shownFilters());
    saveTop(shownFilters(), QStringLiteral("filters"));
    shownFilters()->reject();
    QTRY_VERIFY(!shownFilters());
    // Returns from the months view to the plain list before an order is looked up in it.
    MyOrderMatrixController::instance().setFilters({});

    const MyOrderMatrixOrdersListModel *model = page->ordersPage()->model();
    // Waits until orders are present, as the change of filters may still be rebuilding the list.
    QTRY_VERIFY_WITH_TIMEOUT(!page->ordersPage()->isLoading() && model->recordCount() > 0, 20000);
    // Stops at the first partial order; -1 remains when there is none, and the check below then
    // ends the test before the row is used.
    int row = -1;
    for (int i = 0; i < model->rowCount() && row < 0; ++i)
        if (model->isRecord(i) && model->row(i).record->orderStatus == OrderStatus::partial)
            row = i;
    QVERIFY(row >= 0);
    // Kept: the list may be rebuilt while the overlay is open.
    const QString orderId = model->row(row).record->orderId;
    page->ordersPage()->openRow(row);
    QTRY_VERIFY(shownDetails());
    auto *details = qobject_cast<MyOrderMatrixOrderDetailsWidget *>(shownDetails()->content());
    QTRY_COMPARE_WITH_TIMEOUT(details->view(), MyOrderMatrixOrderDetailsWidget::View::data, 10000);
    saveTop(shownDetails(), QStringLiteral("details_order"));
    details->tabs()->setIndex(1);
    saveTop(shownDetails(), QStringLiteral("details_shipments"));
    shownDetails()->reject();
    QTRY_VERIFY(!shownDetails());
    sampleControl(QStringLiteral("fail"));
    // Uses the saved id, not the row, so the failure picture does not depend on what the list
    // holds by now.
    MyOrderMatrixOrderDetailsWidget::open(page, orderId);
    QTRY_VERIFY(shownDetails());
    details = qobject_cast<MyOrderMatrixOrderDetailsWidget *>(shownDetails()->content());
    QTRY_COMPARE_WITH_TIMEOUT(details->view(), MyOrderMatrixOrderDetailsWidget::View::failed, 10000);
    saveTop(shownDetails(), QStringLiteral("details_failure"));
    shownDetails()->reject();
    sampleControl(QStringLiteral("heal"));
    QTRY_VERIFY(!shownDetails());
}

// Creates the application object and runs the test class. The .moc include below is needed because
// a class with Q_OBJECT is declared in this source file rather than in a header.
QTEST_MAIN(TestMyOrderMatrixPage)
#include "test_my_order_matrix_page.moc"
