/*
 * Drives the per-page filter controllers and the manager that applies the current page's choices
 * to a product. A page is fetched by tag through FiltersController::instance, which makes it on
 * first use and notes the tag with the manager; setters put choices on it, and applyProductFilters
 * reads them from whichever page is current. These controllers outlive a single test, so cleanup
 * empties ControllerRegistry and init sets the category count again before pages are made. The
 * last test also writes the facets to the database and reads them back after such a clearing.
 */
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/root_controller.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/filters/product_search_texts.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QtTest>

namespace {

// Builds a product with every facet filled in. The model id is the part code in lower case, so
// "SW-24P" gets "sw-24p", which lets a test tell matching by id from matching by part code.
// Leaving out the description gives an absent one, not an empty text.
ProductLocalModelV2 product(const QString &partcode, const QString &type, const QString &series, const QString &poe,
                            const std::optional<QString> &description = std::nullopt)
{
    ProductLocalModelV2 p;
    p.modelId = partcode.toLower();
    p.partcode = partcode;
    p.onelineDescription = description;
    ProductFilterLocalModel facets;
    facets.type = type;
    facets.series = series;
    facets.poe = poe;
    facets.speed = QStringList{"1G", "10G"};
    p.filter = facets;
    return p;
}

// Puts the values under one category. An empty list gives a map without that key, so passing the
// result to a setter also wipes a choice made earlier.
FiltersController::FacetMap at(int category, const QStringList &values)
{
    FiltersController::FacetMap map;
    if (!values.isEmpty())
        map.insert(category, values);
    return map;
}

} // namespace

class TestFiltersController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void onePerPageNotedOnce();
    void applyProductFilters_data();
    void applyProductFilters();
    void descriptionSentAsNullIsNoDescription();
    void foldedTextsKeepWhatTheRuleKeeps_data();
    void foldedTextsKeepWhatTheRuleKeeps();
    void currentPageDecides();
    void crmSortFlipsPerColumn();
    void clearFiltersKeepsSearchOnRequest();
    void logoutDropsEveryPage();
    void galleryGoesBackWhenTheLastChipGoes();
    void facetsAreStoredAndReadBack();

private:
    // Opened once in initTestCase and shared by the whole class, unlike the controllers, which are
    // dropped after each test.
    TemporaryDatabase m_dir;
};

void TestFiltersController::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_dir.open();
}

void TestFiltersController::init()
{
    // Three categories give a new page's facet maps the keys 0, 1 and 2. This has to be in place
    // before a test asks for its first page.
    FiltersManagerController::instance().setCategoryCountSource([] { return 3; });
}

void TestFiltersController::cleanup()
{
    // Without this, search texts and facet choices of one data row would still be set when the
    // next row runs.
    ControllerRegistry::clear();
}

void TestFiltersController::onePerPageNotedOnce()
{
    FiltersController &documents = FiltersController::instance("documents");
    QCOMPARE(&FiltersController::instance("documents"), &documents);
    QVERIFY(&FiltersController::instance("favorites") != &documents);
    // Three lookups with two different tags leave two entries, in order of first use; the repeated
    // "documents" adds none.
    QCOMPARE(FiltersManagerController::instance().tags(), (QStringList{"documents", "favorites"}));
    // The keys exist before anything is chosen: one for each of the three categories set in init.
    QCOMPARE(documents.typeFilter().keys(), (QList<int>{0, 1, 2}));
    QCOMPARE(documents.pinnedProducts().size(), 3);
}

