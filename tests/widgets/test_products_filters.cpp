/*
 * Exercises the product filters from the rules for column switches up to the complete panel,
 * mostly by changing one side, widget or controller, and reading the other. The controllers are
 * shared instances, so each test starts from the same three categories and stored facets, and the
 * registry is cleared after it. Facet choices belong to a page and are keyed by category index,
 * which ties the category tree, the stored facets and the expected maps together. A loopback
 * server stands in for the endpoints and answers with currency rates or, on request, with a
 * failure.
 */
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/product_facet_selection.h"
#include "controllers/catalog/products_column_visibility_rules.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/local/catalog/product_filters_local_model.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/custom_switch_widget.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/buttons/vd_text_button.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/base/vd_tab_bar_base.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/products_filters/products_columns_visibility_widget.h"
#include "widgets/shared/products_filters/products_ex_works_availability_widget.h"
#include "widgets/shared/products_filters/products_filters_icon_button.h"
#include "widgets/shared/products_filters/products_filters_memory.h"
#include "widgets/shared/products_filters/products_filters_pill_wrap.h"
#include "widgets/shared/products_filters/products_filters_widget.h"
#include "widgets/shared/products_filters/products_general_filters_widget.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "widgets/shared/products_filters/products_price_column_label.h"

#include <QAbstractButton>
#include <QtTest>

using Facet = ProductFacetSelection::Facet;
using C = ProductsDataVisibilityController;
namespace R = ProductsColumnVisibilityRules;

using ColumnSteps = QList<std::pair<int, bool>>;

namespace {

// Three categories; the first two offer types and series, the third offers nothing.
ProductFiltersLocalModel storedFacets()
{
    // The position in the list is the category index and must match threeCategories(): 0 is
    // switches, 1 is routers and 2 is cables. Type is offered by the first two, series by switches
    // alone and speed by routers alone, so the shown groups tell which categories are selected.
    ProductFiltersLocalModel stored;
    SingleProductFilterLocalModel switches;
    switches.type = QStringList{"managed", "unmanaged"};
    switches.series = QStringList{"S1", "S2"};
    SingleProductFilterLocalModel routers;
    routers.type = QStringList{"edge"};
    routers.speed = QStringList{"1G", "10G"};
    stored.filtersList = {switches, routers, std::nullopt};
    return stored;
}

ProductSidebarEntity threeCategories()
{
    // The two lists run in parallel: a tab's title and its filter key share one index.
    ProductSidebarEntity tree;
    tree.productTabs = {"Switches", "Routers", "Cables"};
    tree.categoryFilters = {"switches", "routers", "cables"};
    return tree;
}

// What is left out matters as much as what is set. There is no right for the UAE office, for
// minimum stock or for incoming stock, and columnRowsFollowRights() relies on those gaps.
AppAccessLevelEntity staffRights()
{
    AppAccessLevelEntity al;
    al.stockQty = al.uaeStock = al.chinaStock = al.priceView = al.showL1price = al.showL2price = al.showGpl = true;
    al.stockColor = true;
    return al;
}

// Countries "uae" (usd $, aed, eur) and "india" (inr ₹, usd $), all visible.
void givePriceColumns(AppAccessLevelEntity &al)
{
    // The empty symbol of "aed" is deliberate input: the label then has to fall back to the
    // currency code.
    ProductPriceV2ColumnFilterDataEntity uae{"uae", "ae", {{"usd", "$"}, {"aed", ""}, {"eur", "€"}}};
    ProductPriceV2ColumnFilterDataEntity india{"india", "in", {{"inr", "₹"}, {"usd", "$"}}};
    al.priceColumns = {uae, india};
    // Has the shape of priceColumns, one row for each country and one flag for each currency. A
    // test that shortens the one has to shorten the other.
    al.priceGrid = {{true, true, true}, {true, true}};
}

// Accepts a chip or a plain button, since a chip is clicked through the button it holds. A null
// widget fails the test here, but QVERIFY returns from this helper only.
void click(QWidget *w)
{
    QVERIFY(w);
    if (auto *chip = qobject_cast<VDChipWidget *>(w))
        w = chip->button();
    auto *button = qobject_cast<QAbstractButton *>(w);
    QVERIFY(button);
    button->click();
}

// A null widget, or one that is no chip, counts as not selected.
bool chipSelected(QWidget *w)
{
    auto *chip = qobject_cast<VDChipWidget *>(w);
    return chip && chip->isSelected();
}

// Passes a missing row on as null, so the caller's QVERIFY reports it and nothing is dereferenced.
CustomSwitchWidget *switchOf(QWidget *row)
{
    return row ? row->findChild<CustomSwitchWidget *>() : nullptr;
}

} // namespace

