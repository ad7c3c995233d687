/*
 * Tests the price list from plain functions up to the finished page. The filter pass and the menu
 * scopes are called directly on small product lists, while the page tests work through the shared
 * controllers. Those tests follow one order: set the access level, name the current page, publish
 * a category tree with its products, then build the page, which finds this state ready. Later
 * changes go in through the controllers, and the tests wait for the table, its model or the body
 * to follow. The controller registry and the hooks are emptied after each test, so nothing set
 * there may be counted on in the next one.
 */
#include "presentations/menu/pricelist/price_list_home_page.h"

#include "catalog_screen_fixture.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/price_list/price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "functions/filters/catalog_tab_products.h"
#include "presentations/menu/pricelist/price_list_download_button.h"
#include "presentations/menu/pricelist/price_list_edit_button.h"
#include "presentations/menu/pricelist/price_list_edit_and_download_button_toogle_widget.h"
#include "presentations/menu/pricelist/price_list_hooks.h"
#include "presentations/menu/pricelist/price_list_passes.h"
#include "presentations/menu/pricelist/price_list_scopes.h"
#include "widgets/base/buttons/vd_split_menu_button.h"
#include "temporary_database.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/custom/products_data/price_table_model.h"
#include "widgets/custom/products_data/products_list_view_pp_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "l10n/app_localizations.h"
#include "painted_text_recorder.h"
#include "table_text_check.h"
#include "presentations/root/root_shell_style.h"
#include "widgets/custom/products_data/product_carton_weights_picker_header_widget.h"

#include <QScrollBar>
#include <QTableView>
#include <QtTest>

// The Price List page: its filter pass over copies, the scopes of its menus, and the page on
// screen with its passes, publication, modes and edit hand-over.
class TestPriceListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void filterPass_data();
    void filterPass();
    void facetsAsTheCatalogTabs_data();
    void facetsAsTheCatalogTabs();
    void scopes_data();
    void scopes();
    void pageShowsAndPublishes();
    void editModeAndHandOver();
    void emptyCatalog();
    void titleBarByLanguage_data();
    void titleBarByLanguage();
    void widestTableKeepsItsTexts_data();
    void widestTableKeepsItsTexts();

private:
    // Opened once in initTestCase() and kept for the whole run. cleanup() empties the controllers
    // but does not touch this database.
    TemporaryDatabase m_data;
};

namespace {

using CatalogScreenFixture::product;

ProductLocalModelV2 stocked(const QString &code, const QString &series, const QString &priority, const QString &uae,
                            const QString &usa)
{
    // The description repeats the code, as in "S2 switch", so the search "S2 sw" can match only
    // there: it runs from the code into the next word.
    ProductLocalModelV2 p = product(code, "switches", series, priority, code + " switch");
    p.uaeStock = uae;
    p.usaStock = usa;
    return p;
}

QList<ProductLocalModelV2> switchesCatalog()
{
    // The order is deliberately not that of the priorities: the list starts S3, S1, S2 while the
    // priorities give S1, S3, S2, so a test can tell a sorted result from an untouched one. S3 has
    // only UAE stock, S1 only USA stock and S2 none, and R1 sits in another category.
    return {stocked("S3", "managed", "1.1.3", "5", "0"), stocked("S1", "managed", "1.1.1", "0", "4"),
            stocked("S2", "poe", "1.2.1", "0", "0"), product("R1", "routers", "routers", "2.1", "Edge router")};
}

QStringList codes(const QList<ProductLocalModelV2> &list)
{
    // Reduces products to their part codes in list order, so one comparison checks both the
    // selection and the sorting.
    QStringList out;
    for (const auto &p : list)
        out << p.partcode;
    return out;
}

void useAdmin()
{
    // The flags not named here keep their defaults. The page tests call this anew each time
    // because cleanup() clears the controller registry.
    AppAccessLevelEntity a;
    a.productMatrixView = a.productMatrixEdit = a.quoteTool = true;
    a.stockQty = a.uaeStock = true;
    AuthController::instance().bindableAccessLevel().setValue(a);
}

} // namespace

void TestPriceListPage::initTestCase()
{
    m_data.open();
    // pauses() hands back a reference, so this assignment replaces the values for the pages built
    // later in the run. It has to happen before the first page.
    PriceListHomePage::pauses() = {0, 0, 50};
}

void TestPriceListPage::cleanup()
{
    // Runs after each test function and each data row, also after a failed one, so the next starts
    // with an empty registry.
    ControllerRegistry::clear();
    // The hook set in editModeAndHandOver() refers to local variables of that test and must not
    // stay callable once they are gone.
    PriceListHooks::setHooks({});
}

