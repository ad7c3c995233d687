/*
 * Runs the documents and favourites home pages in a shown window and compares what they list, say
 * and offer with a small catalog. Before each test row init() publishes the fixture's tree and
 * catalog into the shared controllers, and cleanup() clears those again. A page test writes state
 * through the controllers, builds the page with makeHome(), waits in settle() until the page is no
 * longer busy, and then compares. The pages are driven mostly through the filter, product and
 * settings controllers, so a change made there has to reach the page without a direct call to it.
 */
#include "catalog_screen_fixture.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "presentations/menu/documents/documents_home_page.h"
#include "presentations/menu/documents/documents_page.h"
#include "presentations/menu/favorites/favorite_products_home_page.h"
#include "presentations/menu/favorites/favorite_products_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "presentations/products/product_highlight_page.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/products/product_document_button.h"
#include "widgets/products/product_grid_tile_widget.h"
#include "widgets/products/product_list_tile_widget.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "test_support.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace CatalogScreenFixture;

namespace {
// The catalog of these tests: the fixture's products with documents on some of them, and one
// product without any document.
QList<ProductLocalModelV2> documentsCatalog()
{
    // The document flags are set by position, so the order of the fixture's list matters: another
    // order would give the documents to other products and break the expected lists below.
    QList<ProductLocalModelV2> products = sampleProducts(); // VS-M24, VS-M8, VS-P16, VR-E1
    products[0].hasDatasheet = true;
    products[0].hasCLI = true;
    products[1].hasGUI = true; // a web guide only
    products[3].hasDatasheet = true;
    // VS-P16 has no document.
    return products;
}

// Shows a page in a window of a chosen width. The layout makes the page a child of the window, so
// the page is destroyed with the host and its pointer must not be used after that. The margins are
// zero so that the page is as wide as the window, which the tests at exact widths need.
struct PageHost {
    PageHost(QWidget *page, int width)
    {
        // The size is set before the window shows, so the page is first laid out at the tested
        // width.
        window.resize(width, 760);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window.show();
    }
    QWidget window;
};

// Keeps the order and any duplicates, so comparing the result with an expected list also checks
// the sorting.
QStringList partcodes(const QList<ProductLocalModelV2> &products)
{
    QStringList codes;
    for (const ProductLocalModelV2 &p : products)
        codes.append(p.partcode);
    return codes;
}

// A tile without a title gives an empty string instead of being left out, so the result has one
// entry for each tile and an untitled one shows up in the comparison.
QStringList documentsSuggestionTitles(VDInPageSearchBarWidget *bar)
{
    QStringList out;
    for (VDDropDownTile *tile : bar->tiles())
        out << tile->entity().title.value_or(QString());
    return out;
}

// Waits with the event loop running, so the page's short timers can fire while it polls. It has to
// be called after each change whose result is compared, since the page may still be preparing its
// list.
void settle(CatalogTabsHomePage *page)
{
    QTRY_VERIFY(!page->isBusy());
}
} // namespace

// The documents and favourites sections: which products they list by tab, their messages, the
// search and tabs they share with the page filter state, and the document tiles.
class TestDocumentsFavoritesPages final : public QObject {
    Q_OBJECT
private:
    // Holds the database's directory. As a member it outlives the single tests and is removed with
    // the test object.
    QTemporaryDir m_data;

    // Filter state is kept by page name: "documents" and "favorites" each have their own tab index
    // and search text, so a test has to write to the name of the section it shows.
    static FiltersController &filtersOf(const QString &page) { return FiltersController::instance(page); }

