/*
 * Works the matrix filter panel through its pills, buttons and date picker, then compares the
 * controller's record and the number of times it published. The number matters as much as the
 * record, because a publication is what makes the matrix reload. init() has to run after the
 * registry was cleared: it puts back the managers, the current page and both date selections,
 * which the tests use without a null check. The panels are bound to the tab property m_tab, so a
 * test can change the tab while a panel is alive. Where the expected days depend on the current
 * date, the panel is given a fixed one.
 */
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/filters/quote_order_matrix_date_selection.h"
#include "l10n/app_localizations.h"
#include "temporary_database.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_icon_button.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_pill.h"
#include "widgets/shared/quote_order_filters/quote_order_filters_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_in_page_search_bar_widget.h"
#include "widgets/shared/quote_order_filters/quote_order_matrix_date_picker_widget.h"

#include <QPropertyNotifier>
#include <QtTest>

using Range = QuoteOrderMatrixDateRange;

namespace {

// Counts the publications of a matrix: each flip of its refresh flag.
struct MatrixRefreshCount {
    // Counting starts here, so changes made before this object exists are not included. The
    // callback holds `this`, so the object must stay where it was built.
    explicit MatrixRefreshCount(QuoteOrderMatrixFiltersHolder &matrix)
        : notifier(matrix.bindableRefresh().addNotifier([this] { ++count; }))
    {
    }
    // Declared before the notifier, so it is set to 0 before the callback can run and is still
    // there while the notifier is being removed.
    int count = 0;
    // Holds the registration: the callback stays connected for as long as this member lives.
    QPropertyNotifier notifier;
};

const QDate kPanelToday(2025, 1, 12); // a Sunday

} // namespace

// The matrix filter panel on either matrix: grouping, account managers, dates and Reset, each
// written into the matrix it was given; and the matrix search bar that opens it.
class TestQuoteOrderFiltersPanel final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { ControllerRegistry::clear(); }

    void accountManagersPublishEachChange();
    void groupingOtherThanTheCurrentOnePublishesOnce();
    void datesPublishOnlyWhatChanged();
    void resetReturnsToTheDefaults();
    void otherTabsShowDatesOnly();
    void barOpensOnePanelOfItsWidth();

private:
    // Shared by all tests of the class, so init() sets it back to the first tab.
    QProperty<int> m_tab{0};
    TemporaryDatabase m_db;
};

void TestQuoteOrderFiltersPanel::initTestCase()
{
    m_db.open();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestQuoteOrderFiltersPanel::init()
{
    m_tab = 0;
    SettingsController::instance().setVtxAndChangeAms({{"a1", "Alice"}, {"b2", "Bob"}});
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("quoteMatrix"));
    QuoteMatrixController::instance().ensureDateSelection();
    OrderMatrixController::instance().ensureDateSelection();
}

void TestQuoteOrderFiltersPanel::accountManagersPublishEachChange()
{
    // The panel serves whichever matrix it is handed: here the order matrix.
    OrderMatrixController &orders = OrderMatrixController::instance();
    MatrixRefreshCount published(orders);
    // Watches the matrix that was not handed to the panel; its count has to stay at 0.
    MatrixRefreshCount quotes(QuoteMatrixController::instance());
    QuoteOrderFiltersWidget panel(orders, QStringLiteral("orderMatrix"), QBindable<int>(&m_tab), {}, {});
    panel.amPill("a1")->click();
    QTRY_COMPARE(orders.filters().selectedAms, QStringList{"a1"});
    panel.amPill("b2")->click();
    QTRY_COMPARE(orders.filters().selectedAms, (QStringList{"a1", "b2"}));
    QVERIFY(panel.amPill("a1")->isSelected());
    panel.amPill("a1")->click();
    QTRY_COMPARE(orders.filters().selectedAms, QStringList{"b2"});
    panel.clearAms();
    QCOMPARE(orders.filters().selectedAms, QStringList());
    // Four changes, four publications: a1 on, b2 on, a1 off, and the clearing of what was left.
    QCOMPARE(published.count, 4);
    QCOMPARE(quotes.count, 0);
    // The shared selection is the matrix's own, kept through every new record.
    QCOMPARE(panel.filters().datePickerController, orders.filters().datePickerController);

    // No account managers known: no section, even on the first tab.
    SettingsController::instance().setVtxAndChangeAms({});
    QuoteOrderFiltersWidget bare(orders, QStringLiteral("orderMatrix"), QBindable<int>(&m_tab), {}, {});
    // isHidden() reads the widget's own flag, so it works on a panel that was never shown, where
    // isVisible() would be false for every section.
    QVERIFY(bare.amSection()->isHidden());
}