void TestPriceListPage::filterPass_data()
{
    // A separate mark for "none" is needed because the search text is optional: "-" leaves it
    // unset, while "" sets it to an empty text. Both must give the same rows.
    QTest::addColumn<QString>("search"); // "-" none
    QTest::addColumn<QStringList>("series");
    QTest::addColumn<QString>("exWorks"); // "", "dubai", "delaware"
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("pinned");
    QTest::addColumn<QStringList>("rows");
    // Whether the pass reports that the filters cut the list down. Pins take rows away without
    // counting as narrowing.
    QTest::addColumn<bool>("narrowed");
    QTest::newRow("nothing: priority order")
        << "-" << QStringList{} << "" << false << QStringList{} << QStringList{"S1", "S3", "S2"} << false;
    QTest::newRow("empty search counts as none")
        << "" << QStringList{} << "" << false << QStringList{} << QStringList{"S1", "S3", "S2"} << false;
    QTest::newRow("search in the description")
        << "S2 sw" << QStringList{} << "" << false << QStringList{} << QStringList{"S2"} << true;
    QTest::newRow("series facet") << "-" << QStringList{"managed"} << "" << false << QStringList{}
                                  << QStringList{"S1", "S3"} << true;
    // Choosing the place changes nothing until ready stock is asked for as well: the three
    // switches stay and the result does not count as narrowed.
    QTest::newRow("ex-works alone filters nothing")
        << "-" << QStringList{} << "dubai" << false << QStringList{} << QStringList{"S1", "S3", "S2"} << false;
    // Only S3 has UAE stock, 5 pieces; S1 and S2 hold "0" there and drop out.
    QTest::newRow("ready stock in Dubai")
        << "-" << QStringList{} << "dubai" << true << QStringList{} << QStringList{"S3"} << true;
    // Delaware takes the USA stock instead of emptying the table.
    QTest::newRow("ready stock in Delaware")
        << "-" << QStringList{} << "delaware" << true << QStringList{} << QStringList{"S1"} << true;
    // S3 and S1 move to the pinned list and only S2 stays among the rows, yet narrowed remains
    // false.
    QTest::newRow("pins leave the rows") << "-" << QStringList{} << "" << false << QStringList{"S3", "S1"}
                                         << QStringList{"S2"} << false;
}

void TestPriceListPage::filterPass()
{
    QFETCH(QString, search);
    QFETCH(QStringList, series);
    QFETCH(QString, exWorks);
    QFETCH(bool, ready);
    QFETCH(QStringList, pinned);
    QFETCH(QStringList, rows);
    QFETCH(bool, narrowed);
    const QList<ProductLocalModelV2> catalog = switchesCatalog();
    // The first category offers a series facet and nothing else; the second has no offer at all.
    SingleProductFilterLocalModel offered;
    offered.series = QStringList{"managed", "poe"};
    const PriceListPasses::TabPass tab =
        PriceListPasses::tabPass(catalog, 0, {"Switches", "Routers"}, {"switches", "routers"}, {offered, std::nullopt});
    // The tab pass for category 0 keeps the three switches and leaves the router out.
    QCOMPARE(tab.list.size(), 3);
    PriceListPasses::FilterInputs in;
    if (search != QLatin1String("-"))
        in.searchText = search;
    in.series = series;
    in.exWorksDubai = exWorks == QLatin1String("dubai");
    in.exWorksDelaware = exWorks == QLatin1String("delaware");
    in.availability.readyStock = ready;
    QList<ProductLocalModelV2> pins;
    // The pins are collected in catalog order, S3 before S1, so the S1, S3 expected below shows
    // that the pass sorts them by priority as well.
    for (const auto &p : catalog)
        if (pinned.contains(p.partcode))
            pins.append(p);
    in.pinned = pins;
    const PriceListPasses::FilterResult result = PriceListPasses::filterPass(tab, in);
    QCOMPARE(codes(result.rows), rows);
    QCOMPARE(result.narrowed, narrowed);
    // The pinned result is dereferenced only in rows that pin something, as it need not hold a
    // list otherwise.
    if (!pinned.isEmpty())
        QCOMPARE(codes(*result.pinned), (QStringList{"S1", "S3"}));
    // A facet the category does not offer has no effect.
    PriceListPasses::FilterInputs unoffered;
    // No product has the type "nothing", so an effective facet would empty the list. Category 1
    // offers no facets, and its one router must stay.
    unoffered.type = QStringList{"nothing"};
    QCOMPARE(
        PriceListPasses::filterPass(PriceListPasses::tabPass(catalog, 1, {}, {"switches", "routers"}, {}), unoffered)
            .rows.size(),
        1);
}