// The database and the server serve the whole run, while init() sets the page and the failure flag
// back before each test.
class TestProductsFilters final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once, and init() and cleanup() around each test and each row of a data
    // table. No row therefore inherits the switches of the one before.
    void initTestCase();
    void init();
    void cleanup();

    void parentFollowsChildren_data();
    void parentFollowsChildren();
    void parentSetsOnlyPermittedChildren();
    void exWorksAndAvailabilityExclude_data();
    void exWorksAndAvailabilityExclude();
    void columnRowsFollowRights();
    void priceLevelLabels_data();
    void priceLevelLabels();

    void buttonSummarisesAndClearsFacets();
    void panelWidth_data();
    void panelWidth();
    void tabsOnlyOnPriceListPagesAndRemembered();
    void panelResetClearsEverythingItOwns();

    void categoryChipsAndFacetGroups();
    void facetSelectAllAndReset();
    void priceTabsHideAndClampCurrency();
    void localCurrencyRatesAskedOncePerCountry();

private:
    // Changes the page for filters() and for the widgets together; setting just one would make a
    // test write to one page and read another.
    void usePage(const QString &page);
    // Looks the controller up at each call. A stored reference would go stale when the page
    // changes or cleanup() clears the registry.
    FiltersController &filters() { return FiltersController::instance(m_page); }

    TemporaryDatabase m_db;
    LoopbackHttpServer m_server;
    QString m_page = QStringLiteral("documents");
    // The server's handler reads this at each request, so a test can turn failure on and off while
    // it runs.
    bool m_ratesFail = false;
};

