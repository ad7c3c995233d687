/*
 * Drives the catalog pages through the shared controllers and compares the state each page reports
 * with the one expected. A test publishes a tree and products, sets switches such as syncing or
 * the search text, builds a page inside a shown Host window and then reads the page back. The
 * controllers, the grid/list switch and the refresh delay are shared by the whole process, so the
 * order of these steps decides what a page sees. Checks with QTRY wait for a delayed refresh or an
 * animation; plain comparisons expect the new state at once.
 */
#include "catalog_screen_fixture.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/custom/vd_selection_area.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "presentations/products/product_card_page.h"
#include "presentations/products/product_side_bar_widget.h"
#include "presentations/products/products_home_page.h"
#include "presentations/products/products_page.h"
#include "presentations/products/products_routes.h"
#include "presentations/products/products_series_page.h"
#include "widgets/base/expandable_side_bar_tile.h"
#include "widgets/custom/sidebar_tile.h"
#include "widgets/products/product_guide_button.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace CatalogScreenFixture;

namespace {
// Returns a reference into a tree that is built once and kept in a static, so it stays valid after
// the call; a reference into a temporary sampleTree() would dangle. A negative child selects the
// top node itself: sampleNode(1) is the second top node, sampleNode(0, 1) the second child of the
// first. Both indexes must exist.
const ProductSidebarTileDataEntity &sampleNode(int top, int child = -1)
{
    static const ProductSidebarEntity t = sampleTree();
    return child < 0 ? t.children.at(top) : t.children.at(top).children.at(child);
}

// A window of the given width holding one page.
struct Host {
    // The layout puts the page under the window, so the page dies with the Host and its pointer
    // must not be used after that. With no margins the page gets the full width, and the expected
    // column counts are worked out from the default 1020. The window is shown here, so the page is
    // laid out before a test reads it.
    explicit Host(QWidget *page, int width = 1020)
    {
        window.resize(width, 700);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window.show();
    }
    QWidget window;
};

// Gives -1 when the content is missing or is not a masonry grid, so a comparison with 0 passes
// only for a real grid without cells.
int cellCount(QWidget *content)
{
    auto *grid = qobject_cast<MasonryGridView *>(content);
    return grid ? grid->count() : -1;
}
} // namespace

