/*
 * Checks how a products route name and its argument become a page, and which filters are chosen
 * before a catalog page opens. Each test starts from a sample tree and product list that init
 * publishes to the shared controllers, and cleanup clears those controllers again. Most
 * expectations are table rows: a _data slot fills them and the slot of the same name runs once per
 * row. The last test drives a real navigator to see which routes stay on its stack.
 */
#include "catalog_screen_fixture.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/store/app_database.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_card_page.h"
#include "presentations/products/product_highlight_page.h"
#include "presentations/products/products_home_page.h"
#include "presentations/products/products_routes.h"
#include "presentations/products/products_series_page.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace CatalogScreenFixture;

namespace {
// The stored facets of the two sample categories.
ProductFiltersLocalModel facets(const QStringList &switchTypes, const QStringList &switchSeries,
                                const std::optional<QStringList> &routerTypes)
{
    // The position in filtersList is the category index, so switches must be appended before
    // routers. With no routerTypes an empty slot is still appended, which keeps the list at two
    // entries, one for each category.
    ProductFiltersLocalModel stored;
    SingleProductFilterLocalModel switches;
    switches.type = switchTypes;
    switches.series = switchSeries;
    stored.filtersList.append(switches);
    if (routerTypes) {
        SingleProductFilterLocalModel routers;
        routers.type = routerTypes;
        stored.filtersList.append(routers);
    } else {
        stored.filtersList.append(std::nullopt);
    }
    return stored;
}

// Returns a reference into a static tree built on the first call, so it stays valid for the whole
// run. The _data slots need this copy because Qt Test calls them before init has published
// anything. The index must be 0 or 1, the two sample categories.
const ProductSidebarTileDataEntity &topLevel(int index)
{
    static const ProductSidebarEntity t = sampleTree();
    return t.children.at(index);
}
} // namespace

// The products navigator's table and the facets a catalog route chooses before its page opens.
class TestProductsRoutes final : public QObject {
    Q_OBJECT
private:
    // A member rather than a local, so the database folder lasts as long as the test object and is
    // removed with it.
    QTemporaryDir m_data;

    // The key must be the page name that init passes to setCurrentPage; the tests read here what
    // presetFacets chose for that page.
    FiltersController &products() { return FiltersController::instance(QStringLiteral("products")); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        AppDatabase::load(m_data.path());
    }

    // Qt Test runs this before every data row, not just once per slot, so a row that changes the
    // tree or the filters does not affect the next one.
    void init()
    {
        publish(sampleTree(), sampleProducts());
        FiltersManagerController::instance().setCurrentPage(QStringLiteral("products"));
    }

    void cleanup() { ControllerRegistry::clear(); }