void TestProductsFilters::initTestCase()
{
    m_db.open();
    // The server has to be listening before the endpoints are pointed at it below.
    QVERIFY(m_server.listen() != 0);
    m_server.setFallback([this](const LoopbackRequest &) {
        if (m_ratesFail)
            return LoopbackResponse::json(R"({"status":"0","message":"No rates"})");
        return LoopbackResponse::json(
            R"({"status":"1","local_currency_column":"aed","current_currency":{"AED":3.67,"USD":1}})");
    });
    TestSupport::useServerForAllEndpoints(m_server);
    // The expected labels and tooltips are English texts, so the language is fixed for the run.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestProductsFilters::init()
{
    // Three matches the tree and the stored facets. The emptied facet maps are expected to keep
    // the keys 0, 1 and 2.
    FiltersManagerController::instance().setCategoryCountSource([] { return 3; });
    SettingsController::instance().setProductSidebar(threeCategories());
    FiltersManagerController::instance().setFilters(storedFacets());
    usePage(QStringLiteral("documents"));
    m_ratesFail = false;
    // Drops what earlier tests sent, so a request count belongs to the current test.
    m_server.clearRequests();
}

void TestProductsFilters::cleanup()
{
    // The remembered tab is cleared in its own call; left in place, it would open a later test's
    // panel on the wrong tab.
    ProductsFiltersMemory::clear();
    ControllerRegistry::clear();
}

void TestProductsFilters::usePage(const QString &page)
{
    m_page = page;
    FiltersManagerController::instance().setCurrentPage(page);
}

// ---- Column families ------------------------------------------------------------------------

void TestProductsFilters::parentFollowsChildren_data()
{
    // Steps on the China and UAE stock rows (UAE stands for its office and warehouse rows too).
    QTest::addColumn<ColumnSteps>("steps");
    // Holds one expected parent value for each step, so both lists in a row have the same length.
    QTest::addColumn<QList<bool>>("parentAfter");
    using S = ColumnSteps;
    // After China goes off, UAE is still on and the parent stays on; after UAE goes off too, no
    // child is left on and the parent follows.
    QTest::newRow("one off leaves the parent on, both off turn it off")
        << S{{0, false}, {1, false}} << QList<bool>{true, false};
    // A mixed state leaves the parent as it was. China alone coming back on therefore keeps it
    // off, though China alone had kept it on in the first row.
    QTest::newRow("one back on leaves it off, both on turn it on")
        << S{{0, false}, {1, false}, {0, true}, {1, true}} << QList<bool>{true, false, false, true};
}

void TestProductsFilters::parentFollowsChildren()
{
    QFETCH(ColumnSteps, steps);
    QFETCH(QList<bool>, parentAfter);
    // Only China and UAE stock are visible; the UAE office and warehouse count with UAE.
    AppAccessLevelEntity al;
    al.stockQty = al.chinaStock = al.uaeStock = true;
    C &c = C::instance();
    for (int i = 0; i < steps.size(); ++i) {
        const auto [row, on] = steps.at(i);
        if (row == 0) {
            R::setStockChild(c, al, R::StockChild::chinaStock, on);
        } else {
            // The three UAE switches have to move together here, because the office and the
            // warehouse count as visible children under the UAE right. Leaving one behind would
            // keep the family mixed and the parent unchanged.
            for (auto child : {R::StockChild::uaeStock, R::StockChild::uaeOfficeStock, R::StockChild::uaeWhStock})
                R::setStockChild(c, al, child, on);
        }
        QCOMPARE(c.stockColumn(), parentAfter.at(i));
    }

    // A family with a single visible child follows it both ways; GPL alone drives the price parent.
    AppAccessLevelEntity gplOnly;
    // With one visible child there is no mixed state, so the parent takes the child's value at
    // once in both directions.
    gplOnly.showGpl = true;
    R::setPriceChild(c, gplOnly, R::PriceChild::gpl, false);
    QVERIFY(!c.priceColumn());
    R::setPriceChild(c, gplOnly, R::PriceChild::gpl, true);
    QVERIFY(c.priceColumn());
}

void TestProductsFilters::parentSetsOnlyPermittedChildren()
{
    AppAccessLevelEntity al;
    al.stockQty = al.uaeStock = al.usaStock = al.usaIncoming = true; // no uaeOfficeStock
    C &c = C::instance();
    // Writes to the children the rights allow and leaves the rest alone: UAE goes off, while the
    // office and China keep the value they started with.
    R::setStockParent(c, al, false);
    QVERIFY(!c.stockColumn());
    QVERIFY(!c.uaeStockColumn());
    QVERIFY(c.uaeOfficeColumn());  // its row shows under uaeStock, its switch follows its own right
    QVERIFY(c.chinaStockColumn()); // not granted
    R::setStockParent(c, al, true);
    // The USA switches start off, so finding them on shows that the parent really wrote to them.
    QVERIFY(c.usaStockColumn());
    QVERIFY(c.usaIncomingColumn());

    // Reset puts the initial values back without any right, the USA columns off.
    R::resetColumns(c);
    // Walks the controller's own table of switches, so a switch added there is checked here
    // without a change to this test.
    for (const C::Switch &s : C::switches())
        QCOMPARE((c.*s.member)().value(), s.initial);
}

void TestProductsFilters::exWorksAndAvailabilityExclude_data()
{
    // A name switches that entry on and a leading "-" switches it off. The second list names what
    // must be on at the end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("on");
    // Choosing a location clears the one before, so Shenzhen alone remains.
    QTest::newRow("one location at a time") << QStringList{"dubai", "shenzhen"} << QStringList{"shenzhen"};
    QTest::newRow("switching the one on off leaves none") << QStringList{"india", "-india"} << QStringList{};
    QTest::newRow("ready and low together")
        << QStringList{"ready", "low", "incoming"} << QStringList{"ready", "low", "incoming"};
    // Out of stock excludes ready and low but not incoming, so the first three can stand together
    // and incoming survives the fourth step.
    QTest::newRow("out of stock turns ready and low off")
        << QStringList{"ready", "low", "incoming", "out"} << QStringList{"incoming", "out"};
    QTest::newRow("ready turns out of stock off") << QStringList{"out", "ready"} << QStringList{"ready"};
}

void TestProductsFilters::exWorksAndAvailabilityExclude()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, on);
    C &c = C::instance();
    // Pairs each name with the function that reads its switch, so all eight can be checked in one
    // loop.
    const QList<std::pair<QString, QBindable<bool> (C::*)()>> named{
        {"dubai", &C::bindableExWorksDubai},           {"shenzhen", &C::bindableExWorksShenzhen},
        {"india", &C::bindableExWorksIndia},           {"delaware", &C::bindableExWorksDelaware},
        {"ready", &C::bindableReadyStockFilter},       {"low", &C::bindableLowStockFilter},
        {"incoming", &C::bindableIncomingStockFilter}, {"out", &C::bindableOutOfStockFilter}};
    const QHash<QString, R::ExWorksLocation> locations{{"dubai", R::ExWorksLocation::dubai},
                                                       {"shenzhen", R::ExWorksLocation::shenzhen},
                                                       {"india", R::ExWorksLocation::india},
                                                       {"delaware", R::ExWorksLocation::delaware}};
    const QHash<QString, R::Availability> classes{{"ready", R::Availability::readyStock},
                                                  {"low", R::Availability::lowStock},
                                                  {"incoming", R::Availability::incomingStock},
                                                  {"out", R::Availability::outOfStock}};
    // Taken by value, because the loop strips the minus sign from its copy.
    for (QString step : steps) {
        // The sign has to be read before it is removed: "-india" gives false first and then
        // becomes "india".
        const bool value = !step.startsWith('-');
        step.remove('-');
        // A name that is no location is taken as an availability class, so a new name has to be
        // added to one of the two tables.
        if (locations.contains(step))
            R::setExWorks(c, locations.value(step), value);
        else
            R::setAvailability(c, classes.value(step), value);
    }
    // Checks the switches that should be off as well. After "dubai" and "shenzhen", one must be on
    // and seven off.
    for (const auto &[name, member] : named)
        QCOMPARE((c.*member)().value(), on.contains(name));
}