void TestFiltersController::applyProductFilters_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("series");
    QTest::addColumn<QStringList>("poe");
    QTest::addColumn<QStringList>("speeds");
    QTest::addColumn<int>("category");
    QTest::addColumn<QVariant>("search");
    QTest::addColumn<bool>("passes");
    const QStringList none;
    const QVariant noSearch;
    // The product: SW-24P, type "Managed", series "SW-24", PoE "PoE+", speeds 1G and 10G.
    QTest::newRow("nothing chosen") << none << none << none << none << 0 << noSearch << true;
    QTest::newRow("type matches") << QStringList{"Managed"} << none << none << none << 0 << noSearch << true;
    QTest::newRow("type differs") << QStringList{"Unmanaged"} << none << none << none << 0 << noSearch << false;
    QTest::newRow("type is case-sensitive") << QStringList{"managed"} << none << none << none << 0 << noSearch << false;
    // With a series chosen the type is no longer asked: Unmanaged alone would refuse this Managed
    // product, yet the matching SW-24 lets it pass.
    QTest::newRow("series replaces a failed type")
        << QStringList{"Unmanaged"} << QStringList{"SW-24"} << none << none << 0 << noSearch << true;
    // The reverse case: the type fits, but SW-48 is not the product's series, so it is refused.
    QTest::newRow("series replaces a passed type")
        << QStringList{"Managed"} << QStringList{"SW-48"} << none << none << 0 << noSearch << false;
    QTest::newRow("type and poe both match")
        << QStringList{"Managed"} << none << QStringList{"PoE+"} << none << 0 << noSearch << true;
    // Type and PoE must both hold when no series is chosen. PoE values are compared whole, so
    // "PoE++" does not match "PoE+".
    QTest::newRow("type matches, poe differs")
        << QStringList{"Managed"} << none << QStringList{"PoE++"} << none << 0 << noSearch << false;
    // The Unmanaged choice sits under category 0 while the page looks at category 1, where nothing
    // is chosen, so the product passes.
    QTest::newRow("choice under another category")
        << QStringList{"Unmanaged"} << none << none << none << 1 << noSearch << true;
    // 100M is not among the product's 1G and 10G, and it still passes.
    QTest::newRow("speed never restricts") << none << none << none << QStringList{"100M"} << 0 << noSearch << true;
    // Search ignores case, unlike the type facet above: "sw-2" is found within "SW-24P", and
    // "gigabit" in the next row within "24-port Gigabit switch".
    QTest::newRow("search on part code") << none << none << none << none << 0 << QVariant("sw-2") << true;
    QTest::newRow("search on description") << none << none << none << none << 0 << QVariant("gigabit") << true;
    // Neither the part code nor the description holds "router". The row after it adds a matching
    // type and is still refused, so search and facets must both pass.
    QTest::newRow("search matches nothing") << none << none << none << none << 0 << QVariant("router") << false;
    QTest::newRow("search rejects whatever the facets")
        << QStringList{"Managed"} << none << none << none << 0 << QVariant("router") << false;
}

void TestFiltersController::applyProductFilters()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, series);
    QFETCH(QStringList, poe);
    QFETCH(QStringList, speeds);
    QFETCH(int, category);
    QFETCH(QVariant, search);
    QFETCH(bool, passes);
    // A fresh manager has "products" as its current page, so choices made here are the ones
    // applyProductFilters uses without a call to setCurrentPage.
    FiltersController &page = FiltersController::instance("products");
    // The choices are made under category 0; the page looks at `category`.
    page.setTypeFilter(at(0, types));
    page.setSeriesFilter(at(0, series));
    page.setPoeFilter(at(0, poe));
    page.setSpeedFilter(at(0, speeds));
    page.setCategoryIndex(category);
    // An invalid QVariant stands for no search, and the page then keeps the absent text it was
    // made with.
    if (search.isValid())
        page.setSearchText(search.toString());
    const auto switchPort = product("SW-24P", "Managed", "SW-24", "PoE+", QStringLiteral("24-port Gigabit switch"));
    QCOMPARE(FiltersManagerController::instance().applyProductFilters(switchPort), passes);
}

void TestFiltersController::descriptionSentAsNullIsNoDescription()
{
    // A product sent without a description carries the text "null"; a search for "null" finds
    // only products whose part code or real description holds the word.
    FiltersController &page = FiltersController::instance("products");
    page.setSearchText(QStringLiteral("null"));
    const auto &filters = FiltersManagerController::instance();
    // The description is exactly "null" and counts as none, and the part code lacks the word.
    // "Null modem adapter" is real text and is found whatever the case; "NULL-1" is found through
    // its part code.
    QVERIFY(!filters.applyProductFilters(product("SW-24P", "Managed", "SW-24", "PoE+", QStringLiteral("null"))));
    QVERIFY(filters.applyProductFilters(
        product("SW-24P", "Managed", "SW-24", "PoE+", QStringLiteral("Null modem adapter"))));
    QVERIFY(filters.applyProductFilters(product("NULL-1", "Managed", "SW-24", "PoE+", QStringLiteral("null"))));
}