namespace {
// One switch with every facet given; an empty text or list leaves that facet out.
ProductLocalModelV2 faceted(const QString &code, const QString &priority, const QStringList &values,
                            const QStringList &speeds)
{
    // The positions in values are fixed: 0 type, 1 series, 2 poe, 3 port, 4 power budget, 5
    // distance. The series goes in through product(), the others are set on the filter afterwards.
    // A list shorter than six entries would be read past its end.
    ProductLocalModelV2 p = product(code, "switches", values.at(1), priority, code + " switch");
    // Turns an empty text into "not given", which is a different case from a facet whose value is
    // empty.
    const auto given = [](const QString &value) { return value.isEmpty() ? std::nullopt : std::optional(value); };
    p.filter->type = given(values.at(0));
    p.filter->poe = given(values.at(2));
    p.filter->port = given(values.at(3));
    p.filter->powerBudget = given(values.at(4));
    p.filter->distance = given(values.at(5));
    // With no speeds the optional list stays as product() left it, instead of becoming a list that
    // is present but empty.
    if (!speeds.isEmpty())
        p.filter->speed = speeds;
    return p;
}

// Where each facet is offered, chosen on the catalog tabs and chosen on the price list.
struct FacetSlots {
    // Pointers to members let one test body handle each of the seven facets: the row picks a slot,
    // and the slot says which field to fill in each of the three structures.
    std::optional<QStringList> SingleProductFilterLocalModel::*offered;
    // The catalog tabs keep their choices in a map from category index to the chosen values, while
    // the price list takes a plain list for the open category.
    CatalogFacetChoices::FacetMap CatalogFacetChoices::*tabs;
    QStringList PriceListPasses::FilterInputs::*priceList;
};
// The "facet" column of the test data is an index into this list, from 0 for type to 6 for
// distance. Inserting or moving an entry shifts the meaning of the rows.
const QList<FacetSlots> kFacetSlots{
    {&SingleProductFilterLocalModel::type, &CatalogFacetChoices::type, &PriceListPasses::FilterInputs::type},
    {&SingleProductFilterLocalModel::series, &CatalogFacetChoices::series, &PriceListPasses::FilterInputs::series},
    {&SingleProductFilterLocalModel::poe, &CatalogFacetChoices::poe, &PriceListPasses::FilterInputs::poe},
    {&SingleProductFilterLocalModel::port, &CatalogFacetChoices::port, &PriceListPasses::FilterInputs::port},
    {&SingleProductFilterLocalModel::powerBudget, &CatalogFacetChoices::powerBudget,
     &PriceListPasses::FilterInputs::powerBudget},
    {&SingleProductFilterLocalModel::speed, &CatalogFacetChoices::speed, &PriceListPasses::FilterInputs::speed},
    {&SingleProductFilterLocalModel::distance, &CatalogFacetChoices::distance,
     &PriceListPasses::FilterInputs::distance},
};
} // namespace

void TestPriceListPage::facetsAsTheCatalogTabs_data()
{
    // Position in kFacetSlots.
    QTest::addColumn<int>("facet");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("type") << 0 << QStringList{"managed"} << true << QStringList{"A", "C"};
    QTest::newRow("type not offered") << 0 << QStringList{"managed"} << false << QStringList{"A", "B", "C"};
    QTest::newRow("series") << 1 << QStringList{"core"} << true << QStringList{"B", "C"};
    QTest::newRow("poe") << 2 << QStringList{"No"} << true << QStringList{"B"};
    // Two values of one facet widen the choice: 24 ports lets A in and 48 lets C in, while B with
    // 8 stays out.
    QTest::newRow("ports, either") << 3 << QStringList{"24", "48"} << true << QStringList{"A", "C"};
    // B gives no power budget and A gives 370W. A missing value does not pass a chosen facet, so
    // only C remains.
    QTest::newRow("power budget, none given fails") << 4 << QStringList{"740W"} << true << QStringList{"C"};
    // A has both 1G and 10G, and one match among a product's speeds is enough. C lists no speed
    // and drops out here and in the next row.
    QTest::newRow("speed, any of the product's") << 5 << QStringList{"10G"} << true << QStringList{"A"};
    QTest::newRow("speed shared") << 5 << QStringList{"1G"} << true << QStringList{"A", "B"};
    QTest::newRow("distance") << 6 << QStringList{"550m"} << true << QStringList{"B"};
    QTest::newRow("distance not offered") << 6 << QStringList{"550m"} << false << QStringList{"A", "B", "C"};
    QTest::newRow("nothing chosen") << 6 << QStringList{} << true << QStringList{"A", "B", "C"};
}