void TestProductsFilters::columnRowsFollowRights()
{
    // Without stock, price and stock-colour rights only the description and series rows show,
    // and the ex-works half is empty.
    AppAccessLevelEntity none;
    // The rights are passed in directly, so these widgets can be tested without a session.
    ProductsColumnsVisibilityWidget bare(nullptr, none);
    QCOMPARE(bare.rowLabels(), QStringList({"Description", "Series"}));
    ProductsExWorksAvailabilityWidget emptyHalf(nullptr, none);
    QVERIFY(emptyHalf.rowLabels().isEmpty());

    AppAccessLevelEntity al = staffRights();
    al.isPartner = true;
    ProductsColumnsVisibilityWidget columns(nullptr, al);
    // The office has no right of its own here; its row appears because UAE stock is granted.
    QVERIFY(columns.row("UAE Office"));
    QVERIFY(!columns.row("Min Stock"));
    QVERIFY(columns.row("GPL"));
    // A flip goes through the family rules and the row follows a change made elsewhere.
    CustomSwitchWidget *china = switchOf(columns.row("China Stock"));
    QVERIFY(china);
    // The switch starts on, so one click turns the column off.
    china->click();
    QVERIFY(!C::instance().chinaStockColumn());
    C::instance().setChinaStockColumn(true);
    QVERIFY(china->value());

    // Partners see no low-stock row; without incoming rights no incoming row.
    ProductsExWorksAvailabilityWidget half(nullptr, al);
    // Compares the complete list, so a wrong order or an extra row fails as well as a missing one.
    QCOMPARE(half.rowLabels(),
             QStringList({"Dubai, UAE", "Shenzhen, China", "India", "Delaware, USA", "Ready Stock", "Out of Stock"}));
    // Both column groups off when the half is made: nothing.
    C::instance().setStockColumn(false);
    C::instance().setStockColorColumn(false);
    ProductsExWorksAvailabilityWidget off(nullptr, al);
    QVERIFY(off.rowLabels().isEmpty());
}

void TestProductsFilters::priceLevelLabels_data()
{
    QTest::addColumn<bool>("partner");
    // The two numbers are indexes into the lists of givePriceColumns(): first the country, then
    // the currency within that country.
    QTest::addColumn<int>("country");
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("l1");
    QTest::newRow("staff, UAE in dollars") << false << 0 << 0 << "L1 (UAE) ($)";
    // Country 0 and currency 1 lead to "aed", whose symbol is empty, so the code appears as "AED".
    QTest::newRow("no symbol: the code in capitals") << false << 0 << 1 << "L1 (UAE) (AED)";
    QTest::newRow("India, second currency") << false << 1 << 1 << "L1 (India) ($)";
    // Neither 7 nor 9 exists, so the label uses country 0 and its currency 0, the dollar.
    QTest::newRow("indexes past the list count as the first") << false << 7 << 9 << "L1 (UAE) ($)";
    // A partner's label names neither country nor currency, whatever the indexes are.
    QTest::newRow("partner") << true << 1 << 0 << "Price";
}

void TestProductsFilters::priceLevelLabels()
{
    QFETCH(bool, partner);
    QFETCH(int, country);
    QFETCH(int, currency);
    QFETCH(QString, l1);
    AppAccessLevelEntity al = staffRights();
    givePriceColumns(al);
    al.isPartner = partner;
    // The label takes the chosen country and currency from the settings, so they are stored before
    // it is asked for.
    SettingsController::instance().setSelectedPriceCountryIndex(country);
    SettingsController::instance().setSelectedPriceCurrencyIndex(currency);
    QCOMPARE(ProductsPriceColumnLabel::levelLabel(al, 1), l1);

    // The column rows rename themselves when the choice changes.
    ProductsColumnsVisibilityWidget columns(nullptr, al);
    QVERIFY(columns.row(l1));
    // The partner's label does not depend on the choice, so there is no new name to look for.
    if (!partner) {
        SettingsController::instance().setSelectedPriceCountryIndex(1);
        SettingsController::instance().setSelectedPriceCurrencyIndex(0);
        // Prints the labels that are there when the expected one is missing.
        QVERIFY2(columns.row("L1 (India) (₹)"), qPrintable(columns.rowLabels().join("|")));
    }
}

