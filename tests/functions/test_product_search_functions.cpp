#include "catalog_screen_fixture.h"
#include "functions/filters/product_suggestion_assembly.h"
#include "functions/filters/product_pins.h"
#include "functions/filters/products_bulk_pinning.h"
#include "functions/string_advanced_contains.h"

#include <QtTest>

using Pins = ProductsBulkPinning::PinnedMap;

namespace {

ProductSidebarEntity twoCategories()
{
    ProductSidebarEntity tree;
    tree.productTabs = {"Switches", "Routers"};
    tree.categoryFilters = {"switches", "routers"};
    return tree;
}

QList<ProductLocalModelV2> catalog()
{
    // "SW-1" twice: the first one is pinned. "X-9" sits in a category the tree does not have.
    auto first = CatalogScreenFixture::product("SW-1", "switches", "s", "1");
    first.modelId = "first";
    auto second = CatalogScreenFixture::product("SW-1", "switches", "s", "2");
    second.modelId = "second";
    return {first, second, CatalogScreenFixture::product("RT-2", "routers", "r", "1"),
            CatalogScreenFixture::product("X-9", "cables", "c", "1")};
}

QStringList codesOf(const Pins &pins, int category)
{
    QStringList out;
    for (const auto &p : pins.value(category))
        out << p.partcode + QLatin1Char('/') + p.modelId;
    return out;
}

} // namespace

// The product search's pure parts: the suggestion list and the bulk search's pins.
class TestProductSearchFunctions final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyPinsWhatMatches_data();
    void applyPinsWhatMatches();
    void blankTextAndMissingTree();
    void prefillListsThePinsOnePerLine();
    void suggestionsPinsFirstThenFacetsInPriority();
    void typedQueriesKeepWhatTheMatchKeeps_data();
    void typedQueriesKeepWhatTheMatchKeeps();
    void pinsGoByPartCode();
};

void TestProductSearchFunctions::applyPinsWhatMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QStringList>("routers");
    QTest::addColumn<QStringList>("unmatched");
    QTest::newRow("unknown code, blank line, known code")
        << "NOPE\n\n  rt-2 " << QStringList{} << QStringList{"RT-2/rt-2"} << QStringList{"NOPE"};
    QTest::newRow("any case finds the first product of the code")
        << "sw-1\nSw-1" << QStringList{"SW-1/first", "SW-1/first"} << QStringList{} << QStringList{};
    QTest::newRow("a category outside the tree pins nothing")
        << "X-9" << QStringList{} << QStringList{} << QStringList{};
}

void TestProductSearchFunctions::applyPinsWhatMatches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, switches);
    QFETCH(QStringList, routers);
    QFETCH(QStringList, unmatched);
    // Pins not listed any more go.
    Pins current{{0, {}}, {1, {catalog().at(2)}}};
    const auto result = ProductsBulkPinning::apply(text, catalog(), twoCategories(), current);
    QVERIFY(result.pins);
    QCOMPARE(result.pins->keys(), (QList<int>{0, 1}));
    QCOMPARE(codesOf(*result.pins, 0), switches);
    QCOMPARE(codesOf(*result.pins, 1), routers);
    QCOMPARE(result.unmatched, unmatched);
}

void TestProductSearchFunctions::blankTextAndMissingTree()
{
    const Pins current{{0, {catalog().at(0)}}, {1, {}}};
    const auto cleared = ProductsBulkPinning::apply(" \n ", catalog(), std::nullopt, current);
    QCOMPARE(cleared.pins, (std::optional<Pins>(Pins{{0, {}}, {1, {}}})));
    // Nothing pinned and nothing typed: nothing changes.
    QVERIFY(!ProductsBulkPinning::apply({}, catalog(), twoCategories(), Pins{{0, {}}}).pins);
    // Codes without a tree change nothing either.
    QVERIFY(!ProductsBulkPinning::apply("SW-1", catalog(), std::nullopt, current).pins);
}

void TestProductSearchFunctions::prefillListsThePinsOnePerLine()
{
    const Pins pins{{0, {catalog().at(0)}}, {1, {catalog().at(2)}}, {2, {}}};
    QCOMPARE(ProductsBulkPinning::prefill(pins), QStringLiteral("SW-1\nRT-2"));
    QCOMPARE(ProductsBulkPinning::prefill({}), QString());
}