// The price list and the documents and favourites tabs narrow the same products alike by each
// facet; the price list also says it narrowed once a value is chosen, offered or not.
void TestPriceListPage::facetsAsTheCatalogTabs()
{
    QFETCH(int, facet);
    QFETCH(QStringList, chosen);
    QFETCH(bool, offered);
    QFETCH(QStringList, rows);
    // The products are listed C, A, B while their priorities run A, B, C, so the expected rows
    // also check the sorting. The router belongs to another category and must not show up.
    const QList<ProductLocalModelV2> catalog{
        faceted("C", "1.3", {"managed", "core", "Yes", "48", "740W", ""}, {}),
        faceted("A", "1.1", {"managed", "edge", "Yes", "24", "370W", "10km"}, {"1G", "10G"}),
        faceted("B", "1.2", {"unmanaged", "core", "No", "8", "", "550m"}, {"1G"}),
        product("R1", "routers", "routers", "2.1", "Edge router")};
    const FacetSlots &where = kFacetSlots.at(facet);
    SingleProductFilterLocalModel offers;
    // The offered list holds "any", which is no product's value. Only the presence of an offer
    // decides whether the facet works, not what it lists.
    if (offered)
        offers.*where.offered = QStringList{"any"};
    ProductFiltersLocalModel stored;
    // The position in filtersList is the category index, so this single entry belongs to category
    // 0.
    stored.filtersList = {offers};

    CatalogTabProducts::Choices tabChoices;
    // The choice is stored under category 0, the one that prepare() is asked for below.
    tabChoices.*where.tabs = {{0, chosen}};
    const CatalogTabProducts::Tab tab = CatalogTabProducts::prepare(catalog, 0, {"Switches"}, {"switches"}, stored);
    QCOMPARE(codes(CatalogTabProducts::filter(tab, tabChoices)), rows);

    PriceListPasses::FilterInputs in;
    in.*where.priceList = chosen;
    const PriceListPasses::FilterResult result =
        PriceListPasses::filterPass(PriceListPasses::tabPass(catalog, 0, {"Switches"}, {"switches"}, {offers}), in);
    // The same expected rows serve both checks, so the two filter paths cannot drift apart without
    // a failure here.
    QCOMPARE(codes(result.rows), rows);
    QCOMPARE(result.narrowed, !chosen.isEmpty());
}

void TestPriceListPage::scopes_data()
{
    QTest::addColumn<bool>("filtering");
    QTest::addColumn<bool>("pins");
    QTest::addColumn<bool>("favourites");
    // An empty title stands for a separator in the menu.
    QTest::addColumn<QStringList>("titles");
    // The products expected from primary(). Pins come first, then the filtered list, then the
    // whole category: S2 when it is pinned, S1 when only filtering, otherwise the category in
    // catalog order.
    QTest::addColumn<QStringList>("primary");
    QTest::newRow("nothing") << false << false << false << QStringList{"All Products"} << QStringList{"S3", "S1", "S2"};
    // The only favourite is a router, so the open Switches category gets no favourites entry and
    // just the entry across the categories appears.
    QTest::newRow("favourites elsewhere")
        << false << false << true << QStringList{"All Products", "", "All Favorite Products"}
        << QStringList{"S3", "S1", "S2"};
    QTest::newRow("filtering, pins") << true << true << false
                                     << QStringList{"Pinned Switches",     "Filtered Switches",     "Switches",    "",
                                                    "All Pinned Products", "All Filtered Products", "All Products"}
                                     << QStringList{"S2"};
    QTest::newRow("filtering") << true << false << false
                               << QStringList{"Filtered Switches", "Switches", "", "All Filtered Products",
                                              "All Products"}
                               << QStringList{"S1"};
}

