/*
 * Builds a small product catalog in memory and hands it to the controllers. Nodes are made bare by
 * node(), and tree() then walks them from the top to derive the fields that depend on where each
 * one stands. Products carry their category, series and priority as plain text, so these have to
 * agree with the tree by hand. The publishing step waits for the controller's initial load before
 * it replaces the sidebar and the products.
 */
#include "catalog_screen_fixture.h"

#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "test_support.h"

#include <QTest>

namespace CatalogScreenFixture {

namespace {
// Fills a node from its parent's results and then recurses, so a parent's value and priority must
// be set before its children are placed. In the sample tree "poe" is the second child of
// "switches", which is first: it gets the value "switches___poe" and the priority "1.2".
void place(ProductSidebarTileDataEntity &node, const QString &parentValue, const QString &parentPriority, int position)
{
    node.value = parentValue.isEmpty() ? node.machineName : parentValue + QStringLiteral("___") + node.machineName;
    node.priority = parentPriority.isEmpty() ? QString::number(position)
                                             : parentPriority + QLatin1Char('.') + QString::number(position);
    node.isSeriesPage = node.children.isEmpty();
    node.keywords.clear();
    for (int i = 0; i < node.children.size(); ++i) {
        place(node.children[i], node.value, node.priority, i + 1);
        // The child has been placed by now, so its value and its own keywords are complete; a node
        // thus gathers the values of its whole subtree, each child ahead of its descendants.
        node.keywords.append(node.children[i].value);
        node.keywords.append(node.children[i].keywords);
    }
}
} // namespace

ProductSidebarTileDataEntity node(const QString &title, const QString &machineName,
                                  QList<ProductSidebarTileDataEntity> children)
{
    ProductSidebarTileDataEntity n;
    n.title = title;
    n.machineName = machineName;
    n.children = std::move(children);
    n.isSeriesPage = n.children.isEmpty();
    return n;
}

ProductSidebarEntity tree(QList<ProductSidebarTileDataEntity> topLevel)
{
    ProductSidebarEntity t;
    for (int i = 0; i < topLevel.size(); ++i) {
        // Positions count from 1, and the empty parent strings mark a top-level node, whose value
        // is its bare machine name.
        place(topLevel[i], QString(), QString(), i + 1);
        t.productTabs.append(topLevel[i].title);
        t.categoryFilters.append(topLevel[i].machineName);
    }
    t.children = topLevel;
    return t;
}

ProductLocalModelV2 product(const QString &partcode, const QString &category, const QString &series,
                            const QString &priority, std::optional<QString> description)
{
    ProductLocalModelV2 p;
    // The id is the part code in lower case ("VS-M24" gives "vs-m24"), so part codes that differ
    // only in case would share one.
    p.modelId = partcode.toLower();
    p.partcode = partcode;
    p.onelineDescription = std::move(description);
    p.category = category;
    ProductFilterLocalModel facets;
    facets.category = category;
    facets.type = series;
    facets.series = series;
    facets.priority = priority;
    p.filter = facets;
    return p;
}

ProductSidebarEntity sampleTree()
{
    return tree({node(QStringLiteral("Switches"), QStringLiteral("switches"),
                      {node(QStringLiteral("Managed"), QStringLiteral("managed")),
                       node(QStringLiteral("PoE"), QStringLiteral("poe"))}),
                 node(QStringLiteral("Routers"), QStringLiteral("routers"))});
}

QList<ProductLocalModelV2> sampleProducts()
{
    // Each priority is the node's own priority plus a position within it: "1.1.2" is second under
    // Managed ("1.1"). VS-M24 stands before VS-M8 here although its priority comes after, so list
    // order and priority order differ.
    return {product(QStringLiteral("VS-M24"), QStringLiteral("switches"), QStringLiteral("managed"),
                    QStringLiteral("1.1.2"), QStringLiteral("24-port managed switch")),
            product(QStringLiteral("VS-M8"), QStringLiteral("switches"), QStringLiteral("managed"),
                    QStringLiteral("1.1.1"), QStringLiteral("8-port managed switch")),
            product(QStringLiteral("VS-P16"), QStringLiteral("switches"), QStringLiteral("poe"),
                    QStringLiteral("1.2.1"), QStringLiteral("16-port PoE switch")),
            product(QStringLiteral("VR-E1"), QStringLiteral("routers"), QStringLiteral("routers"),
                    QStringLiteral("2.1"), QStringLiteral("Edge router"))};
}

void publish(const ProductSidebarEntity &tree, const QList<ProductLocalModelV2> &products)
{
    ProductsController &catalog = ProductsController::instance();
    // The controller's own first read would otherwise replace what is published here when it
    // ends later, which it does on a busy machine.
    (void)QTest::qWaitFor([&catalog] { return catalog.isInitiallyLoaded(); }, 30000);
    // The result of the wait is dropped, so the catalog is published even when 30 seconds pass
    // without the load ending.
    SettingsController::instance().setProductSidebar(tree);
    catalog.setProducts(ProductsCatalogMap(products));
}

} // namespace CatalogScreenFixture
