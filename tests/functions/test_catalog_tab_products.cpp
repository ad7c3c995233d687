/*
 * Checks how the products of one tab are picked from a catalog and then narrowed by facet choices
 * and a search text. prepare takes the catalog, the tab index, the tab names and the stored
 * facets, and its result goes into filter together with the choices, so the two run in that order.
 * The small helpers build the catalog and the facets, and codesOf reduces the answer to part
 * codes, so the comparisons cover order as well as content.
 */
#include "functions/filters/catalog_tab_products.h"

#include <QtTest>

using namespace CatalogTabProducts;

namespace {
// Series and type are the same for each product built here, and the description is made from the
// code, as in "S10 description". Searches on the series therefore match the whole tab, and
// searches on the description can single out one product.
ProductLocalModelV2 tabProduct(const QString &code, std::optional<QString> category, const QString &priority,
                               std::optional<QStringList> speed = std::nullopt,
                               std::optional<QString> poe = std::nullopt)
{
    ProductLocalModelV2 p;
    p.modelId = code.toLower();
    p.partcode = code;
    p.onelineDescription = QStringLiteral("%1 description").arg(code);
    ProductFilterLocalModel f;
    f.category = std::move(category);
    f.series = QStringLiteral("Edge Series");
    f.type = QStringLiteral("managed");
    f.priority = priority;
    f.speed = std::move(speed);
    f.poe = std::move(poe);
    p.filter = f;
    return p;
}

QStringList codesOf(const QList<ProductLocalModelV2> &products)
{
    QStringList codes;
    for (const ProductLocalModelV2 &p : products)
        codes.append(p.partcode);
    return codes;
}

// The two lists run in parallel: index 0 is shown as "Switches" and matches products whose
// category is "switches".
const QStringList kTabTitles{QStringLiteral("Switches"), QStringLiteral("Routers")};
const QStringList kTabNames{QStringLiteral("switches"), QStringLiteral("routers")};

QList<ProductLocalModelV2> tabCatalog()
{
    return {tabProduct("S10", "switches", "1.10", QStringList{"1G", "10G"}, "Yes"),
            tabProduct("S2", "switches", "1.2", QStringList{"1G"}, "No"), tabProduct("R1", "routers", "2.1"),
            tabProduct("X1", std::nullopt, "3")};
}

// A facet that is not offered stays unset, which differs from an empty list of options.
std::optional<ProductFiltersLocalModel> facetsOffering(bool speed, bool poe)
{
    SingleProductFilterLocalModel switches;
    if (speed)
        switches.speed = QStringList{"1G", "10G"};
    if (poe)
        switches.poe = QStringList{"Yes", "No"};
    ProductFiltersLocalModel stored;
    // One entry for each tab, in tab order: the switches at index 0 and nothing stored for the
    // routers.
    stored.filtersList = {switches, std::nullopt};
    return stored;
}
} // namespace

// One tab of the documents and favourites sections: its products, then the facets and search.
class TestCatalogTabProducts final : public QObject {
    Q_OBJECT
private slots:
    void tabsByCategory_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("switches, catalog order") << 0 << "Switches" << QStringList{"S2", "S10"};
        QTest::newRow("routers") << 1 << "Routers" << QStringList{"R1"};
        // Past the last tab (no tree): only products without a category.
        QTest::newRow("no such tab") << 5 << "" << QStringList{"X1"};
    }
    void tabsByCategory()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QStringList, codes);
        const Tab prepared = prepare(tabCatalog(), tab, kTabTitles, kTabNames, std::nullopt);
        QCOMPARE(prepared.categoryName, name);
        // Without stored facets the tab offers none, yet its products are still found.
        QVERIFY(!prepared.offered);
        QCOMPARE(codesOf(filter(prepared, {})), codes);
    }

    void facetsAndSearch_data()
    {
        QTest::addColumn<bool>("speedOffered");
        QTest::addColumn<QStringList>("speed");
        QTest::addColumn<QStringList>("poe");
        QTest::addColumn<QString>("search"); // "-": none
        QTest::addColumn<QStringList>("codes");
        // Any of a product's speeds counts, not only its first.
        QTest::newRow("second speed chosen")
            << true << QStringList{"10G"} << QStringList{} << "-" << QStringList{"S10"};
        // "1G" stands in the speed lists of both switches.
        QTest::newRow("first speed chosen")
            << true << QStringList{"1G"} << QStringList{} << "-" << QStringList{"S2", "S10"};
        // A facet the category does not offer is not applied, whatever is chosen.
        QTest::newRow("speed not offered")
            << false << QStringList{"10G"} << QStringList{} << "-" << QStringList{"S2", "S10"};
        // Both facets must match: "1G" keeps S2 and S10, then "No" leaves S2.
        QTest::newRow("facets together") << true << QStringList{"1G"} << QStringList{"No"} << "-" << QStringList{"S2"};
        QTest::newRow("search in the series")
            << true << QStringList{} << QStringList{} << "edge" << QStringList{"S2", "S10"};
        // Case does not matter, and the start of a word is enough: "SWITCH" finds "switches".
        QTest::newRow("search in the category")
            << true << QStringList{} << QStringList{} << "SWITCH" << QStringList{"S2", "S10"};
        // A search may run across a space: "s10 desc" matches the start of "S10 description".
        QTest::newRow("search in the description")
            << true << QStringList{} << QStringList{} << "s10 desc" << QStringList{"S10"};
        QTest::newRow("search mid-word finds nothing")
            << true << QStringList{} << QStringList{} << "witch" << QStringList{};
        QTest::newRow("empty search keeps all")
            << true << QStringList{} << QStringList{} << "" << QStringList{"S2", "S10"};
    }
    void facetsAndSearch()
    {
        QFETCH(bool, speedOffered);
        QFETCH(QStringList, speed);
        QFETCH(QStringList, poe);
        QFETCH(QString, search);
        QFETCH(QStringList, codes);
        // PoE is offered in each row, so the speed flag alone decides what is on offer.
        const Tab prepared = prepare(tabCatalog(), 0, kTabTitles, kTabNames, facetsOffering(speedOffered, true));
        Choices choices;
        // Choices are keyed by tab index. An empty list under the key restricts nothing, as the
        // search rows show.
        choices.speed = {{0, speed}};
        choices.poe = {{0, poe}};
        // A choice under another tab's key does nothing here.
        choices.type = {{1, QStringList{"unmanaged"}}};
        // The marker keeps "no search text set" apart from "an empty search text", since both must
        // leave the products alone.
        if (search != QLatin1String("-"))
            choices.searchText = search;
        QCOMPARE(codesOf(filter(prepared, choices)), codes);
    }

    void documentsOnly()
    {
        ProductLocalModelV2 none = tabProduct("N", "switches", "1");
        QVERIFY(!hasDocuments(none));
        // A copy that differs in one flag, so hasGUI alone must be what makes the product count as
        // having documents.
        ProductLocalModelV2 webGuide = none;
        webGuide.hasGUI = true;
        QVERIFY(hasDocuments(webGuide));
    }
};

QTEST_MAIN(TestCatalogTabProducts)
#include "test_catalog_tab_products.moc"