void TestPriceListPage::scopes()
{
    QFETCH(bool, filtering);
    QFETCH(bool, pins);
    QFETCH(bool, favourites);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, primary);
    const QList<ProductLocalModelV2> catalog = switchesCatalog();
    PriceListScopes::Inputs in;
    in.catalog = catalog;
    in.productTabs = {"Switches", "Routers"};
    in.categoryFilters = {"switches", "routers"};
    in.isFiltering = filtering;
    in.hasPinnedProducts = pins;
    // Pins S2 under category 0; the router category has none.
    if (pins)
        in.pinned.insert(0, {catalog.at(2)});
    // Filled in each row, even those where isFiltering is false. There the menu must still leave
    // out the filtered entries, so the flag decides and not the presence of these lists.
    in.filtered = {{0, {catalog.at(1)}}, {1, {catalog.at(3)}}};
    // Written in lower case although the product's code is R1.
    if (favourites)
        in.favourites = {QStringLiteral("r1")};
    QStringList seen;
    for (const auto &entry : PriceListScopes::menuEntries(in))
        seen << (entry.separator ? QString() : entry.title);
    QCOMPARE(seen, titles);
    QCOMPARE(codes(PriceListScopes::primary(in)), primary);
    // "All Filtered Products" walks every category: pins, then the filtered list.
    const QStringList allFiltered = pins ? QStringList{"S2", "S1", "R1"} : QStringList{"S1", "R1"};
    // Checked in each row, whatever the filtering flag says: category 0 gives its pin S2 and its
    // filtered S1, then category 1 gives R1. Without pins S2 is missing.
    QCOMPARE(codes(PriceListScopes::allFiltered(in)), allFiltered);
}

void TestPriceListPage::pageShowsAndPublishes()
{
    useAdmin();
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches"),
                                                              CatalogScreenFixture::node("Routers", "routers")}),
                                  switchesCatalog());
    PriceListHomePage page;
    page.resize(1600, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The table is not there as soon as the window is exposed, so it is waited for before its
    // model is read.
    QTRY_VERIFY(page.table());
    QCOMPARE(page.table()->model()->products().size(), 3);
    // Nothing is pinned yet, so the button for pinned products must stay hidden.
    QVERIFY(!page.pinnedToQuoteButton()->isVisible());

    // A search narrows the rows and is published for the "Filtered" scopes.
    FiltersController &filters = FiltersController::instance(QStringLiteral("priceList"));
    filters.setSearchText(QStringLiteral("S1"));
    // The published lists are kept by category index, and 0 is Switches. This wait is for the
    // shared controller, the next one for the page's own table.
    QTRY_COMPARE(codes(PriceListController::instance().filteredCategoryProducts().value(0)), QStringList{"S1"});
    QTRY_COMPARE(page.table()->model()->products().size(), 1);
    // A search that finds nothing in the category shows its empty view.
    filters.setSearchText(QStringLiteral("nothing at all"));
    QTRY_VERIFY(qobject_cast<NoResultFoundWidget *>(page.bodyContent()));

    // Pins show in their section; the tab follows the filters' category.
    filters.setSearchText(std::nullopt);
    // The map is taken as a copy, changed and handed back, so the page learns of the pin through
    // setPinnedProducts().
    FiltersController::PinnedMap pins = filters.pinnedProducts();
    pins.insert(0, {switchesCatalog().at(0)});
    filters.setPinnedProducts(pins);
    // The empty view may still stand in place of the table, so table() is tested before its model
    // is read on each try.
    QTRY_VERIFY(page.table() && page.table()->model()->pinned().size() == 1);
    // S3 has moved to the pinned section, which leaves two of the three switches as ordinary rows.
    QCOMPARE(page.table()->model()->products().size(), 2);
    QVERIFY(page.pinnedToQuoteButton()->isVisibleTo(&page));
    // The page is not told directly: changing the category in the filters has to move its tab to
    // Routers, where one product remains.
    filters.setCategoryIndex(1);
    QTRY_COMPARE(page.tabIndex(), 1);
    QTRY_VERIFY(page.table() && page.table()->model()->products().size() == 1);
}