// The catalog pages: what they show while empty, loading and filtered, and when they refresh.
class TestCatalogPages final : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        AppDatabase::load(m_data.path());
        // Shortens the quiet time for the whole run, so that waiting tests end quickly. It must
        // stay above zero: refreshRuleBeforeAndAfterTheFirstSync checks that a refresh is pending
        // before it has happened.
        CatalogRefreshRule::delay() = std::chrono::milliseconds(30);
    }

    // Qt Test runs this before each test function and before each data row, so every row starts
    // from the same sample catalog. Grid view is set again because homePageStates leaves the
    // switch on list.
    void init()
    {
        publish(sampleTree(), sampleProducts());
        FiltersManagerController::instance().setCurrentPage(QStringLiteral("products"));
        RootController::instance().updateSideBarEnum(SideBarEnum::products);
        isGridView() = true;
    }

    // Runs after each row too, when the local Host windows are already gone. Clearing the registry
    // keeps the search text, syncing flag and favourites filter of one row out of the next.
    void cleanup() { ControllerRegistry::clear(); }

    void seriesPageStates_data()
    {
        // Columns: child is an index below the first top node, with 5 standing for a series made
        // up by the test that has no products. The Shows values travel as int and are cast back
        // for the comparison.
        QTest::addColumn<int>("child");
        QTest::addColumn<bool>("syncing");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("favouritesOnly");
        QTest::addColumn<int>("shows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shown");
        using Shows = ProductsSeriesPage::Shows;
        // The expected order is not the order of the sample list, whose first product is VS-M24.
        QTest::newRow("in catalog order")
            << 0 << false << "" << false << int(Shows::products) << "" << QStringList{"VS-M8", "VS-M24"};
        // The search text is lower case while the part code is VS-M24, so the match has to ignore
        // case.
        QTest::newRow("search narrows") << 0 << false << "m24" << false << int(Shows::products) << ""
                                        << QStringList{"VS-M24"};
        QTest::newRow("search finds nothing")
            << 0 << false << "zz" << false << int(Shows::noMatch) << "No Products found for \"zz\"" << QStringList{};
        QTest::newRow("no favourite") << 0 << false << "" << true << int(Shows::noFavorites) << "No Favorite Products"
                                      << QStringList{};
        // This row and the next use the same empty series; only the syncing flag decides between
        // placeholders and the message.
        QTest::newRow("empty series while syncing")
            << 5 << true << "" << false << int(Shows::loading) << "" << QStringList{};
        QTest::newRow("empty series") << 5 << false << "" << false << int(Shows::empty) << "No Product Available"
                                      << QStringList{};
    }
    void seriesPageStates()
    {
        QFETCH(int, child);
        QFETCH(bool, syncing);
        QFETCH(QString, search);
        QFETCH(bool, favouritesOnly);
        QFETCH(int, shows);
        QFETCH(QString, message);
        QFETCH(QStringList, shown);
        // Indexes 0 to 4 take a node of the sample tree; 5 gets a loose node that no sample
        // product belongs to.
        ProductSidebarTileDataEntity series = child < 5 ? sampleNode(0, child) : node("Empty", "empty");
        AppController::instance().setSyncing(syncing);
        // No search is passed as nullopt, not as an empty string. All the switches are set before
        // the page is built, so this test covers the state a page opens with, not its reaction to
        // a change.
        FiltersController::instance(QStringLiteral("products"))
            .setSearchText(search.isEmpty() ? std::nullopt : std::optional(search));
        ProductsController::instance().setShowFavoritesOnly(favouritesOnly);

        auto *page = new ProductsSeriesPage(series);
        Host host(page);
        QCOMPARE(int(page->shows()), shows);
        QCOMPARE(page->emptyMessage(), message);
        QStringList codes;
        for (const ProductLocalModelV2 &product : page->shownProducts())
            codes.append(product.partcode);
        QCOMPARE(codes, shown);
        // Only the loading state has placeholders to count: 1020 holds one whole column of 560,
        // and two rows of one column make 2 cells.
        if (shows == int(ProductsSeriesPage::Shows::loading))
            QCOMPARE(cellCount(page->content()), 2); // 2 × one column of 560 in 1020
    }

    // The header's document button goes to the first product that has the document.
    void seriesDocumentButtonFollowsAProductWithTheDocument()
    {
        // VS-M8 comes first in the series, so the expected VS-M24 shows that the button looks for
        // the document and does not simply take the first product.
        QList<ProductLocalModelV2> products = sampleProducts();
        products[0].hasDatasheet = true; // VS-M24, second in catalog order
        publish(sampleTree(), products);
        auto *page = new ProductsSeriesPage(sampleNode(0, 0));
        Host host(page);
        ProductGuideButton *button = nullptr;
        // The title can hold guide buttons of several kinds, so the one for the datasheet is
        // picked by its kind; the pointer stays null if there is none, and the check below stops
        // the test before it is used.
        for (ProductGuideButton *each : page->titleActions()->findChildren<ProductGuideButton *>()) {
            if (each->kind() == ProductGuideButton::Kind::datasheet)
                button = each;
        }
        QVERIFY(button);
        QCOMPARE(button->product().partcode, QStringLiteral("VS-M24"));
    }

    // Before the first complete synchronisation a catalog change reaches no page; the end of a
    // run refreshes them, and afterwards every change does, after a quiet time.
    void refreshRuleBeforeAndAfterTheFirstSync()
    {
        AppController &app = AppController::instance();
        // The last sample product is the only one in the series of sampleNode(1). Leaving it out
        // makes that series empty, and publishing the full list later fills it with exactly one
        // product.
        QList<ProductLocalModelV2> withoutRouter = sampleProducts();
        withoutRouter.removeLast();
        publish(sampleTree(), withoutRouter);
        app.setSyncing(true);
        auto *page = new ProductsSeriesPage(sampleNode(1));
        Host host(page);
        QCOMPARE(page->shows(), ProductsSeriesPage::Shows::loading);
        auto *rule = page->findChild<CatalogRefreshRule *>();
        QVERIFY(rule);

        // The product is now in the controller, but no refresh may be scheduled and the page must
        // still show its placeholders.
        ProductsController::instance().setProducts(ProductsCatalogMap(sampleProducts()));
        QVERIFY(!rule->isPending());
        QCOMPARE(page->shows(), ProductsSeriesPage::Shows::loading);

        app.setSyncing(false); // the first run ends: the page does not keep its placeholders
        QTRY_COMPARE(page->shows(), ProductsSeriesPage::Shows::products);
        QCOMPARE(page->seriesProducts().size(), 1);

        // From here on a catalog change starts the quiet time. The pending check must come
        // straight after the change, with no event processing between them, or the 30 ms could
        // already have run out; the last check then waits for the refresh itself.
        app.setFirstSyncDone(true);
        ProductsController::instance().setProducts(ProductsCatalogMap(withoutRouter));
        QVERIFY(rule->isPending());
        QTRY_COMPARE(page->shows(), ProductsSeriesPage::Shows::empty);
    }

    void cardPageShowsChildrenWithMatchingProducts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("syncing");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("shows");
        QTest::newRow("all") << "" << false << QStringList{"Managed", "PoE"} << int(ProductCardPage::Shows::cards);
        // Only a product below PoE matches "p16", so the card of Managed disappears although its
        // node is still in the tree.
        QTest::newRow("search") << "p16" << false << QStringList{"PoE"} << int(ProductCardPage::Shows::cards);
        QTest::newRow("nothing") << "zz" << false << QStringList{} << int(ProductCardPage::Shows::empty);
        QTest::newRow("nothing while syncing") << "zz" << true << QStringList{} << int(ProductCardPage::Shows::loading);
    }
    void cardPageShowsChildrenWithMatchingProducts()
    {
        QFETCH(QString, search);
        QFETCH(bool, syncing);
        QFETCH(QStringList, titles);
        QFETCH(int, shows);
        AppController::instance().setSyncing(syncing);
        auto *page = new ProductCardPage(sampleNode(0));
        Host host(page);
        // The search is set after the page is on screen, unlike in seriesPageStates, and the
        // titles are compared without waiting. The page must therefore follow a new search text at
        // once.
        FiltersController::instance(QStringLiteral("products"))
            .setSearchText(search.isEmpty() ? std::nullopt : std::optional(search));
        QCOMPARE(page->shownTitles(), titles);
        QCOMPARE(int(page->shows()), shows);
        // 1020 − 320 leaves 700, which holds two whole columns of 300; two rows of them give 4
        // placeholders.
        if (syncing)
            QCOMPARE(cellCount(page->content()), 4); // 2 × (1020 − 320) ÷ 300 columns
    }

    void cardPageMatchesMachineNamesExactly()
    {
        // The product names its node "Managed", spelled like the card's title. The page must stay
        // empty, so neither the title nor a match that ignores case may count.
        QList<ProductLocalModelV2> products{product("VS-X", "switches", "Managed", "1.1.1")};
        publish(sampleTree(), products);
        auto *page = new ProductCardPage(sampleNode(0));
        Host host(page);
        QCOMPARE(page->shows(), ProductCardPage::Shows::empty);
    }

    // Takes one page through loading, empty and cards without rebuilding it. Every comparison
    // follows its change directly, so this page has to react at once, not after the quiet time the
    // series page waits for.
    void homePageStates()
    {
        AppController &app = AppController::instance();
        publish(sampleTree(), {});
        app.setSyncing(true);
        auto *page = new ProductsHomePage(sampleTree().children);
        Host host(page);
        QCOMPARE(page->shows(), ProductsHomePage::Shows::loading);
        QCOMPARE(page->columns(), 2);
        QCOMPARE(cellCount(page->content()), 4);
        // Changes the view while placeholders are on screen: the count goes from 4 in the grid to
        // 10 in the list. The content is asked for again each time, since a pointer kept from
        // before could be out of date.
        isGridView() = false;
        QCOMPARE(cellCount(page->content()), 10);
        app.setSyncing(false);
        QCOMPARE(page->shows(), ProductsHomePage::Shows::empty);

        ProductsController::instance().setProducts(ProductsCatalogMap(sampleProducts()));
        QCOMPARE(page->shows(), ProductsHomePage::Shows::cards);
        QCOMPARE(cellCount(page->content()), 2);
        // Products without a tree: an empty page, no message.
        auto *bare = new ProductsHomePage({});
        Host other(bare);
        QCOMPARE(bare->shows(), ProductsHomePage::Shows::cards);
        QCOMPARE(cellCount(bare->content()), 0);
    }

    void sidebarCaptionsNameTheFirstNine()
    {
        // Ten top nodes cover both sides of the limit: index 8 is the ninth and still gets Alt+9,
        // index 9 gets no caption. The child of the first node gets none either, so the caption
        // depends on the level as well as on the position.
        QList<ProductSidebarTileDataEntity> nodes;
        for (int i = 1; i <= 10; ++i)
            nodes.append(node(QStringLiteral("Top %1").arg(i), QStringLiteral("top%1").arg(i)));
        nodes[0].children = {node("Child", "child")};
        const ProductSidebarEntity t = tree(nodes);
        QCOMPARE(ProductSideBarWidget::captionFor(t.children.at(0)), QStringLiteral("Alt+1"));
        QCOMPARE(ProductSideBarWidget::captionFor(t.children.at(8)), QStringLiteral("Alt+9"));
        QCOMPARE(ProductSideBarWidget::captionFor(t.children.at(9)), QString());
        QCOMPARE(ProductSideBarWidget::captionFor(t.children.at(0).children.at(0)), QString());
    }

    // A series three levels down opens every row above it at once: once they are open, no row
    // is drawn over another and the rows below the open ones come after them.
    void openedRowsDoNotOverlap()
    {
        ProductSidebarTileDataEntity managed = node("Managed Switches", "managed");
        managed.children = {node("L2 Managed Series", "l2"), node("L3 Managed Series", "l3")};
        ProductSidebarTileDataEntity switches = node("Switches", "switches");
        switches.children = {managed, node("Unmanaged Switches", "unmanaged")};
        const ProductSidebarEntity t = tree({switches, node("Routers", "routers"), node("Wireless", "wireless")});
        SettingsController::instance().setProductSidebar(t);
        // The position is recorded before the side bar exists, so the bar has to open "switches"
        // and "switches___managed" by itself while it is being built.
        ProductsRoutes::openCatalogNode(t.children.at(0).children.at(0).children.at(0));
        auto *bar = new ProductSideBarWidget;
        Host host(bar, 320);
        bar->settleNow();
        // Listed from top to bottom as the rows must appear; the loop below compares each row with
        // the one before it, so the order matters.
        const QStringList values{"switches",
                                 "switches___managed",
                                 "switches___managed___l2",
                                 "switches___managed___l3",
                                 "switches___unmanaged",
                                 "routers",
                                 "wireless"};
        // For a row that can open, only its header is measured, because the box of the whole tile
        // would also take in the rows nested in it. All boxes are mapped to the same content
        // widget so they can be compared. A missing or hidden row gives a null rectangle.
        const auto rowBox = [bar](const QString &value) {
            QWidget *row = bar->rowFor(value);
            if (auto *tile = qobject_cast<ExpandableSideBarTile *>(row))
                row = tile->header();
            return row && row->isVisible() ? QRect(row->mapTo(bar->widget(), QPoint(0, 0)), row->size()) : QRect();
        };
        // Both rows above the selected series must be fully open before positions mean anything;
        // during the animation they still move.
        for (const QString &value : {QStringLiteral("switches"), QStringLiteral("switches___managed")})
            QTRY_COMPARE(qobject_cast<ExpandableSideBarTile *>(bar->rowFor(value))->openShare(), 1.0);
        QTRY_VERIFY(rowBox(values.last()).top() >= rowBox(values.at(values.size() - 2)).bottom());
        for (int i = 1; i < values.size(); ++i) {
            const QRect above = rowBox(values.at(i - 1));
            const QRect row = rowBox(values.at(i));
            // Validity is checked first because a null rectangle has top 0 and bottom -1, so two
            // hidden rows would pass the overlap check below.
            QVERIFY2(above.isValid() && row.isValid(), qPrintable(values.at(i)));
            // QRect::bottom() is the last pixel inside the box: a row at 0 with height 40 ends at
            // 39, and the next may start at 40. Equal values would mean one shared line of pixels.
            QVERIFY2(row.top() > above.bottom(),
                     qPrintable(values.at(i) + QStringLiteral(" over ") + values.at(i - 1)));
        }
    }

    // The section opened again goes back to the recorded position; a tap on the selected row
    // changes nothing; a node added to the tree later gets its row and is restored too.
    // The catalog home is one text selection, and a click on a card's title still opens the card.
    void homeTextsSelectAndCardsStillOpen()
    {
        auto *page = new ProductsPage;
        Host host(page, 1280);
        // The side bar and the navigator are brought to rest first, so that currentPage() is the
        // home page and not one taken in the middle of a transition.
        page->sidebar()->settleNow();
        page->navigator()->finishTransitions();
        QCOMPARE(page->navigator()->depth(), 1);
        QWidget *home = page->navigator()->currentPage();
        QVERIFY(home->findChild<VDSelectionArea *>());
        const QString title = sampleTree().children.first().title;
        QLabel *caption = nullptr;
        // The lambda runs again on each try until a visible label with the title exists, since the
        // cards may appear after the page does.
        QTRY_VERIFY([&] {
            for (QLabel *label : home->findChildren<QLabel *>())
                if (label->text() == title && label->isVisible())
                    caption = label;
            return caption != nullptr;
        }());
        // The click goes to the label itself, inside the text selection area. A second page on the
        // navigator shows that the click still reached the card.
        QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
        page->navigator()->finishTransitions();
        QCOMPARE(page->navigator()->depth(), 2);
    }

    void sectionRestoresTheRecordedPosition()
    {
        // Recorded while no page exists, so the page built next must read the position on its own.
        ProductsRoutes::openCatalogNode(sampleNode(0, 1));
        {
            auto *page = new ProductsPage;
            Host host(page, 1280);
            page->sidebar()->settleNow();
            page->navigator()->finishTransitions();
            QCOMPARE(page->navigator()->routeNames(), (QStringList{"/", "/product-series-screen-sb"}));
            auto *row = qobject_cast<SideBarTile *>(page->sidebar()->rowFor(QStringLiteral("switches___poe")));
            QVERIFY(row && row->isSelected());
            // The row is already selected; the depth must stay at 2, with no second copy of the
            // series page pushed.
            row->click();
            page->navigator()->finishTransitions();
            QCOMPARE(page->navigator()->depth(), 2);
        }
        // The first page is gone with its block, so the next one starts afresh. The longer list
        // goes through tree() again before it is published, and the position is recorded with a
        // node from that rebuilt tree.
        ProductSidebarEntity grown = sampleTree();
        grown.children.append(node("Cameras", "cameras"));
        grown = tree(grown.children);
        SettingsController::instance().setProductSidebar(grown);
        ProductsRoutes::openCatalogNode(grown.children.last());
        auto *page = new ProductsPage;
        Host host(page, 1280);
        QVERIFY(page->sidebar()->rowFor(QStringLiteral("cameras")));
        page->sidebar()->settleNow();
        page->navigator()->finishTransitions();
        QCOMPARE(page->navigator()->currentPage()->property("catalogNodeValue").toString(), QStringLiteral("cameras"));
        // Once the recorded node is open, no restore may be left waiting that could move the page
        // later.
        QVERIFY(!page->sidebar()->restorePending());
    }
};

// The moc include has to follow in this file, because a class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestCatalogPages)
#include "test_catalog_pages.moc"