// ---- Button and panel -----------------------------------------------------------------------

void TestProductsFilters::buttonSummarisesAndClearsFacets()
{
    QWidget window;
    window.resize(1200, 800);
    int pressed = 0;
    auto *button = new ProductsFiltersIconButton([&] { ++pressed; }, &window);
    window.show();
    // A search text alone keeps it idle.
    filters().setSearchText(QStringLiteral("SW"));
    // The category, like the search text, is not a facet and must not light the button.
    filters().setCategoryIndex(1);
    QVERIFY(!button->isActive());
    QCOMPARE(button->tooltipText(), QStringLiteral("Filters"));
    click(button->button());
    QCOMPARE(pressed, 1);

    // The same value chosen in two categories is listed twice, facets in their fixed order.
    filters().setSeriesFilter(FiltersController::FacetMap{{0, {"S1"}}, {1, {}}, {2, {}}});
    // Type is set after series but listed first, so the order does not come from the order of the
    // calls. "managed" is chosen under categories 0 and 1 and so appears twice.
    filters().setTypeFilter(FiltersController::FacetMap{{0, {"managed"}}, {1, {"managed", "edge"}}, {2, {}}});
    QVERIFY(button->isActive());
    // While facets are active the tooltip is empty, as the summary card tells the choices instead.
    QCOMPARE(button->tooltipText(), QString());
    button->showSummary();
    VDPopupBox *card = button->summaryCard();
    QVERIFY(card);
    QList<QStringList> shown;
    // Each wrap holds the values of one facet, so two facets in use give two lists.
    for (auto *wrap : card->findChildren<ProductsFiltersPillWrap *>())
        shown << wrap->values();
    QCOMPARE(shown, (QList<QStringList>{{"managed", "managed", "edge"}, {"S1"}}));
    // The shown card follows a further choice.
    filters().setSeriesFilter(FiltersController::FacetMap{{0, {"S1", "S2"}}, {1, {}}, {2, {}}});
    // Collects the wraps afresh at each try, since the card may replace them when the choices
    // change.
    const auto shownValues = [card] {
        QList<QStringList> values;
        for (auto *wrap : card->findChildren<ProductsFiltersPillWrap *>())
            values << wrap->values();
        return values;
    };
    QTRY_COMPARE(shownValues(), (QList<QStringList>{{"managed", "managed", "edge"}, {"S1", "S2"}}));

    // Its Reset empties every facet but keeps the categories, the category and the search.
    click(card->findChild<QWidget *>(QStringLiteral("summaryReset")));
    // Reset leaves an empty list under each category rather than an empty map, and the comparison
    // insists on those keys.
    QCOMPARE(filters().typeFilter(), (FiltersController::FacetMap{{0, {}}, {1, {}}, {2, {}}}));
    QCOMPARE(filters().seriesFilter().keys(), (QList<int>{0, 1, 2}));
    QCOMPARE(filters().categoryIndex(), 1);
    QCOMPARE(filters().searchText(), std::optional<QString>("SW"));
    QVERIFY(!button->isActive());
    QCOMPARE(button->tooltipText(), QStringLiteral("Filters"));
    // The card may take a turn of the event loop to go, so this waits for it.
    QTRY_VERIFY(!button->summaryCard());
}

void TestProductsFilters::panelWidth_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("panel");
    // 45 % of 1000 is 450, which is raised to the least width of 550.
    QTest::newRow("narrow: the least") << 1000 << 550;
    // 45 % of 1600 is 720, which lies between the limits and is used as it is.
    QTest::newRow("45 %") << 1600 << 720;
    // 45 % of 2400 is 1080, which is cut to the most, 950.
    QTest::newRow("wide: the most") << 2400 << 950;
}

void TestProductsFilters::panelWidth()
{
    QFETCH(int, window);
    QFETCH(int, panel);
    QCOMPARE(ProductsFiltersWidget::panelWidthFor(window), panel);
}