void TestPriceListPage::editModeAndHandOver()
{
    useAdmin();
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}),
                                  switchesCatalog());
    int editorOpened = 0;
    QList<ProductLocalModelV2> handed;
    // The hook takes the place of the real editor. It copies the selection at the moment of the
    // call because the later steps clear it in the controller.
    PriceListHooks::setHooks({.openProductsEditor = [&](QWidget *) {
        ++editorOpened;
        handed = ProductsController::instance().selectedProductsForEdit();
    }});
    // Held by pointer so that the page can be destroyed in the middle of the test, while the
    // controllers live on to be examined.
    auto page = std::make_unique<PriceListHomePage>();
    page->resize(1600, 900);
    page->show();
    QTRY_VERIFY(page->table());
    QVERIFY(page->editSwitch());
    // Outside edit mode the toggle shows the download button.
    QVERIFY(qobject_cast<PriceListDownloadButton *>(
        static_cast<PriceListEditAndDownloadButtonToogleWidget *>(page->toggle())->current()));

    page->toggleEditMode();
    // The controller changes at once, while the toggle and the table follow through the event loop
    // and are waited for.
    QVERIFY(PriceListController::instance().editMode());
    QTRY_VERIFY(qobject_cast<PriceListEditButton *>(
        static_cast<PriceListEditAndDownloadButtonToogleWidget *>(page->toggle())->current()));
    QTRY_VERIFY(page->table()->paintState().editMode);
    // A selection made in the table goes to the editor before any scope.
    ProductsListViewPPWidget *table = page->table();
    // Row 0 is S1, the switch with the lowest priority number, so the editor is expected to
    // receive S1.
    table->clickAt(table->cellRect(0, ProductDataColumnEnum::partcode).center());
    auto *edit = qobject_cast<PriceListEditButton *>(
        static_cast<PriceListEditAndDownloadButtonToogleWidget *>(page->toggle())->current());
    edit->onEditPressed();
    QCOMPARE(editorOpened, 1);
    QCOMPARE(codes(handed), QStringList{"S1"});
    // The switch clears the selection; Ctrl+E does not.
    QTest::mouseClick(page->editSwitch(), Qt::LeftButton);
    QTRY_VERIFY(!PriceListController::instance().editMode());
    QVERIFY(ProductsController::instance().selectedProductsForEdit().isEmpty());
    // The click on the switch has just emptied the selection, so the copy kept by the hook is put
    // back. Otherwise the next toggle would have nothing to preserve.
    ProductsController::instance().setSelectedProductsForEdit(handed);
    page->toggleEditMode();
    QVERIFY(PriceListController::instance().editMode());
    QCOMPARE(ProductsController::instance().selectedProductsForEdit().size(), 1);
    // Leaving the page ends edit mode and drops the selection.
    page.reset();
    QVERIFY(!PriceListController::instance().editMode());
    QVERIFY(ProductsController::instance().selectedProductsForEdit().isEmpty());
}

void TestPriceListPage::emptyCatalog()
{
    useAdmin();
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches")}), {});
    // Set before the page is built: an empty catalog during synchronisation must not be reported
    // as "no result".
    AppController::instance().setSyncing(true);
    PriceListHomePage page;
    QVERIFY(!qobject_cast<NoResultFoundWidget *>(page.bodyContent()));
    // The end of the synchronisation rebuilds the body: the loader does not stick.
    AppController::instance().setSyncing(false);
    QTRY_VERIFY(qobject_cast<NoResultFoundWidget *>(page.bodyContent()));
}

void TestPriceListPage::titleBarByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
}

void TestPriceListPage::titleBarByLanguage()
{
    QFETCH(QString, language);
    // The locale is chosen before the page exists, so its texts are built in that language from
    // the start.
    SettingsController::instance().setLocale(language);
    useAdmin();
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    CatalogScreenFixture::publish(CatalogScreenFixture::tree({CatalogScreenFixture::node("Switches", "switches"),
                                                              CatalogScreenFixture::node("Routers", "routers")}),
                                  switchesCatalog());
    PriceListHomePage page;
    page.resize(1400, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.table());
    // The pictures are saved only when VTX_SCREENSHOTS names a folder.
    const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS");
    if (!shots.isEmpty())
        page.grab().save(shots + QStringLiteral("/price_list_%1.png").arg(language));
    page.toggleEditMode();
    auto *toggle = static_cast<PriceListEditAndDownloadButtonToogleWidget *>(page.toggle());
    // Being the current control is not enough: the geometry below is read from the button, so it
    // must be visible too.
    QTRY_VERIFY(qobject_cast<PriceListEditButton *>(toggle->current()) && toggle->current()->isVisible());
    // The download button leaves at once: never two controls side by side.
    QVERIFY(!toggle->findChild<PriceListDownloadButton *>()
            || !toggle->findChild<PriceListDownloadButton *>()->isVisible());
    // The arrow sits at the end edge of the split button in either direction.
    auto *edit = static_cast<PriceListEditButton *>(toggle->current());
    const QWidget *arrow = edit->splitButton()->arrowButton();
    // The arrow lies inside the split button, so its position is mapped into the edit button
    // before it is compared with that button's middle.
    const int arrowX = arrow->mapTo(edit, QPoint(0, 0)).x();
    // In Arabic the end edge is on the left, so the arrow must start in the left half; in English
    // it must start in the right half.
    if (language == QLatin1String("ar"))
        QVERIFY(arrowX < edit->width() / 2);
    else
        QVERIFY(arrowX > edit->width() / 2);
    if (!shots.isEmpty())
        page.grab().save(shots + QStringLiteral("/price_list_edit_%1.png").arg(language));
    page.toggleEditMode();
    // Set back to English so that this row's language is not carried into what runs next.
    SettingsController::instance().setLocale(QStringLiteral("en"));
}