void TestQuoteOrderFiltersPanel::groupingOtherThanTheCurrentOnePublishesOnce()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    // Set on the selection directly and before the counter exists, so the test begins with a date
    // and a count of 0.
    matrix.filters().datePickerController->setValues({QDate(2025, 1, 3), {}, {}, {}});
    MatrixRefreshCount published(matrix);
    QuoteOrderFiltersWidget panel(matrix, QStringLiteral("quoteMatrix"), QBindable<int>(&m_tab), {}, {});
    // Unfolded first, so that the folding done by the new grouping can be seen.
    panel.setDateSectionExpanded(true);
    // The default is already the current grouping, so this choice must do nothing: no publication,
    // and the date set above stays.
    panel.chooseGrouping(QuoteOrderViewPickerEnum::default_);
    QCOMPARE(published.count, 0);
    QVERIFY(matrix.filters().datePickerController->hasSelection());

    panel.groupingPill(QuoteOrderViewPickerEnum::weeks)->click();
    QTRY_COMPARE(matrix.filters().viewPicker, QuoteOrderViewPickerEnum::weeks);
    // The new grouping and the removal of the dates go out together as one publication, not two.
    QCOMPARE(published.count, 1);
    // A grouping takes the dates away and folds the date section.
    QVERIFY(!matrix.filters().datePickerController->hasSelection());
    QVERIFY(panel.dateSection()->isHidden());
    QVERIFY(panel.groupingPill(QuoteOrderViewPickerEnum::weeks)->isSelected());
    // The next panel on this matrix opens folded too.
    QuoteOrderFiltersWidget next(matrix, QStringLiteral("quoteMatrix"), QBindable<int>(&m_tab), {}, {});
    QVERIFY(next.dateSection()->isHidden());
}

void TestQuoteOrderFiltersPanel::datesPublishOnlyWhatChanged()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    MatrixRefreshCount published(matrix);
    QuoteOrderFiltersWidget panel(matrix, QStringLiteral("quoteMatrix"), QBindable<int>(&m_tab), {}, {},
                                  [] { return kPanelToday; });
    panel.show();
    QVERIFY(panel.dateSection()->isHidden());
    QTest::mouseClick(panel.customDateButton(), Qt::LeftButton);
    QVERIFY(!panel.dateSection()->isHidden());
    QuoteOrderMatrixDatePickerWidget *picker = panel.datePicker();
    // Nothing is picked yet, so there is nothing to apply.
    QVERIFY(!picker->applyButton()->isEnabled());

    // This week, from Sunday the 12th: a range, chosen as such.
    picker->pickShortcut(1);
    // The shortcut writes into the matrix at once, without Apply. The week has seven days with
    // both ends included, so it runs from the 12th to the 18th.
    QCOMPARE(matrix.filters().datePickerController->values().range,
             (std::optional<Range>(Range{QDate(2025, 1, 12), QDate(2025, 1, 18)})));
    QCOMPARE(panel.filters().selectionMode, QuoteOrderMatrixSelectionMode::extendableRange);
    QCOMPARE(matrix.filters().selectionMode, QuoteOrderMatrixSelectionMode::extendableRange);
    QCOMPARE(published.count, 1);
    // Applying the same days again reloads nothing.
    QTRY_VERIFY(picker->applyButton()->isEnabled());
    QTest::mouseClick(picker->applyButton(), Qt::LeftButton);
    QCOMPARE(published.count, 1);
    // Today, twice: a change the first time only.
    picker->pickToday();
    picker->pickToday();
    QCOMPARE(matrix.filters().datePickerController->values().date, std::optional<QDate>(kPanelToday));
    // The week was the first publication and today the second; picking today again adds none.
    QCOMPARE(published.count, 2);
    // A new method with nothing picked on either side publishes nothing.
    picker->resetSelection();
    // Here a day was picked, so emptying the selection is a real change and makes the third
    // publication.
    QCOMPARE(published.count, 3);
    picker->setMethod(QuoteOrderMatrixSelectionMode::multiple);
    QCOMPARE(published.count, 3);
    // The method still changes in the panel's record although nothing was published.
    QCOMPARE(panel.filters().selectionMode, QuoteOrderMatrixSelectionMode::multiple);

    // The shortcut menu lists the seven shortcuts and closes on a choice.
    picker->showShortcutMenu();
    QVERIFY(picker->shortcutMenu());
    QCOMPARE(picker->shortcutMenu()->rowCount(), 7);
    picker->hideShortcutMenu();
    QTRY_VERIFY(!picker->shortcutMenu());
}