void TestProductsFilters::tabsOnlyOnPriceListPagesAndRemembered()
{
    {
        // The inner blocks destroy each panel before the next is made, so a tab index that
        // reappears comes from the memory and not from a living widget.
        ProductsFiltersWidget documents({}, {});
        QVERIFY(!documents.hasTabs());
        QVERIFY(!documents.columnsVisibility());
    }
    usePage(QStringLiteral("priceList"));
    {
        ProductsFiltersWidget priceList({}, {});
        QVERIFY(priceList.hasTabs());
        QCOMPARE(priceList.tabController()->index(), 0);
        ProductsFiltersMemory::setPageTabIndex(QStringLiteral("priceList"), 1); // what a tap stores
    }
    {
        ProductsFiltersWidget again({}, {});
        QCOMPARE(again.tabController()->index(), 1);
    }
    usePage(QStringLiteral("downloadPrice"));
    ProductsFiltersWidget download({}, {});
    // The index is remembered for each page, so the 1 stored for the price list does not reach
    // this page.
    QCOMPARE(download.tabController()->index(), 0);
}

void TestProductsFilters::panelResetClearsEverythingItOwns()
{
    usePage(QStringLiteral("priceList"));
    QStringList order;
    int hidden = 0;
    // The first callback hides the panel and the second is the page's reset. The second notes
    // whether the category is still 2 when it runs, which proves the order.
    ProductsFiltersWidget panel([&] { ++hidden; },
                                [&] {
                                    // The page's own reset runs before anything else is put back.
                                    order << (filters().categoryIndex() == 2 ? "page first" : "page late");
                                });
    filters().setCategoryIndex(2);
    filters().setSearchText(QStringLiteral("abc"));
    filters().setSpeedFilter(FiltersController::FacetMap{{0, {}}, {1, {"1G"}}, {2, {}}});
    SettingsController &settings = SettingsController::instance();
    settings.setSelectedPriceCountryIndex(1);
    settings.setSelectedPriceCurrencyIndex(1);
    settings.setShowLocalCurrency(true);
    // These three switches are set against their initial values, two that start off and one that
    // starts on, so a reset that merely turned everything off would fail.
    C::instance().setExWorksDubai(true);
    C::instance().setUsaStockColumn(true);
    C::instance().setCartonColumn(false);

    click(panel.resetButton());
    QCOMPARE(order, QStringList{"page first"});
    QCOMPARE(filters().categoryIndex(), 0);
    // The search goes back to no value at all, which is not the same as an empty text.
    QCOMPARE(filters().searchText(), std::nullopt);
    QVERIFY(!ProductFacetSelection::hasActiveFacets(filters()));
    QCOMPARE(settings.selectedPriceCountryIndex(), 0);
    QCOMPARE(settings.selectedPriceCurrencyIndex(), 0);
    QVERIFY(settings.showLocalCurrency()); // not the panel's to reset
    QVERIFY(!C::instance().exWorksDubai());
    QVERIFY(!C::instance().usaStockColumn());
    QVERIFY(C::instance().cartonColumn());
    QCOMPARE(panel.generalFilters()->selectedCategories(), QList<int>{0});

    // The close button hides on the next turn.
    click(panel.closeButton());
    // Still 0 directly after the click: the callback must not run inside the button's own click
    // handling.
    QCOMPARE(hidden, 0);
    QTRY_COMPARE(hidden, 1);
}

// ---- General tab ----------------------------------------------------------------------------