    // Names the section as the current page first and builds the page after that. The window goes
    // to the caller through host, which must stay alive as long as the returned page is used.
    static CatalogTabsHomePage *makeHome(bool documents, int width, std::unique_ptr<PageHost> &host)
    {
        FiltersManagerController::instance().setCurrentPage(documents ? SideBarEnum::documents
                                                                      : SideBarEnum::favorites);
        // Both branches are cast to the base class because the two page types have no common
        // pointer type that the conditional operator could pick itself.
        CatalogTabsHomePage *page = documents ? static_cast<CatalogTabsHomePage *>(new DocumentsHomePage)
                                              : static_cast<CatalogTabsHomePage *>(new FavoriteProductsHomePage);
        host = std::make_unique<PageHost>(page, width);
        return page;
    }

private slots:
    // Runs once, before the first init(). The three pauses are written through returned references
    // and stay short for the whole run, which keeps the waits in settle() brief.
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        AppDatabase::load(m_data.path());
        CatalogRefreshRule::delay() = std::chrono::milliseconds(30);
        CatalogTabsHomePage::preparePause() = std::chrono::milliseconds(5);
        CatalogTabsHomePage::filterPause() = std::chrono::milliseconds(5);
    }

    // Runs before each data row. The grid setting and the syncing flag are set here too because
    // emptyAndLoading() changes both, and a later row must not start from what an earlier one
    // left.
    void init()
    {
        publish(sampleTree(), documentsCatalog());
        AppController::instance().setSyncing(false);
        isGridView() = true;
    }

    // Runs after each row, also a failed one. The test's local host is destroyed by then, so no
    // page is left in a window when the controllers are cleared.
    void cleanup() { ControllerRegistry::clear(); }

    // The expected lists are in display order, not catalog order: the catalog has VS-M24 before
    // VS-M8, while the switches tab shows VS-M8 first. VS-P16 is a switch too, but drops out for
    // having no document.
    void documentsListByTabAndSearch_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("search"); // "-": none
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("message");
        // A product with only a web guide is listed; one without documents never is.
        QTest::newRow("switches") << 0 << "-" << QStringList{"VS-M8", "VS-M24"} << "";
        QTest::newRow("routers") << 1 << "-" << QStringList{"VR-E1"} << "";
        QTest::newRow("no document, even when searched")
            << 0 << "VS-P16" << QStringList{} << "No Products found for \"VS-P16\"";
        // A match on another tab does not count.
        QTest::newRow("match on another tab only") << 0 << "VR" << QStringList{} << "No Products found for \"VR\"";
        // No partcode contains "24-port", so this row passes only if the search reads more than
        // the partcode.
        QTest::newRow("search in the description") << 0 << "24-port" << QStringList{"VS-M24"} << "";
    }
    void documentsListByTabAndSearch()
    {
        QFETCH(int, category);
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QFETCH(QString, message);
        // The app-wide search writes the state first, then opens the section.
        FiltersController &filters = filtersOf(QStringLiteral("documents"));
        filters.setCategoryIndex(category);
        // The "-" marker becomes an unset optional, not an empty text, so these rows test the
        // state in which no search was made.
        filters.setSearchText(search == QLatin1String("-") ? std::nullopt : std::optional<QString>(search));
        std::unique_ptr<PageHost> host;
        CatalogTabsHomePage *page = makeHome(true, 1200, host);
        settle(page);
        QCOMPARE(page->tabIndex(), category);
        QCOMPARE(partcodes(page->shownProducts()), shown);
        QCOMPARE(page->emptyMessage(), message);
    }

    // Moves the page only from outside. Index 1 shows the second category's VR-E1; when the tree
    // then shrinks to one category, index 1 no longer exists and has to fall back to 0.
    void tabsFollowTheStateAndTheTree()
    {
        std::unique_ptr<PageHost> host;
        CatalogTabsHomePage *page = makeHome(true, 1200, host);
        settle(page);
        FiltersController &filters = filtersOf(QStringLiteral("documents"));
        QCOMPARE(page->tabBar()->tabCount(), 2);
        // Another page (the filter panel, the search) moves the category: the tab follows.
        filters.setCategoryIndex(1);
        settle(page);
        QCOMPARE(page->tabIndex(), 1);
        QCOMPARE(partcodes(page->shownProducts()), QStringList{"VR-E1"});
        // A tree with one category left: the tabs are rebuilt and the index kept inside them.
        SettingsController::instance().setProductSidebar(
            tree({node(QStringLiteral("Switches"), QStringLiteral("switches"))}));
        settle(page);
        QCOMPARE(page->tabBar()->tabCount(), 1);
        // The shared state is checked as well as the page: if only the page went back to 0, the
        // filters would still point at a tab that is gone.
        QCOMPARE(filters.categoryIndex(), 0);
        QCOMPARE(page->tabIndex(), 0);
        QCOMPARE(partcodes(page->shownProducts()), (QStringList{"VS-M8", "VS-M24"}));
    }

    // A loaders value of -1 means that placeholders are not counted, as in the rows with an empty
    // page. The factor 2 in the grid rows matches the two columns that a window 1120 wide gives: 4
    // * 2 is 8 placeholders for documents, 2 * 2 is 4 for favourites.
    void emptyAndLoading_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::addColumn<bool>("syncing");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("shows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("loaders");
        using Shows = CatalogTabsHomePage::Shows;
        QTest::newRow("documents, none") << true << false << true << int(Shows::empty) << "No Products Available" << -1;
        QTest::newRow("documents, syncing, list") << true << true << false << int(Shows::loading) << "" << 14;
        QTest::newRow("documents, syncing, grid") << true << true << true << int(Shows::loading) << "" << 4 * 2;
        QTest::newRow("favourites, none")
            << false << false << true << int(Shows::empty) << "No Favorite Products" << -1;
        QTest::newRow("favourites, syncing, list") << false << true << false << int(Shows::loading) << "" << 10;
        QTest::newRow("favourites, syncing, grid") << false << true << true << int(Shows::loading) << "" << 2 * 2;
    }
    // Compares right after building the page, without settle(), so the empty or loading state has
    // to be right from the start.
    void emptyAndLoading()
    {
        QFETCH(bool, documents);
        QFETCH(bool, syncing);
        QFETCH(bool, grid);
        QFETCH(int, shows);
        QFETCH(QString, message);
        QFETCH(int, loaders);
        QList<ProductLocalModelV2> bare = sampleProducts(); // no documents, no favourites
        // Replaces the catalog from init(), whose products have documents and would fill the
        // documents page.
        publish(sampleTree(), bare);
        AppController::instance().setSyncing(syncing);
        isGridView() = grid;
        std::unique_ptr<PageHost> host;
        CatalogTabsHomePage *page = makeHome(documents, 1120, host);
        QCOMPARE(int(page->shows()), shows);
        QCOMPARE(page->emptyMessage(), message);
        if (loaders >= 0)
            QCOMPARE(qobject_cast<MasonryGridView *>(page->content())->count(), loaders);
        // A failed comparison returns before this line; init() then sets the same value for the
        // next row.
        AppController::instance().setSyncing(false);
    }

    // The two rows sit on both sides of the limit: 1119 still gives one column, 1120 is the first
    // width with two.
    void columnsByWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("1119") << 1119 << 1;
        QTest::newRow("1120") << 1120 << 2;
    }
    void columnsByWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        std::unique_ptr<PageHost> host;
        CatalogTabsHomePage *page = makeHome(true, width, host);
        settle(page);
        QCOMPARE(page->columns(), columns);
        // Also reads the grid's own options, so a column count that the page works out but does
        // not hand to its grid fails here.
        QCOMPARE(qobject_cast<MasonryGridView *>(page->content())->options().columns, columns);
    }

    // Edits one local map and hands the whole map to the catalog after each edit. The page stays
    // open throughout, so each step checks an update and not a first build.
    void favouritesFollowLikesAndUnlikes()
    {
        ProductsController &catalog = ProductsController::instance();
        QMap<QString, FavoriteProducts> favourites;
        for (const QString &id : {QStringLiteral("vs-m24"), QStringLiteral("vr-e1"), QStringLiteral("gone")}) {
            FavoriteProducts f;
            f.modelId = id;
            favourites.insert(id, f);
        }
        catalog.setFavorites(favourites);
        std::unique_ptr<PageHost> host;
        CatalogTabsHomePage *page = makeHome(false, 1200, host);
        settle(page);
        // A favourite no longer in the catalog does not appear.
        QCOMPARE(partcodes(page->sectionProducts()), (QStringList{"VS-M24", "VR-E1"}));
        // The section's list covers all tabs, the shown list only the current one: VR-E1 is a
        // favourite but belongs to the second tab.
        QCOMPARE(partcodes(page->shownProducts()), QStringList{"VS-M24"});
        // Unliking the tab's last favourite names the tab; the other tab keeps its favourite.
        favourites.remove(QStringLiteral("vs-m24"));
        catalog.setFavorites(favourites);
        settle(page);
        // VR-E1 is still a favourite, so the message names the empty tab. "No Favorite Products"
        // is the message for a section without any favourite, as in emptyAndLoading().
        QCOMPARE(page->emptyMessage(), QStringLiteral("No Switches Available"));
        filtersOf(QStringLiteral("favorites")).setCategoryIndex(1);
        settle(page);
        QCOMPARE(partcodes(page->shownProducts()), QStringList{"VR-E1"});
        // Liking elsewhere adds it at once.
        favourites.insert(QStringLiteral("vs-m8"), FavoriteProducts{});
        favourites[QStringLiteral("vs-m8")].modelId = QStringLiteral("vs-m8");
        catalog.setFavorites(favourites);
        settle(page);
        // The routers tab is current here, so the new switch is looked for in the section's list
        // and not in the shown one.
        QCOMPARE(partcodes(page->sectionProducts()), (QStringList{"VS-M8", "VR-E1"}));
    }

    // Opens the whole section instead of its home page, because the product page is pushed on the
    // section's own navigator. The current page is set by hand, as makeHome() is not used.
    void productPagesOnTheSectionNavigator()
    {
        FiltersManagerController::instance().setCurrentPage(SideBarEnum::documents);
        auto *section = new DocumentsPage;
        PageHost host(section, 1200);
        VDNavigator *navigator = section->navigator();
        QCOMPARE(navigator->routeNames(), QStringList{"/documents-screen-sb"});
        auto *home = qobject_cast<CatalogTabsHomePage *>(navigator->currentPage());
        QVERIFY(home);
        settle(home);
        auto *grid = qobject_cast<MasonryGridView *>(home->content());
        // The first cell may be made after the page has stopped being busy, so it is waited for
        // before the click uses it.
        QTRY_VERIFY(grid->cellAt(0));
        QTest::mouseClick(grid->cellAt(0), Qt::LeftButton, {}, QPoint(300, 20));
        QCOMPARE(navigator->routeNames(),
                 (QStringList{"/documents-screen-sb", "/documents-screen-sb/product-highlight"}));
        // The route names alone would not show which widget was built for the new route, so its
        // type is checked too.
        QVERIFY(qobject_cast<ProductHighlightPage *>(navigator->currentPage()));
        // Unknown names give no route.
        QCOMPARE(DocumentsPage::route({QStringLiteral("/elsewhere"), {}}), nullptr);
        QCOMPARE(FavoriteProductsPage::route({QStringLiteral("/"), {}}), nullptr);
    }

    // Both pages are one text selection holding the tiles' texts; the search bar suggests the
    // catalog as it is now, also after a change that keeps its size.
    void pagesSelectTextAndSuggestTheCurrentCatalog_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("documents") << true;
        QTest::newRow("favourites") << false;
    }
    // The favourites row likes no product and still expects the suggestion, so the search bar has
    // to draw on the catalog and not on the page's own list.
    void pagesSelectTextAndSuggestTheCurrentCatalog()
    {
        QFETCH(bool, documents);
        std::unique_ptr<PageHost> host;
        CatalogTabsHomePage *page = makeHome(documents, 1200, host);
        settle(page);
        auto *area = page->findChild<VDSelectionArea *>();
        QVERIFY(area);
        QVERIFY(area->child()->isAncestorOf(page->content()));
        QVERIFY(area->child()->isAncestorOf(page->tabBar()));

        // Only the partcode of the first product changes and the count stays at four, so
        // suggestions refreshed only on a new count would still hold VS-M24.
        QList<ProductLocalModelV2> renamed = documentsCatalog();
        renamed[0].partcode = QStringLiteral("VS-RENAMED");
        ProductsController::instance().setProducts(ProductsCatalogMap(renamed));
        // Keyboard focus needs an active window, so this wait comes before the field is focused
        // and typed into.
        host->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host->window));
        VDInPageSearchBarWidget *bar = page->searchBar()->bar();
        bar->field()->focusInput();
        QTest::keyClicks(bar->field()->lineEdit(), QStringLiteral("RENAMED"));
        QTRY_VERIFY(bar->isListShown());
        QTRY_COMPARE(documentsSuggestionTitles(bar), QStringList{"VS-RENAMED"});
    }

    // One pixel separates the forms: 1200 is the narrowest width with labelled buttons, 1199 gives
    // icons only.
    void documentTileButtons_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("form");
        QTest::newRow("1200: labelled") << 1200 << int(ProductDocumentButton::Form::row);
        QTest::newRow("1199: icons only") << 1199 << int(ProductDocumentButton::Form::compactRow);
    }
    // The window is sized before the tiles are made and is never shown, so the form has to follow
    // from the window's width at construction.
    void documentTileButtons()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, form);
        FiltersManagerController::instance().setCurrentPage(SideBarEnum::documents);
        const ProductLocalModelV2 product = documentsCatalog().at(0); // datasheet and CLI guide
        QWidget window;
        window.resize(windowWidth, 400);
        auto *row = new ProductListTileWidget(product, {}, true, &window);
        QCOMPARE(row->documentButtons().size(), 2);
        QCOMPARE(int(row->documentButtons().at(0)->form()), form);
        const bool compact = form == int(ProductDocumentButton::Form::compactRow);
        // An icon alone needs its name in a tooltip; a labelled button already shows it, so its
        // tooltip stays empty.
        QCOMPARE(row->documentButtons().at(1)->toolTip(), compact ? QStringLiteral("CLI Guide") : QString());
        // The grid tile: its buttons in order, and its height holds them.
        auto *tile = new ProductGridTileWidget(product, {}, 560, true, &window);
        QCOMPARE(tile->documentButtons().size(), 2);
        QCOMPARE(tile->documentButtons().at(0)->label(), QStringLiteral("Data Sheet"));
        // Two buttons add one gap and one button height, not two, so at a width of 560 they have
        // to share a row.
        QCOMPARE(ProductGridTileWidget::documentsHeightFor(product, 560), ProductGridTileWidget::heightFor(product, 560)
                                                                              + ProductGridTileWidget::documentsGap
                                                                              + ProductDocumentButton::buttonHeight);
        ProductLocalModelV2 bare = product;
        // Without documents the height is the plain tile's: the gap has to go together with the
        // buttons.
        bare.hasDatasheet = bare.hasCLI = false;
        QCOMPARE(ProductGridTileWidget::documentsHeightFor(bare, 560), ProductGridTileWidget::heightFor(bare, 560));
    }
};

QTEST_MAIN(TestDocumentsFavoritesPages)
#include "test_documents_favorites_pages.moc"