namespace {

// Every column a user may be shown, in the widest currency the back-end sends.
void useEveryColumn()
{
    AppAccessLevelEntity a;
    a.productMatrixView = a.productMatrixEdit = a.quoteTool = a.isAdmin = a.isAdminOrInternal = true;
    a.stockQty = a.stockColor = a.anyStock = true;
    a.uaeStock = a.chinaStock = a.indiaStock = a.uaeIncoming = a.chinaIncoming = a.indiaIncoming = true;
    a.uaeOfficeStock = a.uaeWarehouseStock = true;
    a.priceView = a.showL1price = a.showL2price = a.showL3price = a.showGpl = a.showDiscount = a.cartonView = true;
    // The region "uae" / "ae" and the currencies "usd" and "aed" are the same as in the prices
    // that longest() builds. Keep both in step, or the price columns would have no matching
    // values.
    a.priceColumns = {ProductPriceV2ColumnFilterDataEntity{"uae", "ae", {{"usd", "$"}, {"aed", "AED"}}}};
    a.priceGrid = {{true, true}};
    AuthController::instance().bindableAccessLevel().setValue(a);
    auto &switches = ProductsDataVisibilityController::instance();
    // The access level alone does not cover the user's own column switches. Going through the
    // controller's list turns on a switch added there later without a change here.
    for (const auto &entry : ProductsDataVisibilityController::switches())
        (switches.*(entry.member))().setValue(true);
}

// A product whose every value is as long as the back-end makes them, and longer.
ProductLocalModelV2 longest(const QString &code, const QString &priority, double price)
{
    // The word "managed" stands in both the series and the description, so the search for it keeps
    // the product and gives the table something to mark.
    ProductLocalModelV2 p =
        product(code, "switches", "managed industrial ethernet", priority,
                QStringLiteral("48-port Gigabit managed industrial switch with 4 x 10G SFP+ uplinks, dual "
                               "redundant power supplies and a fanless wide-temperature metal housing"));
    p.uaeStock = p.chinaStock = p.indiaStock = QStringLiteral("123456789");
    p.transitToUae = p.transitToCn = p.transitToIn = QStringLiteral("98765432");
    p.transitToUaeETA = QStringLiteral("12 Mar 2027 | 30 Apr 2027");
    p.uaeOffice = p.uaeWh = p.minStock = QStringLiteral("87654321");
    p.cartonQty = QStringLiteral("1200");
    p.cartonWeight = QStringLiteral("12345.67");
    p.productWeight = QStringLiteral("9876.54");
    ProductLevelPriceSinglePriceLocalModel dollars;
    dollars.currency = QStringLiteral("usd");
    dollars.symbol = QStringLiteral("$");
    ProductLevelPriceSinglePriceLocalModel dirhams;
    dirhams.currency = QStringLiteral("aed");
    dirhams.symbol = QStringLiteral("AED");
    // Both currencies get the same amounts, with no conversion. They differ only in symbol, and
    // "AED" takes more room than "$".
    for (ProductLevelPriceSinglePriceLocalModel *entry : {&dollars, &dirhams}) {
        // Two decimals without an exponent: 987654321.5 becomes "987654321.50".
        const QString amount = QString::number(price, 'f', 2);
        entry->l1 = entry->l2 = entry->l3 = entry->gpl = amount;
        entry->discount = QStringLiteral("12.75");
    }
    ProductLevelPriceLocalModel region;
    region.country = QStringLiteral("uae");
    region.iso2 = QStringLiteral("ae");
    // The two prices are copied into the region here, so they have to be filled in beforehand. The
    // same holds for the region on its way into the level price.
    region.prices = {dollars, dirhams};
    ProductPriceV2LocalModel prices;
    prices.levelPrice = {region};
    p.priceV2 = prices;
    return p;
}

} // namespace

void TestPriceListPage::widestTableKeepsItsTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    // Two languages by four window sizes give eight rows, with names such as "en 1280x720".
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