void TestProductsFilters::categoryChipsAndFacetGroups()
{
    ProductsGeneralFiltersWidget general(nullptr);
    // The chips start from the page's category, which is 0 after init().
    QCOMPARE(general.selectedCategories(), QList<int>{0});
    // Switches offer type and series but no speed, so no Speed group appears.
    QCOMPARE(general.shownGroups(), QStringList({"Type", "Series"}));
    // Only the page's category: no category Reset.
    QVERIFY(general.groupLink("Category", "selectAll"));
    // A link that is not shown is returned as null, so its absence can be tested directly.
    QVERIFY(!general.groupLink("Category", "reset"));

    // A second chip shows both categories' facets and leaves the page's category alone.
    click(general.categoryChip(1));
    QCOMPARE(general.selectedCategories(), (QList<int>{0, 1}));
    // With two chips selected the page keeps its category; it moves when a single other chip
    // remains.
    QCOMPARE(filters().categoryIndex(), 0);
    QCOMPARE(general.shownGroups(), QStringList({"Type", "Series", "Speed"}));
    QVERIFY(general.facetChip("Type", 1, "edge"));
    QVERIFY(general.groupLink("Category", "reset"));

    // Taking the first away makes the remaining one the page's category.
    click(general.categoryChip(0));
    QCOMPARE(filters().categoryIndex(), 1);
    // Routers alone are left, so Series goes with the switches and Speed stays.
    QCOMPARE(general.shownGroups(), QStringList({"Type", "Speed"}));

    // A category without stored facets offers nothing; none selected shows the category Reset.
    click(general.categoryChip(1));
    QVERIFY(general.selectedCategories().isEmpty());
    QVERIFY(general.shownGroups().isEmpty());
    QVERIFY(general.groupLink("Category", "reset"));
    click(general.categoryChip(2));
    // The first chip chosen after an empty selection becomes the page's category at once.
    QCOMPARE(filters().categoryIndex(), 2);
    QVERIFY(general.shownGroups().isEmpty());

    // The page's category changed elsewhere joins the chips.
    filters().setCategoryIndex(0);
    // The list keeps the order of selection, so the category that joined later stands last.
    QCOMPARE(general.selectedCategories(), (QList<int>{2, 0}));
    QVERIFY(chipSelected(general.categoryChip(0)));

    // No tree: no chips and no groups, and nothing breaks.
    SettingsController::instance().setProductSidebar(std::nullopt);
    FiltersManagerController::instance().setFilters(std::nullopt);
    // The widget was built with a tree and has to drop its chips when the tree goes.
    QVERIFY(!general.categoryChip(0));
    QVERIFY(general.shownGroups().isEmpty());
}

void TestProductsFilters::facetSelectAllAndReset()
{
    ProductsGeneralFiltersWidget general(nullptr);
    // Category 0 is already selected, so this click shows the facets of both.
    click(general.categoryChip(1));
    // A chip tap adds the value to that category's choices and shows the group's Reset.
    QVERIFY(!general.groupLink("Type", "reset"));
    click(general.facetChip("Type", 1, "edge"));
    QCOMPARE(filters().typeFilter().value(1), QStringList{"edge"});
    QVERIFY(chipSelected(general.facetChip("Type", 1, "edge")));
    QVERIFY(general.groupLink("Type", "reset"));

    // Select All chooses everything the shown categories offer and drops the others' choices.
    filters().setTypeFilter(FiltersController::FacetMap{{0, {}}, {1, {"edge"}}, {2, {"stale"}}});
    click(general.groupLink("Type", "selectAll"));
    // The two shown categories get their full offer, while category 2 is not shown and loses
    // "stale" but keeps its key.
    QCOMPARE(filters().typeFilter(),
             (FiltersController::FacetMap{{0, {"managed", "unmanaged"}}, {1, {"edge"}}, {2, {}}}));
    // A tap on a chosen chip takes the value away again and leaves "unmanaged".
    click(general.facetChip("Type", 0, "managed"));
    QCOMPARE(filters().typeFilter().value(0), QStringList{"unmanaged"});

    // A choice kept for a category not shown still keeps the Reset, which empties every entry.
    click(general.categoryChip(0));
    filters().setTypeFilter(FiltersController::FacetMap{{0, {}}, {1, {}}, {2, {"x"}}});
    // The Type group is on screen for routers, yet the choice sits under category 2; the Reset
    // looks at the whole map.
    QVERIFY(general.groupLink("Type", "reset"));
    click(general.groupLink("Type", "reset"));
    QCOMPARE(filters().typeFilter(), (FiltersController::FacetMap{{0, {}}, {1, {}}, {2, {}}}));
}