void TestQuoteOrderFiltersPanel::resetReturnsToTheDefaults()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    FiltersController &page = FiltersController::instance(QStringLiteral("quoteMatrix"));
    // The search text belongs to the page's own controller and not to the matrix record, so Reset
    // has to clear it separately.
    page.setSearchText(QStringLiteral("Q-1"));
    int pageResets = 0;
    QuoteOrderFiltersWidget panel(
        matrix, QStringLiteral("quoteMatrix"), QBindable<int>(&m_tab), {}, [&pageResets] { ++pageResets; },
        [] { return kPanelToday; });
    panel.show();
    panel.toggleAm("a1");
    panel.datePicker()->pickShortcut(0);
    // Kept from before the reset, to show below that the same object is emptied and not replaced.
    const auto selection = matrix.filters().datePickerController;
    // Created after the manager and the dates were chosen, so it counts the reset alone, which
    // must publish once for all that it clears.
    MatrixRefreshCount published(matrix);
    QTest::mouseClick(panel.resetButton(), Qt::LeftButton);
    QCOMPARE(pageResets, 1);
    QCOMPARE(published.count, 1);
    QCOMPARE(matrix.filters().selectedAms, QStringList());
    QCOMPARE(matrix.filters().viewPicker, QuoteOrderViewPickerEnum::default_);
    QCOMPARE(matrix.filters().datePickerController, selection);
    QVERIFY(!selection->hasSelection());
    QVERIFY(!page.searchText());
    // The picker's own copy is emptied too, without handing anything on.
    QVERIFY(!panel.datePicker()->applyButton()->isEnabled());
    QVERIFY(panel.datePicker()->resetButton()->isHidden());
}

void TestQuoteOrderFiltersPanel::otherTabsShowDatesOnly()
{
    // Set before the panel is built, so this checks the starting layout; the change further down
    // checks that a living panel follows.
    m_tab = 2;
    QuoteOrderFiltersWidget panel(QuoteMatrixController::instance(), QStringLiteral("quoteMatrix"),
                                  QBindable<int>(&m_tab), {}, {});
    QVERIFY(panel.groupingRow()->isHidden());
    QVERIFY(panel.amSection()->isHidden());
    // On this tab the date section is open without a click, while on the first tab it starts
    // folded behind the custom date button.
    QVERIFY(!panel.dateSection()->isHidden());
    // Back on the first tab the grouping and the managers return.
    m_tab = 0;
    // Checked without waiting: the sections have to follow the property as soon as it is assigned.
    QVERIFY(!panel.groupingRow()->isHidden());
    QVERIFY(!panel.amSection()->isHidden());
}

void TestQuoteOrderFiltersPanel::barOpensOnePanelOfItsWidth()
{
    QWidget window;
    window.resize(1500, 800);
    QuoteOrderInPageSearchBarOptions options;
    options.pageLabel = QStringLiteral("Quote Matrix");
    options.pageName = QStringLiteral("quoteMatrix");
    options.parentFocusScope = &window;
    options.tabIndex = QBindable<int>(&m_tab);
    std::function<void()> hide;
    // The bar hands out a function that closes its panel, and the test stores it to call it from
    // outside, as a page would.
    options.registerHideFilters = [&hide](std::function<void()> h) { hide = std::move(h); };
    auto *bar = new QuoteOrderInPageSearchBarWidget(QuoteMatrixController::instance(), std::move(options), &window);
    window.show();
    QCOMPARE(bar->bar()->field()->width(), 270);
    // The panel's share of the width shrinks as the page grows: 650 of 1000 is 65 %, 825 of 1500
    // is 55 % and 1000 of 2000 is 50 %.
    QCOMPARE(bar->bar()->panelWidthFor(1000), 650);
    QCOMPARE(bar->bar()->panelWidthFor(1500), 825);
    QCOMPARE(bar->bar()->panelWidthFor(2000), 1000);

    QTest::mouseClick(bar->filtersButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(bar->filtersPanel());
    QPointer<QWidget> panel = bar->filtersPanel();
    QVERIFY(panel->findChild<QuoteOrderFiltersWidget *>());
    // The window is 1500 wide, so the open panel has the 825 worked out above.
    QCOMPARE(panel->width(), 825);
    QTest::mouseClick(bar->filtersButton()->button(), Qt::LeftButton);
    // A second press while the panel is open must not stack another one on top of it.
    QCOMPARE(window.findChildren<QuoteOrderFiltersWidget *>().size(), 1);
    hide();
    // The panel is destroyed and not just hidden, which the QPointer shows by turning null. It may
    // take a turn of the event loop, hence the retry.
    QTRY_VERIFY(!panel);
}

QTEST_MAIN(TestQuoteOrderFiltersPanel)
#include "test_quote_order_filters_panel.moc"