// With every column shown, the longest values and a search that marks them, every text of the
// table is painted whole inside its own cell or header section, or ends in an ellipsis inside
// it and gives its whole text as the cell's tooltip; nothing runs into the next cell.
void TestPriceListPage::widestTableKeepsItsTexts()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    SettingsController::instance().setLocale(language);
    useEveryColumn();
    // Index 1 is the second currency of the region set in useEveryColumn(), AED, the one with the
    // wider symbol.
    SettingsController::instance().setSelectedPriceCurrencyIndex(1);
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    const QList<ProductLocalModelV2> catalog{longest("VTX-IES-4848GX-4XS-DR-WT-EXTENDED", "1.1.1", 987654321.5),
                                             longest("VTX-IES-2424GX-2XS", "1.1.2", 12345.5),
                                             longest("VTX-IES-0808G-PINNED-LONG-CODE", "1.1.3", 1234567.25)};
    CatalogScreenFixture::publish(
        CatalogScreenFixture::tree(
            {CatalogScreenFixture::node("Industrial Ethernet Switches and Media Converters", "switches"),
             CatalogScreenFixture::node("Routers", "routers")}),
        catalog);
    FiltersController &filters = FiltersController::instance(QStringLiteral("priceList"));
    auto pins = filters.pinnedProducts();
    // The third product is pinned before the page is built, so the pinned section is part of the
    // table being measured.
    pins.insert(0, {catalog.at(2)});
    filters.setPinnedProducts(pins);
    filters.setSearchText(QStringLiteral("managed"));
    PriceListHomePage page;
    // Setting the locale is not relied on for the direction: the page gets it explicitly, right to
    // left for Arabic.
    page.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    // The section beside the sidebar, above the bottom bar.
    const RootShellStyle &shell = RootShellStyle::defaults();
    // The width loses the sidebar button and a margin on both of its sides. With a button of 60
    // and margins of 10, a window 1280 wide would leave 1200.
    page.resize(window.width() - shell.sideBarButtonWidth - 2 * shell.sideBarMargin, window.height() - shell.barHeight);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.table());
    ProductsListViewPPWidget *table = page.table();
    // The catalog has three products, so the wait ends only when the model holds more than one row
    // for each of them.
    QTRY_VERIFY(table->model()->rowCount() > 3);
    // Lets pending layout and paint events run before the table is grabbed and measured.
    QCoreApplication::processEvents();
    // Falls back to the temporary folder, so these pictures are written even when the variable is
    // not set.
    const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS", QDir::tempPath());
    page.grab().save(
        shots
        + QStringLiteral("/price_list_widest_%1_%2x%3.png").arg(language).arg(window.width()).arg(window.height()));

    const int columns = table->model()->columnCount();
    // Fixes the number of columns, so one that is added or lost is noticed here and not silently
    // left out of the measuring.
    QCOMPARE(columns, 20);
    // Columns 0 and 1 are checked in the frozen view, and the scrolling check below takes over
    // from column 2 up to the last, 19.
    TableTextCheck::Result result = TableTextCheck::check(
        table->frozenView(), TableTextCheck::cellAt(table->frozenView(), 0, 1), QStringLiteral("fixed cell"));
    result.add(TableTextCheck::check(table->frozenView()->horizontalHeader(),
                                     TableTextCheck::sectionAt(table->frozenView(), 0, 1),
                                     QStringLiteral("fixed header")));
    // The rest scrolls: every column is checked where the scrolling brings it into view.
    QVERIFY(table->view()->horizontalScrollBar()->maximum() > 0);
    result.add(TableTextCheck::checkScrolling(table->view(), 2, columns - 1, QStringLiteral("scrolling")));
    // The faults are joined line by line, so one failing run reports them together instead of
    // stopping at the first.
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(QLatin1Char('\n'))));
    // The carton header's texts stay inside it.
    QWidget *carton = table->cartonHeader();
    QVERIFY(carton && carton->isVisible());
    // The header is checked through the texts it paints: a run must neither leave the header's
    // rectangle nor be cut.
    for (const PaintedTextRecorder::Run &run : PaintedTextRecorder::record(carton))
        QVERIFY2(!run.outside(QRectF(carton->rect())) && !run.cut(), qPrintable(run.text));
    page.grab().save(
        shots
        + QStringLiteral("/price_list_widest_end_%1_%2x%3.png").arg(language).arg(window.width()).arg(window.height()));
    // Guards against an empty success: no faults means little if hardly any text was examined.
    QVERIFY(result.checked > 40);
    SettingsController::instance().setLocale(QStringLiteral("en"));
}

QTEST_MAIN(TestPriceListPage)
#include "test_price_list_page.moc"