void TestProductsFilters::priceTabsHideAndClampCurrency()
{
    usePage(QStringLiteral("priceList"));
    AppAccessLevelEntity al = staffRights();
    givePriceColumns(al);
    // This widget gets no rights passed in, so they are set on the auth controller before it is
    // made.
    AuthController::instance().bindableAccessLevel().setValue(al);
    SettingsController &settings = SettingsController::instance();
    settings.setSelectedPriceCountryIndex(0);
    // Index 2 is valid for the UAE with its three currencies but not for India with two, which
    // sets up the change below.
    settings.setSelectedPriceCurrencyIndex(2); // euro
    ProductsGeneralFiltersWidget general(nullptr);
    // The tabs need a real layout, because the test clicks at a position inside the bar.
    general.resize(700, 800);
    general.show();
    QVERIFY(QTest::qWaitForWindowExposed(&general));
    QVERIFY(!general.countryHalf()->isHidden());
    QCOMPARE(general.currencyTabs()->index(), 2);
    // To India with two currencies: the currency moves to its last one.
    auto *bar = general.countryHalf()->findChild<VDTabBarBase *>();
    QVERIFY(bar);
    // Tab 1 is India, in the order of the price columns.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center().toPoint());
    QCOMPARE(settings.selectedPriceCountryIndex(), 1);
    // India's currencies have the indexes 0 and 1, so the former 2 becomes 1. The setting and the
    // tab bar must agree on it.
    QCOMPARE(settings.selectedPriceCurrencyIndex(), 1);
    QCOMPARE(general.currencyTabs()->index(), 1);

    // One country: no country tabs; one currency: no currency tabs.
    al.priceColumns = {al.priceColumns.at(0)};
    // Changes the test's own copy of the rights; the widgets see it when the copy is set on the
    // controller below.
    al.priceColumns[0].currencies = {al.priceColumns[0].currencies.at(0)};
    al.priceGrid = {{true}};
    AuthController::instance().bindableAccessLevel().setValue(al);
    settings.setSelectedPriceCountryIndex(0);
    // A new panel has to start with both halves hidden, while the panel already open gets there by
    // following the change.
    ProductsGeneralFiltersWidget single(nullptr);
    QVERIFY(single.countryHalf()->isHidden());
    QVERIFY(single.currencyHalf()->isHidden());
    // The panel already open follows the same change of rights.
    QTRY_VERIFY(general.countryHalf() && general.countryHalf()->isHidden());
    QVERIFY(general.currencyHalf()->isHidden());
    // Rights with cartons add the weight unit; without, it goes.
    const auto weightShown = [&general] {
        // Searches again at each try, as the selector may be created or removed while the test
        // waits.
        const auto selectors = general.findChildren<ProductWeightTypeSelectorWidget *>();
        return std::any_of(selectors.cbegin(), selectors.cend(), [](const QWidget *w) { return w->isVisible(); });
    };
    al.cartonView = true;
    AuthController::instance().bindableAccessLevel().setValue(al);
    QTRY_VERIFY(weightShown());
    al.cartonView = false;
    AuthController::instance().bindableAccessLevel().setValue(al);
    QTRY_VERIFY(!weightShown());
}

void TestProductsFilters::localCurrencyRatesAskedOncePerCountry()
{
    // Held in a named variable so that the partner's session lasts until the test ends.
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    SettingsController &settings = SettingsController::instance();
    // Counts whatever the server has received, which init() set back to none.
    auto ratesRequests = [this] { return m_server.requests().size(); };

    // A failed request is forgotten, so the next one asks again.
    m_ratesFail = true;
    settings.requestLocalCurrencyRates(QStringLiteral("United Arab Emirates"));
    // The country is stored in lower case as soon as the request starts, before an answer has
    // come.
    QCOMPARE(settings.localCurrencyCountry(), std::optional<QString>("united arab emirates"));
    QTRY_VERIFY(!settings.localCurrencyRates());
    QCOMPARE(settings.localCurrencyCountry(), std::nullopt);
    // The request carries the stored form of the name, not the text that was passed in.
    QCOMPARE(m_server.lastRequest().fields.value("country"), QStringLiteral("united arab emirates"));

    m_ratesFail = false;
    // Asks for the same country as before. Had the failed attempt been kept, this call would count
    // as already answered.
    settings.requestLocalCurrencyRates(QStringLiteral("United Arab Emirates"));
    QVERIFY(settings.localCurrencyRates());
    // The rates are held as a pending result first, so the test waits on it before it reads the
    // values.
    const SettingsController::LocalCurrencyRates pending = *settings.localCurrencyRates();
    const QuoteToolCurrencyRemoteModel rates = TestSupport::await(pending.wait());
    QCOMPARE(rates.localCurrencyColumn, std::optional<QString>("aed"));
    // Counted after the answer has arrived, so a later difference can come from a new request
    // alone.
    const qsizetype asked = ratesRequests();
    // Held rates of the same country are not asked for again.
    settings.requestLocalCurrencyRates(QStringLiteral(" united arab emirates "));
    // The spaces and capitals around the name do not matter: " united arab emirates " is the
    // country already held.
    QCOMPARE(ratesRequests(), asked);

    // Sign-out drops the country and the rates.
    settings.logout();
    QVERIFY(!settings.localCurrencyRates());
    QCOMPARE(settings.localCurrencyCountry(), std::nullopt);
}

// Supplies main() with the QApplication these widgets need; the moc include below belongs to the
// Q_OBJECT class defined in this source file.
QTEST_MAIN(TestProductsFilters)
#include "test_products_filters.moc"