// The filter a page runs with its products' texts folded beforehand keeps exactly the products
// the rule itself keeps, for every record below and every choice of the table.
void TestFiltersController::foldedTextsKeepWhatTheRuleKeeps_data()
{
    QTest::addColumn<QVariant>("search");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("series");
    QTest::addColumn<QStringList>("poe");
    QTest::addColumn<int>("category");
    const QStringList none;
    const QVariant noSearch;
    QTest::newRow("nothing chosen") << noSearch << none << none << none << 0;
    QTest::newRow("code start") << QVariant("sw") << none << none << none << 0;
    QTest::newRow("upper-case query") << QVariant("SW-2") << none << none << none << 0;
    QTest::newRow("inside a word") << QVariant("witch") << none << none << none << 0;
    QTest::newRow("description word") << QVariant("gigabit") << none << none << none << 0;
    // This row and the two after it cover queries that blanks may change: padded, all blanks, and
    // empty but present, which differs from the absent search of "nothing chosen".
    QTest::newRow("blanks around") << QVariant("  port ") << none << none << none << 0;
    QTest::newRow("blank query") << QVariant("   ") << none << none << none << 0;
    QTest::newRow("empty query") << QVariant("") << none << none << none << 0;
    QTest::newRow("sign first") << QVariant("-24") << none << none << none << 0;
    QTest::newRow("accented query") << QVariant("CAMÉRA") << none << none << none << 0;
    // The query has no accents while the camera's description has "sécurité". No result is fixed
    // here; both ways of filtering just have to treat it alike.
    QTest::newRow("accented text, plain query") << QVariant("securite") << none << none << none << 0;
    QTest::newRow("null") << QVariant("null") << none << none << none << 0;
    QTest::newRow("other script") << QVariant("中文") << none << none << none << 0;
    QTest::newRow("type") << noSearch << QStringList{"Managed"} << none << none << 0;
    QTest::newRow("series over type") << QVariant("s") << QStringList{"Unmanaged"} << QStringList{"SW-24"} << none << 0;
    QTest::newRow("type and poe") << QVariant("sw") << QStringList{"Managed"} << none << QStringList{"PoE+"} << 0;
    QTest::newRow("choices of another category") << QVariant("sw") << QStringList{"Managed"} << none << none << 1;
}

void TestFiltersController::foldedTextsKeepWhatTheRuleKeeps()
{
    QFETCH(QVariant, search);
    QFETCH(QStringList, types);
    QFETCH(QStringList, series);
    QFETCH(QStringList, poe);
    QFETCH(int, category);
    FiltersController &page = FiltersController::instance("products");
    page.setTypeFilter(at(0, types));
    page.setSeriesFilter(at(0, series));
    page.setPoeFilter(at(0, poe));
    page.setCategoryIndex(category);
    // Set in every row, as an absent text when the QVariant is invalid, so that "" reaches the
    // page as a present but empty query.
    page.setSearchText(search.isValid() ? std::optional<QString>(search.toString()) : std::nullopt);
    // The records differ where folding could go astray: blanks around the code or the description,
    // "null" with and without blanks, accents, another script, and no description at all.
    QList<ProductLocalModelV2> records{
        product("SW-24P", "Managed", "SW-24", "PoE+", QStringLiteral("24-port Gigabit switch")),
        product("sw-8", "Unmanaged", "SW-8", "PoE", QStringLiteral("  8 Port switch  ")),
        product("RT-1", "Managed", "RT", "PoE+", QStringLiteral("null")),
        product("NULL-1", "Managed", "SW-24", "PoE+", QStringLiteral(" null ")),
        product("CAM-2", "Dome", "CAM", "PoE", QStringLiteral("Caméra de sécurité")),
        product("ÉCRAN-1", "Managed", "SW-24", "PoE+"),
        product("X中文", "Managed", "SW-24", "PoE+", QStringLiteral("中文 text")),
        product("  SW-24-X ", "Managed", "SW-24", "PoE++", QStringLiteral("Switch-24")),
    };
    // This record has no facets, so rows with a type, series or PoE choice also cover a product
    // that has nothing to compare.
    ProductLocalModelV2 bare;
    bare.partcode = QStringLiteral("SW-9");
    bare.onelineDescription = QStringLiteral("Gigabit");
    records.append(bare);
    // The choices are taken from the current page after all setters have run. Both filters below
    // work from this one object, so a difference can come from the prepared texts alone.
    const FiltersController::ProductChoices choices = FiltersManagerController::instance().productChoices();
    const FiltersController::ProductChoices::Prepared passes = choices.prepared();
    // The texts run parallel to the records: the loop pairs texts.at(i) with records.at(i), so the
    // list must be built after the last append and in the same order.
    const QList<ProductSearchTexts> texts = ProductSearchTexts::of(records);
    QStringList byRule;
    QStringList byFolded;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (choices.matches(records.at(i)))
            byRule << records.at(i).partcode;
        if (passes.matches(records.at(i), texts.at(i)))
            byFolded << records.at(i).partcode;
    }
    // Part codes are all different here, so equal lists mean that the very same records passed,
    // not just as many of them.
    QCOMPARE(byFolded, byRule);
}