    // Which types and series a route selects, from the stored facets of the node's category.
    void presetSelectsTheNodesNames_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("series");
        // The category's own machine name ("switches") is never chosen by its card route.
        QTest::newRow("card of a category")
            << 0 << true << true << 0 << QStringList{"managed", "poe"} << QStringList{"poe"};
        // The facets helper sets no series for routers, so the expected series list is empty
        // although the type "routers" is chosen. With card false the node's own name counts.
        QTest::newRow("series of a listed leaf") << 1 << false << true << 1 << QStringList{"routers"} << QStringList{};
        QTest::newRow("no stored facets: nothing chosen") << 0 << true << false << 0 << QStringList{} << QStringList{};
    }
    // The stored switch types are switches, poe, managed and other, and the first row expects
    // managed, then poe: "other" goes because no node below the category has that name. In the
    // same way "x" drops out of the stored series poe and x.
    void presetSelectsTheNodesNames()
    {
        QFETCH(int, top);
        QFETCH(bool, card);
        QFETCH(bool, stored);
        QFETCH(int, category);
        QFETCH(QStringList, types);
        QFETCH(QStringList, series);
        if (stored)
            FiltersManagerController::instance().setFilters(
                facets({"switches", "poe", "managed", "other"}, {"poe", "x"}, QStringList{"routers"}));
        // A search text and a pinned product are set beforehand so the checks at the end can tell
        // what the preset keeps from what it resets.
        products().setSearchText(QStringLiteral("vs"));
        FiltersController::PinnedMap pins;
        pins.insert(0, {sampleProducts().first()});
        products().setPinnedProducts(pins);

        ProductsRoutes::presetFacets(topLevel(top), card);

        QCOMPARE(products().categoryIndex(), category);
        // value() gives an empty list for a category without an entry, so the row without stored
        // facets passes whether the entry is absent or empty.
        QCOMPARE(products().typeFilter().value(category), types);
        QCOMPARE(products().seriesFilter().value(category), series);
        // Everything but the search text starts again.
        QCOMPARE(products().searchText(), std::optional<QString>(QStringLiteral("vs")));
        QVERIFY(products().pinnedProducts().value(0).isEmpty());
    }

    void candidateNamesWalkEachChildsSubtreeFirst()
    {
        // A holds B and D, and B holds C and a node without a name. The walk takes c, then its
        // parent b, then d; the nameless node adds nothing and A itself is left out. With false as
        // the second argument only A's own name comes back.
        const ProductSidebarEntity t =
            tree({node("A", "a", {node("B", "b", {node("C", "c"), node("", "")}), node("D", "d")})});
        QCOMPARE(ProductsRoutes::candidateNames(t.children.first(), true, t.categoryFilters),
                 (QStringList{"c", "b", "d"}));
        QCOMPARE(ProductsRoutes::candidateNames(t.children.first(), false, t.categoryFilters), (QStringList{"a"}));
        // C lies two levels below A, yet its category index is that of the top-level node, 0.
        QCOMPARE(ProductsRoutes::categoryIndexOf(t.children.first().children.first().children.first()), 0);
    }

    // The node a product's keys find under the page's category: series, then type, then category.
    void catalogNodeOfProduct_data()
    {
        QTest::addColumn<QString>("partcode");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("node");
        QTest::newRow("series below the category") << "VS-P16" << 0 << "poe";
        QTest::newRow("a category without children is its own node") << "VR-E1" << 1 << "routers";
        // The same product as in the first row, but looked up under routers: the category limits
        // the search, so a match elsewhere in the tree does not count.
        QTest::newRow("keys of another category find nothing") << "VS-P16" << 1 << "";
        QTest::newRow("no such category") << "VS-P16" << 5 << "";
    }

    void catalogNodeOfProduct()
    {
        QFETCH(QString, partcode);
        QFETCH(int, category);
        QFETCH(QString, node);
        ProductLocalModelV2 product;
        // Picks the sample by part code. The product keeps its default values if no sample
        // matches, so the part codes in the rows must exist in sampleProducts.
        for (const ProductLocalModelV2 &p : sampleProducts())
            if (p.partcode == partcode)
                product = p;
        const auto found = ProductsRoutes::catalogNodeOfProduct(product, category);
        // A missing node becomes a null string, which Qt treats as equal to the empty string in
        // the rows.
        QCOMPARE(found ? found->machineName : QString(), node);
    }

    // Every name and argument to its page; without catalog nodes every name is the empty home.
    void routeTable_data()
    {
        QTest::addColumn<bool>("withTree");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("page");
        const QVariant product = QVariant::fromValue(sampleProducts().first());
        PartnerProductLocalModel partner;
        partner.partcode = QStringLiteral("P-1");
        QTest::newRow("card") << true << "/product-card-screen-sb" << QVariant::fromValue(topLevel(0)) << "card";
        QTest::newRow("series") << true << "/product-series-screen-sb" << QVariant::fromValue(topLevel(1)) << "series";
        QTest::newRow("catalog product") << true << "/product-highlight-screen" << product << "catalog";
        QTest::newRow("partner product") << true << "/product-highlight-screen" << QVariant::fromValue(partner)
                                         << "partner";
        // An integer is neither kind of product, yet the highlight page is still built and reports
        // neither.
        QTest::newRow("other argument") << true << "/product-highlight-screen" << QVariant(5) << "neither";
        QTest::newRow("unknown name") << true << "/elsewhere" << QVariant() << "home 2";
        QTest::newRow("empty tree, product") << false << "/product-highlight-screen" << product << "home 0";
        QTest::newRow("empty tree, card")
            << false << "/product-card-screen-sb" << QVariant::fromValue(topLevel(0)) << "home 0";
    }
    void routeTable()
    {
        QFETCH(bool, withTree);
        QFETCH(QString, name);
        QFETCH(QVariant, argument);
        QFETCH(QString, page);
        // Replaces the tree that init published with an empty one; init restores it before the
        // next row.
        if (!withTree)
            SettingsController::instance().setProductSidebar(ProductSidebarEntity());
        // The generated page belongs to the caller, so the unique_ptr deletes it at the end of the
        // row.
        std::unique_ptr<QWidget> built(ProductsRoutes::onGenerateRouteForProducts({name, argument}));
        QVERIFY(built);
        // Turns the page into one comparable string. The home page adds its node count, so "home
        // 2" shows the sample tree was read and "home 0" that it was empty.
        QString kind;
        if (auto *home = qobject_cast<ProductsHomePage *>(built.get()))
            kind = QStringLiteral("home %1").arg(home->nodes().size());
        else if (qobject_cast<ProductCardPage *>(built.get()))
            kind = QStringLiteral("card");
        else if (qobject_cast<ProductsSeriesPage *>(built.get()))
            kind = QStringLiteral("series");
        else if (auto *detail = qobject_cast<ProductHighlightPage *>(built.get()))
            kind = detail->isCatalogProduct()   ? QStringLiteral("catalog")
                   : detail->isPartnerProduct() ? QStringLiteral("partner")
                                                : QStringLiteral("neither");
        QCOMPARE(kind, page);
    }

    // The catalog views' one step: the node's route over the first, the position recorded even
    // without a navigator; the sidebar's form ignores the selected node.
    void openingANodeKeepsOnlyTheHomeBelow()
    {
        ProductsController &catalog = ProductsController::instance();
        // No navigator exists yet, so this call can only record the position.
        ProductsRoutes::openCatalogNode(topLevel(1));
        QCOMPARE(catalog.selectedSideBarRoute(), std::optional<QString>("/product-series-screen-sb"));

        // Attaches to the key that ProductsRoutes uses to find its navigator. As a local it is
        // destroyed before cleanup clears the controllers.
        VDNavigator navigator(&ProductsRoutes::productsNavigator(), QStringLiteral("/"),
                              &ProductsRoutes::onGenerateRouteForProducts);
        // The category's card route opens over the home, then its child's series route takes the
        // card's place. The stack is therefore home plus series, not three routes.
        ProductsRoutes::openCatalogNode(topLevel(0));
        ProductsRoutes::openCatalogNode(topLevel(0).children.at(1));
        // Transitions are ended before the stack is read, so routes on their way out are not
        // counted.
        navigator.finishTransitions();
        QCOMPARE(navigator.routeNames(), (QStringList{"/", "/product-series-screen-sb"}));
        // The recorded value joins the category and the child, "switches" and "poe", with three
        // underscores.
        QCOMPARE(catalog.selectedSideBarValue(), std::optional<QString>("switches___poe"));

        // This node is already the selected one, so the depth stays at two: the home and the
        // series page.
        ProductsRoutes::openCatalogNodeUnlessSelected(topLevel(0).children.at(1));
        navigator.finishTransitions();
        QCOMPARE(navigator.depth(), 2);

        // A product from the search lands over the listing route.
        ProductsRoutes::openProductFromSearch(QVariant::fromValue(sampleProducts().at(2)));
        // The second product replaces the first instead of stacking on it, which leaves one
        // highlight route above the series listing.
        ProductsRoutes::openProductFromSearch(QVariant::fromValue(sampleProducts().at(3)));
        navigator.finishTransitions();
        QCOMPARE(navigator.routeNames(), (QStringList{"/", "/product-series-screen-sb", "/product-highlight-screen"}));
    }
};

// The pages are widgets and need the application object this macro creates. The .moc include must
// follow because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestProductsRoutes)
#include "test_products_routes.moc"