void TestProductSearchFunctions::suggestionsPinsFirstThenFacetsInPriority()
{
    auto a = CatalogScreenFixture::product("SW-10", "switches", "managed", "2");
    auto b = CatalogScreenFixture::product("SW-2", "switches", "managed", "1");
    auto c = CatalogScreenFixture::product("SW-3", "switches", "plain", "0");
    auto r = CatalogScreenFixture::product("RT-1", "routers", "edge", "5");
    r.filter->speed = QStringList{"1G", "10G"};
    ProductSuggestionAssembly assembly;
    assembly.setCandidates({a, b, c, r});
    assembly.setPins({c});
    auto codes = [&](const QString &query) {
        QStringList out;
        for (const auto &p : assembly.suggestions(query))
            out << p.partcode;
        return out;
    };
    // Without filters: the page's order, the pinned code first and not repeated.
    QCOMPARE(codes(""), QStringList({"SW-3", "SW-10", "SW-2", "RT-1"}));
    // Facets narrow the rest and priority orders it; pins are never narrowed, still matched.
    const ProductFacetPools::FacetMap managed{{0, {"managed"}}};
    assembly.setFacets(ProductFacetPools::pool(managed, {}, {}, {}, {}, {}, {}), true);
    QCOMPARE(codes(" "), QStringList({"SW-3", "SW-2", "SW-10"}));
    QCOMPARE(codes("sw-1"), QStringList({"SW-10"}));
    QCOMPARE(codes("rt"), QStringList());
    // A list read in place keeps its products and their places once the page's products change.
    const ProductSuggestionAssembly::List kept = assembly.suggestions("sw");
    assembly.setCandidates({r});
    QCOMPARE(kept.size(), 3);
    QCOMPARE(kept.at(1).partcode, QStringLiteral("SW-2"));
    QCOMPARE(kept.sourceAt(0), -1);
    QCOMPARE(kept.sourceAt(2), 0);
    QCOMPARE(codes(""), QStringList({"SW-3"}));
    assembly.setCandidates({a, b, c, r});
    // Type and series pool together; one speed of the product's list is enough.
    const ProductFacetPools::FacetMap edge{{1, {"edge"}}};
    const ProductFacetPools::FacetMap tenG{{1, {"10G"}}};
    assembly.setFacets(ProductFacetPools::pool({}, edge, {}, {}, {}, tenG, {}), true);
    QCOMPARE(codes(""), QStringList({"SW-3", "RT-1"}));
    // A product without facets fails every chosen facet.
    auto bare = CatalogScreenFixture::product("BARE", "routers", "edge", "1");
    bare.filter.reset();
    QVERIFY(!ProductFacetPools::pool({}, edge, {}, {}, {}, {}, {}).accepts(bare));
    QVERIFY(ProductFacetPools().accepts(bare));
}

// Keystroke after keystroke (growing, shrinking, blank, a sign first) the list keeps exactly the
// codes the search match keeps, pins first, in order: the narrowed scan of the last hits and the
// rule applied to every code give the same list.
void TestProductSearchFunctions::typedQueriesKeepWhatTheMatchKeeps_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("growing") << QStringList{"s", "sw", "sw-", "sw-1", "sw-12"};
    QTest::newRow("growing then shrinking") << QStringList{"sw-12", "sw-123", "sw-12", "sw-1", "sw"};
    QTest::newRow("a word start later in the code") << QStringList{"1", "12", "12x", "12"};
    QTest::newRow("blank between") << QStringList{"rt", "", "rt-", " rt-2 ", "rt-20"};
    QTest::newRow("sign first") << QStringList{"-", "-1", "-12", "("};
    QTest::newRow("case and accents") << QStringList{"SW", "sw-1", "CAF", "café", "cafe-"};
    QTest::newRow("grown past the last hit") << QStringList{"sw-9", "sw-99", "sw-999", "sw-99"};
}

void TestProductSearchFunctions::typedQueriesKeepWhatTheMatchKeeps()
{
    QFETCH(QStringList, typed);
    QList<ProductLocalModelV2> products;
    for (const char *code :
         {"SW-1", "SW-12", "SW-123", "sw-12X", "RT-2", "RT-20", "X-12", "AB12", "Café-1", "(SW)-1", "SW-99", "  SW-1 "})
        products << CatalogScreenFixture::product(code, "switches", "managed", "1");
    const QList<ProductLocalModelV2> pins{products.at(4), products.at(1)};
    ProductSuggestionAssembly assembly;
    assembly.setCandidates(products);
    assembly.setPins(pins);
    for (const QString &query : typed) {
        QStringList expected;
        for (const QList<ProductLocalModelV2> *list :
             {&pins, static_cast<const QList<ProductLocalModelV2> *>(&products)})
            for (const ProductLocalModelV2 &p : *list) {
                const bool pinned =
                    list == &products && (p.partcode == pins.at(0).partcode || p.partcode == pins.at(1).partcode);
                if (!pinned && (query.trimmed().isEmpty() || StringAdvancedContains::containsQuery(p.partcode, query)))
                    expected << p.partcode;
            }
        QStringList shown;
        for (const ProductLocalModelV2 &p : assembly.suggestions(query))
            shown << p.partcode;
        QCOMPARE(shown, expected);
    }
}

void TestProductSearchFunctions::pinsGoByPartCode()
{
    const std::optional<ProductSidebarEntity> tree = twoCategories();
    const QList<ProductLocalModelV2> products = catalog();
    Pins pins{{0, {}}, {1, {}}};
    pins = ProductPins::pin(pins, products.at(2), tree).value();
    pins = ProductPins::pin(pins, products.at(0), tree).value();
    QCOMPARE(codesOf(pins, 0), QStringList{"SW-1/first"});
    QCOMPARE(codesOf(pins, 1), QStringList{"RT-2/rt-2"});
    QCOMPARE(ProductPins::count(pins), 2);
    // A category the tree lacks, or no tree: nothing to pin under.
    QVERIFY(!ProductPins::pin(pins, products.at(3), tree));
    QVERIFY(!ProductPins::pin(pins, products.at(0), std::nullopt));

    // After a catalog reload the row holds a new record of the same code: still marked and
    // unpinned by its code.
    ProductLocalModelV2 reloaded = products.at(0);
    reloaded.modelId = "reloaded";
    QVERIFY(ProductPins::isPinned(pins, reloaded.partcode));
    const std::optional<Pins> unpinned = ProductPins::unpin(pins, reloaded.partcode);
    QVERIFY(unpinned);
    QCOMPARE(codesOf(*unpinned, 0), QStringList());
    QCOMPARE(codesOf(*unpinned, 1), QStringList{"RT-2/rt-2"});
    QVERIFY(!ProductPins::unpin(*unpinned, "SW-1"));
    QCOMPARE(ProductPins::cleared(pins).keys(), (QList<int>{0, 1}));
    QCOMPARE(ProductPins::count(ProductPins::cleared(pins)), 0);
}

QTEST_MAIN(TestProductSearchFunctions)
#include "test_product_search_functions.moc"