void TestFiltersController::currentPageDecides()
{
    auto &manager = FiltersManagerController::instance();
    // A search on a page that is not current must have no effect, so the bare product still passes
    // at first.
    FiltersController::instance("documents").setSearchText(QStringLiteral("router"));
    ProductLocalModelV2 bare;
    bare.partcode = QStringLiteral("SW-8");
    QVERIFY(manager.applyProductFilters(bare)); // products page: nothing chosen
    manager.setCurrentPage(SideBarEnum::documents);
    QCOMPARE(manager.currentPage(), QStringLiteral("documents"));
    // The same product is now refused, because the current page searches for "router" and SW-8
    // does not hold it.
    QVERIFY(!manager.applyProductFilters(bare));
    // A product without facets has none of the values.
    FiltersController::instance("documents").setSearchText(std::nullopt);
    // The search is removed first, so the refusal that follows can only come from the PoE choice.
    FiltersController::instance("documents").setPoeFilter(at(0, {"PoE"}));
    QVERIFY(!manager.applyProductFilters(bare));

    const QList<ProductLocalModelV2> all{product("A", "t", "s", "p"), product("B", "t", "s", "p"),
                                         product("C", "t", "s", "p")};
    // The ids are model ids, here the lower-case part codes. They are given as c, a but the result
    // is A, C: the order follows the product list, and B is left out.
    const auto favourites = FiltersManagerController::showFavsProducts(all, {"c", "a"});
    QCOMPARE(favourites.size(), 2);
    QCOMPARE(favourites.at(0).partcode, QStringLiteral("A"));
    QCOMPARE(favourites.at(1).partcode, QStringLiteral("C"));
}

void TestFiltersController::crmSortFlipsPerColumn()
{
    FiltersController &crm = FiltersController::instance("crm");
    QList<CrmSortDirection> seen;
    for (int i = 0; i < 3; ++i) {
        // Three calls on one column give ascending, descending, ascending: a new column starts
        // ascending and each further call flips it.
        crm.updateCrmSort("name");
        seen.append(crm.crmSort()->sort);
    }
    QCOMPARE(seen, (QList<CrmSortDirection>{CrmSortDirection::ascending, CrmSortDirection::descending,
                                            CrmSortDirection::ascending}));
    // Another column becomes the current sort, while "name" keeps the ascending it had after its
    // third call. The reset below drops the current sort and the remembered directions together.
    crm.updateCrmSort("city");
    QCOMPARE(crm.crmSort()->col, QStringLiteral("city"));
    QCOMPARE(crm.crmSorts.value("name"), CrmSortDirection::ascending); // other columns keep theirs
    crm.resetCrmSort();
    QVERIFY(!crm.crmSort().has_value());
    QVERIFY(crm.crmSorts.isEmpty());
}

void TestFiltersController::clearFiltersKeepsSearchOnRequest()
{
    FiltersController &page = FiltersController::instance("favorites");
    page.setSearchText(QStringLiteral("poe"));
    page.setCategoryIndex(2);
    // The choice is made under category 2, which is also the page's category, so the clearing has
    // to undo both the index and a value outside category 0.
    page.setTypeFilter(at(2, {"Managed"}));
    page.setPinnedProducts(FiltersController::PinnedMap{{2, {product("A", "t", "s", "p")}}});
    page.setCrmFilters(CRMFiltersEntity{true});
    page.setGalleryTab(GalleryTabType::flyers);
    // False keeps the search text. Category, type choice, pinned products and CRM filters return
    // to their defaults; the gallery tab is left as it was.
    page.clearFilters(false);
    QCOMPARE(page.searchText(), std::optional<QString>("poe"));
    QCOMPARE(page.categoryIndex(), 0);
    QCOMPARE(page.typeFilter(), FiltersController::emptyFacetMap());
    QVERIFY(page.pinnedProducts().value(2).isEmpty());
    QCOMPARE(page.crmFilters(), CRMFiltersEntity());
    QCOMPARE(page.galleryTab(), std::optional<GalleryTabType>(GalleryTabType::flyers));
    // Called without an argument, it drops the search text as well.
    page.clearFilters();
    QVERIFY(!page.searchText().has_value());
}

void TestFiltersController::logoutDropsEveryPage()
{
    auto &manager = FiltersManagerController::instance();
    FiltersController::instance("products").setSearchText(QStringLiteral("sw"));
    FiltersController::instance("gallery").setTypeFilter(at(0, {"Managed"}));
    manager.setCurrentPage(SideBarEnum::gallery);
    manager.logout();
    // Checked before any page is asked for again, because FiltersController::instance below
    // registers "products" anew.
    QVERIFY(manager.tags().isEmpty());
    QCOMPARE(manager.currentPage(), QStringLiteral("products"));
    QVERIFY(!ControllerRegistry::isRegistered<FiltersController>("products"));
    // The page made after logout is a new one, without the "sw" search of the old page.
    QVERIFY(!FiltersController::instance("products").searchText().has_value());
    QVERIFY(FiltersController::instance("gallery").isClear());
}

void TestFiltersController::galleryGoesBackWhenTheLastChipGoes()
{
    FiltersController &gallery = FiltersController::instance("gallery");
    int backs = 0;
    // The callback counts the times the gallery is left. The second listener would add 100, so if
    // it were ever taken up, the totals below would be far off.
    gallery.createGalleryListener([&] { ++backs; });
    gallery.createGalleryListener([&] { backs += 100; }); // a second call does nothing
    gallery.setSearchText(QStringLiteral("cam"));
    gallery.setTypeFilter(at(1, {"Dome"}));
    QCOMPARE(backs, 0);
    gallery.setSearchText(std::nullopt);
    QCOMPARE(backs, 0); // a type chip is left
    // The last choice goes with this map of empty lists, since the search was removed above; that
    // takes the count from 0 to 1.
    gallery.setTypeFilter(FiltersController::emptyFacetMap());
    QCOMPARE(backs, 1);
    // Moving to category 1 and then clearing adds one more, though no search or type was set in
    // between.
    gallery.setCategoryIndex(1);
    gallery.clearFilters();
    QCOMPARE(backs, 2);
}

void TestFiltersController::facetsAreStoredAndReadBack()
{
    SingleProductFilterLocalModel switches;
    switches.displayName = QStringLiteral("Switches");
    switches.type = QStringList{"Managed", "Unmanaged"};
    switches.speed = QStringList();
    // The second category has no filter entry at all, so the round trip must also keep the place
    // of an absent item in the list.
    QList<std::optional<SingleProductFilterLocalModel>> facets{switches, std::nullopt};
    auto &manager = FiltersManagerController::instance();
    // With the counting source taken away, the count comes from the facets just stored: two
    // entries, the absent one included.
    manager.setCategoryCountSource({});
    TestSupport::await(manager.updateFilters(facets));
    QCOMPARE(manager.categoryCount(), 2);

    // The controllers are dropped so that loadFilters has to fetch the facets from the database
    // instead of finding them in memory.
    ControllerRegistry::clear();
    auto &restarted = FiltersManagerController::instance();
    TestSupport::await(restarted.loadFilters());
    const auto stored = restarted.filters();
    QVERIFY(stored.has_value());
    QCOMPARE(stored->id, qint64(1));
    QCOMPARE(stored->filtersList, facets);
    QVERIFY(stored->filtersList.first()->speed.has_value()); // an empty list stays empty
    QVERIFY(!stored->filtersList.first()->poe.has_value());  // an absent list stays absent
    // A page made after loading gets one key per stored entry, the absent one included: 0 and 1.
    QCOMPARE(FiltersController::instance("products").seriesFilter().keys(), (QList<int>{0, 1}));
}

QTEST_MAIN(TestFiltersController)
#include "test_filters_controller.moc"
