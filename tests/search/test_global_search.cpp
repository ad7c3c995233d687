/*
 * Checks the app-wide search from the folding of its texts up to the dialog and the pages it leads
 * to. The tests put a small catalog, favourites, lists and rights into the shared controllers,
 * then either drive a single area through search(), whose result they read at once, or type into a
 * whole results frame, which answers after a pause with its searched signal. A frame settles its
 * areas when it is built, so rights have to be set before that. Since the controllers are shared,
 * init() sets a known state before every run and cleanup() clears the registry after it.
 */
#include "catalog_screen_fixture.h"
#include "painted_text_recorder.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/global_search/global_search_index.h"
#include "controllers/global_search/global_search_pages.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "l10n/app_localizations.h"
#include "presentations/menu/pricelist/price_list_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/products_routes.h"
#include "presentations/root/shell_entries.h"
#include "presentations/search/app_global_search_bar_widget.h"
#include "presentations/search/app_search_bar_my_price_list_data_widget.h"
#include "presentations/search/app_search_bar_products_data_widget.h"
#include "presentations/search/app_searched_data_widget.h"
#include "presentations/search/app_searched_page_header_widget.h"
#include "presentations/search/global_search_gallery_sections.h"
#include "presentations/search/global_search_hit_tile.h"
#include "presentations/search/global_search_info_card.h"
#include "presentations/search/global_search_style.h"
#include "presentations/gallery/gallery_image_tile.h"
#include "presentations/gallery/youtube_video_tile.h"
#include "widgets/custom/vd_selection_area.h"
#include "presentations/search/global_search_navigation.h"
#include "presentations/search/global_search_section.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_text_controller.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace CatalogScreenFixture;

namespace {

using Pages = QList<SideBarEnum>;

// Takes the product by value and hands back the changed copy, so a call can wrap product() inside
// a list. The data sheet flag has no default and must be stated, while the two guides count as
// absent unless given.
ProductLocalModelV2 withDocs(ProductLocalModelV2 p, bool datasheet, bool cli = false, bool gui = false)
{
    p.hasDatasheet = datasheet;
    p.hasCLI = cli;
    p.hasGUI = gui;
    return p;
}

// Switches with and without documents, an accented description, and a router.
QList<ProductLocalModelV2> searchCatalog()
{
    // The documents differ on purpose: VS-M24 has all three, VS-M8 none, VS-P16 the GUI guide
    // alone and VR-E1 the data sheet alone. VS-M8 is thus what tells the documents area from the
    // price lists, so giving it a document would break matchesByArea.
    return {withDocs(product("VS-M24", "switches", "managed", "1.1.2", QStringLiteral("24-port managed switch")), true,
                     true, true),
            withDocs(product("VS-M8", "switches", "managed", "1.1.1", QStringLiteral("8-port managed switch")), false),
            withDocs(product("VS-P16", "switches", "poe", "1.2.1", QStringLiteral("16-port PoE switch for Café Net")),
                     false, false, true),
            withDocs(product("VR-E1", "routers", "routers", "2.1", QStringLiteral("Edge router")), true)};
}

// Many products of one prefix, for counts and limits.
QList<ProductLocalModelV2> numberedCatalog(int count)
{
    // Item i has the code NX-i and the description "Router i", so both "nx" and "router" match the
    // whole catalog and the number of hits equals count.
    QList<ProductLocalModelV2> products;
    for (int i = 0; i < count; ++i)
        products.append(product(QStringLiteral("NX-%1").arg(i), "routers", "routers", QStringLiteral("2.%1").arg(i + 1),
                                QStringLiteral("Router %1").arg(i)));
    return products;
}

// An empty function means signed out, because bool(rights) is then false. A function that changes
// nothing would still sign in, only without rights. The entity starts fresh at each call, so
// rights granted by an earlier call are not carried over.
void signIn(const std::function<void(AppAccessLevelEntity &)> &rights)
{
    AppAccessLevelEntity access;
    if (rights)
        rights(access);
    AuthController &auth = AuthController::instance();
    // The rights are written before the signed-in flag, so whatever reacts to the flag already
    // reads the new rights.
    auth.bindableAccessLevel().setValue(access);
    auth.bindableIsLoggedIn().setValue(bool(rights));
}

// Keeps the order of the products, so comparisons made with it check the order of the hits as well
// as their presence.
QStringList codesOf(const QList<ProductLocalModelV2> &products)
{
    QStringList codes;
    for (const ProductLocalModelV2 &p : products)
        codes.append(p.partcode);
    return codes;
}

// Finds an area by its object name, such as searchSection_products. The result is null both when
// no area has the name and when the first one that has it is not a T, because qobject_cast then
// fails.
template<class T>
T *sectionOf(AppSearchedDataWidget *results, const QString &name)
{
    for (GlobalSearchResultSection *section : results->sections())
        if (section->objectName() == name)
            return qobject_cast<T *>(section);
    return nullptr;
}

// The results frame on its own, with a query field's controller to type into.
struct Frame {
    // The areas depend on the rights at this moment, so a test calls signIn() before it makes a
    // Frame. The host is shown here because a child's isVisible() stays false while its window is
    // hidden.
    Frame()
    {
        host.resize(900, 800);
        // The host owns the results as their Qt parent, so the pointer is not deleted by hand. The
        // width of 800 is the figure galleryKinds uses again to work out a column's width.
        results = new AppSearchedDataWidget(&query, 800, &host);
        results->setMaximumPanelHeight(700);
        host.show();
    }
    // Types the query and waits for the areas to show it.
    void type(const QString &text)
    {
        // The spy exists before the text changes, so the signal can't be missed, and it is new for
        // each call, so the expected count is 1 however often a test types. On a timeout the macro
        // leaves type() alone, and the calling test runs on with the failure recorded.
        QSignalSpy spy(results, &AppSearchedDataWidget::searched);
        query.setText(text);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
    }
    // Declared before the host on purpose. Members are destroyed in reverse order, so the host
    // takes the results with it while the controller they were given still exists.
    VDTextController query;
    QWidget host;
    AppSearchedDataWidget *results = nullptr;
};

// Reaches the sections' column width.
struct GlobalSearchResultSectionProbe : GlobalSearchResultSection {
    // Calls the section's own column arithmetic, so that a test compares with it and does not
    // carry a second copy of the formula.
    static int columnWidthOf(qreal dialogWidth, int columns) { return columnWidth(dialogWidth, columns); }
};

// An order's card content with many lines, so that its details scroll.
QCoro::Task<std::optional<GlobalSearchInfoContent>> longOrderContent(QString, bool)
{
    // Both arguments are ignored and nothing is awaited, so the content does not depend on a
    // back-end or on the key. The thirty lines run from VS-M0 to VS-M29, far more than a card 300
    // high can show at once.
    GlobalSearchInfoContent content;
    content.title = QStringLiteral("Order Details");
    content.fields = {{QStringLiteral("Email To"), QStringLiteral("buyer@cafenet.test")}};
    content.linesCaption = QStringLiteral("Products");
    for (int i = 0; i < 30; ++i)
        content.lines.append(
            {QStringLiteral("VS-M%1").arg(i), QStringLiteral("x2"), QStringLiteral("$10"), {}, {}, {}});
    content.amounts = {{QStringLiteral("Shipping Amount :"), QStringLiteral("$45")}};
    co_return content;
}

} // namespace

// The app-wide search: its areas by rights, the query's pause and folding, each area's matches,
// counts and limits, and the ways out to the pages.
class TestGlobalSearch final : public QObject {
    Q_OBJECT
private:
    // Holds the database's files for the whole run and removes them when the test object is
    // destroyed.
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        // Without a usable directory the database must not be loaded. A failure here makes Qt Test
        // skip all the test functions.
        QVERIFY(m_data.isValid());
        AppDatabase::load(m_data.path());
        // waits() hands out shared settings by reference, so the 60 ms stay in force for the whole
        // run. showMoreHandsTheQueryToThePage waits for the mark to go, and this wait decides how
        // long that takes.
        GlobalSearchNavigation::waits().fromGlobalSearchMark = std::chrono::milliseconds(60);
    }

    void init()
    {
        // Runs before every data row, not just once for each test function. A test that needs
        // another catalog or other rights sets them again in its body, and those replace the ones
        // given here.
        publish(sampleTree(), searchCatalog());
        signIn({});
        SettingsController::instance().setPresentationMode(false);
        RootController::instance().setSideBarEnum(SideBarEnum::dashboard);
    }

    // Qt Test calls this after every data row, also after a failed one, so a check that returns
    // early does not keep the registry from being cleared.
    void cleanup() { ControllerRegistry::clear(); }

    void pagesByRights_data()
    {
        // The pages are compared as lists, so the rows fix their order too. In these rows the
        // products area appears only where no kind of price list does.
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<Pages>("pages");
        using S = SideBarEnum;
        // A single "-" stands for signed out. The empty list can't do so, because it already means
        // signed in without any of the rights.
        QTest::newRow("signed out") << QStringList{"-"} << false
                                    << Pages{S::products, S::documents, S::gallery, S::favorites};
        QTest::newRow("signed in without price lists")
            << QStringList{} << false << Pages{S::products, S::documents, S::gallery, S::favorites};
        // Both rights are held, yet just one area results: the price list is kept, and the
        // download price is listed only when it comes alone, as in the next row.
        QTest::newRow("price list and download price: the price list only")
            << QStringList{"productMatrixView", "downloadPrice"} << false
            << Pages{S::documents, S::priceList, S::gallery, S::favorites};
        QTest::newRow("download price alone")
            << QStringList{"downloadPrice"} << false << Pages{S::documents, S::downloadPrice, S::gallery, S::favorites};
        QTest::newRow("partner's own price list and matrices")
            << QStringList{"myProductMatrixView", "orderMatrixView", "myOrderMatrix", "quoteMatrix"} << false
            << Pages{S::documents,   S::myPriceList, S::orderMatrix, S::myOrderMatrix,
                     S::quoteMatrix, S::gallery,     S::favorites};
        // The account is signed in and holds all three matrix rights, but with the presentation
        // flag set the result is the same four areas as for an account without rights.
        QTest::newRow("presentation mode hides the matrices")
            << QStringList{"orderMatrixView", "myOrderMatrix", "quoteMatrix"} << true
            << Pages{S::products, S::documents, S::gallery, S::favorites};
    }
    void pagesByRights()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, presentation);
        QFETCH(Pages, pages);
        const bool signedIn = rights != QStringList{"-"};
        AppAccessLevelEntity access;
        access.productMatrixView = rights.contains("productMatrixView");
        access.downloadPrice = rights.contains("downloadPrice");
        access.myProductMatrixView = rights.contains("myProductMatrixView");
        access.orderMatrixView = rights.contains("orderMatrixView");
        access.myOrderMatrix = rights.contains("myOrderMatrix");
        access.quoteMatrix = rights.contains("quoteMatrix");
        // compute() is handed the sign-in state, the rights and the mode as arguments, so the test
        // fills a local entity and leaves the shared controllers alone.
        QCOMPARE(GlobalSearchPages::compute(signedIn, access, presentation), pages);
    }

    void areasAreFixedAtOpening()
    {
        // init() left the account signed out, so the areas begin with the products.
        Frame frame;
        QCOMPARE(frame.results->pages().first(), SideBarEnum::products);
        // A change of rights or presentation mode applies at the next opening only.
        signIn([](AppAccessLevelEntity &a) { a.productMatrixView = true; });
        QCOMPARE(frame.results->pages().first(), SideBarEnum::products);
        // Built after the rights changed: the price list has displaced the products, which puts
        // the documents first. The earlier frame, still alive, keeps its old list.
        Frame next;
        QCOMPARE(next.results->pages().first(), SideBarEnum::documents);
    }

    void queryWaitsForTheLastKey()
    {
        Frame frame;
        QSignalSpy spy(frame.results, &AppSearchedDataWidget::searched);
        // The three changes follow one another without the event loop running in between, so no
        // pause can run out before the last one. One signal is expected, and it carries the last
        // text.
        frame.query.setText(QStringLiteral("v"));
        frame.query.setText(QStringLiteral("vs"));
        frame.query.setText(QStringLiteral("vs-"));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 3000);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("vs-"));
        QVERIFY(!frame.results->isQueryPending());
        auto *products = sectionOf<AppSearchBarProductsDataWidget>(frame.results, "searchSection_products");
        // The three switch codes begin with "vs-", and VR-E1 does not. The query is in small
        // letters while the codes are in capitals.
        QCOMPARE(codesOf(products->shownProducts()), (QStringList{"VS-M24", "VS-M8", "VS-P16"}));
        QVERIFY(frame.results->isVisible());

        // Only spaces: an empty query, every area hidden, the panel without content.
        frame.type(QStringLiteral("   "));
        QCOMPARE(frame.results->searchText(), QString());
        for (GlobalSearchResultSection *section : frame.results->sections())
            QVERIFY(!section->isVisible());
        QVERIFY(!frame.results->isVisible());
    }

    void accentsAndCase_data()
    {
        // The text looked for is "Café Net" in the description of VS-P16. The rows differ from it
        // in accent, in case or in both, so they pass only if query and description are folded the
        // same way.
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "cafe net";
        QTest::newRow("accented") << "Café";
        QTest::newRow("capitals") << "CAFE";
    }
    void accentsAndCase()
    {
        QFETCH(QString, query);
        Frame frame;
        frame.type(query);
        auto *products = sectionOf<AppSearchBarProductsDataWidget>(frame.results, "searchSection_products");
        QCOMPARE(codesOf(products->shownProducts()), QStringList{"VS-P16"});
    }

    void matchesByArea_data()
    {
        QTest::addColumn<SideBarEnum>("page");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        using S = SideBarEnum;
        // The hyphen starts a new word, so "m8" matches the second part of VS-M8. VS-M24 shares
        // the letter only and is left out.
        QTest::newRow("products by code at a word start") << S::products << "m8" << QStringList{"VS-M8"};
        // The letters do occur in the catalog, in "Edge router", but after its first letter. A
        // match has to begin where a word begins, so the list is empty.
        QTest::newRow("products never inside a word") << S::products << "outer" << QStringList{};
        QTest::newRow("products by description") << S::products << "edge" << QStringList{"VR-E1"};
        // The price lists find a product by its code whether or not it has a document.
        QTest::newRow("price list: code of products with and without documents")
            << S::priceList << "vs" << QStringList{"VS-M24", "VS-M8", "VS-P16"};
        QTest::newRow("price list: code of a product without any document")
            << S::priceList << "vs-m8" << QStringList{"VS-M8"};
        QTest::newRow("price list: description of any product") << S::priceList << "8-port" << QStringList{"VS-M8"};
        QTest::newRow("download price follows the same rule")
            << S::downloadPrice << "vs-m" << QStringList{"VS-M24", "VS-M8"};
        // All three switches have the word in their description. VS-M8 drops out because it has no
        // document, while the GUI guide alone is enough to keep VS-P16.
        QTest::newRow("documents: only products with a document")
            << S::documents << "switch" << QStringList{"VS-M24", "VS-P16"};
    }
    void matchesByArea()
    {
        QFETCH(SideBarEnum, page);
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        // The area is built directly for its page, so it exists whatever the rights are, and
        // search() is called without a query field, so there is no pause to wait for.
        AppSearchBarProductsDataWidget section(page);
        section.search(query);
        QCOMPARE(codesOf(section.shownProducts()), codes);
        // isHidden() tells the area's own state, apart from any parent's, which suits an area
        // standing without a frame. The row with no codes expects it hidden.
        QCOMPARE(!section.isHidden(), !codes.isEmpty());
    }

    void favouritesOnlyAndAtTheNextQuery()
    {
        ProductsController &catalog = ProductsController::instance();
        FavoriteProducts favourite;
        // The favourite is recorded under the model id in small letters, whereas the hit is
        // compared by its part code, VS-M8.
        favourite.modelId = QStringLiteral("vs-m8");
        catalog.setFavorites(QMap<QString, FavoriteProducts>{{favourite.modelId, favourite}});
        AppSearchBarProductsDataWidget section(SideBarEnum::favorites);
        section.search(QStringLiteral("vs"));
        // "vs" matches three products of the catalog. One of them is a favourite, and the title
        // counts that one, not all the matches.
        QCOMPARE(codesOf(section.shownProducts()), QStringList{"VS-M8"});
        QCOMPARE(section.header()->title(), QStringLiteral("Favorites (1)"));
        // Emptying the favourites is followed by a different query, and it is that query's hits
        // which must be without the old favourite.
        catalog.setFavorites(QMap<QString, FavoriteProducts>{});
        section.search(QStringLiteral("vs-"));
        QCOMPARE(section.shownProducts().size(), 0);
    }

    void countsAndLimit_data()
    {
        QTest::addColumn<int>("matching");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<bool>("showMore");
        // Five is the last count that fits without "show more", and six is the first that needs
        // it. The two rows hold the limit from both sides.
        QTest::newRow("five") << 5 << 5 << false;
        QTest::newRow("six") << 6 << 5 << true;
    }
    void countsAndLimit()
    {
        QFETCH(int, matching);
        QFETCH(int, tiles);
        QFETCH(bool, showMore);
        publish(sampleTree(), numberedCatalog(matching));
        AppSearchBarProductsDataWidget section(SideBarEnum::products);
        section.search(QStringLiteral("nx"));
        // The title counts all the matches and not the tiles: with six matching it reads "Products
        // (6)" above five tiles.
        QCOMPARE(section.header()->title(), QStringLiteral("Products (%1)").arg(matching));
        QCOMPARE(section.header()->showsMore(), showMore);
        QCOMPARE(section.tiles().size(), tiles);
    }

    void catalogFoldedOnceUntilItChanges()
    {
        GlobalSearchIndex &index = GlobalSearchIndex::instance();
        // The index is shared and its counter may already have moved, so the test compares with
        // the value read here and not with fixed numbers.
        const int before = index.catalogFolds();
        AppSearchBarProductsDataWidget section(SideBarEnum::products);
        section.search(QStringLiteral("v"));
        section.search(QStringLiteral("vs"));
        section.search(QStringLiteral("vr"));
        // init() published a catalog that has not been searched yet, so the first query folds it
        // once. The two queries after it must reuse that result, which gives before + 1 and not
        // before + 3.
        QCOMPARE(index.catalogFolds(), before + 1);
        // A new catalog is seen at the next query.
        publish(sampleTree(), numberedCatalog(2));
        section.search(QStringLiteral("nx"));
        // Publishing alone is not what is measured: the count is read after the next query, which
        // folds the new catalog once more and finds NX-0 and NX-1.
        QCOMPARE(index.catalogFolds(), before + 2);
        QCOMPARE(section.shownProducts().size(), 2);
    }

    void highlightInsideWords()
    {
        AppSearchBarProductsDataWidget section(SideBarEnum::products);
        section.search(QStringLiteral("edge"));
        // value(0) gives null for an empty list where at(0) would stop the program, so a search
        // without hits shows up as a failed check below.
        auto *tile = qobject_cast<GlobalSearchHitTile *>(section.tiles().value(0));
        QVERIFY(tile);
        // "edge" occurs in the description of VR-E1 and not in its code. The mark is a background
        // colour in the label's rich text, so looking for that style tells which label was marked.
        QVERIFY(!tile->codeLabel()->text().contains(QStringLiteral("background")));
        QVERIFY(tile->descriptionLabel()->text().contains(QStringLiteral("background-color")));
    }

    void documentButtonsInOrder()
    {
        AppSearchBarProductsDataWidget section(SideBarEnum::documents);
        // VS-M24 is the product with all three documents, so the whole row of buttons can be
        // checked on one tile.
        section.search(QStringLiteral("vs-m24"));
        QCOMPARE(section.tiles().size(), 1);
        QStringList captions;
        for (auto *button :
             section.tiles().first()->findChildren<VDTertiaryTextButton *>(QStringLiteral("searchDocumentButton")))
            captions.append(button->text());
        // The order compared is that of the tile's child objects as findChildren returns them, not
        // their places on the screen.
        QCOMPARE(captions, (QStringList{"Data Sheet", "CLI Guide", "GUI Guide"}));
    }

    void stockCellByRights_data()
    {
        QTest::addColumn<bool>("color");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("shown");
        // The four columns are the colour right, the quantity right, the raw stock text and the
        // figure expected. An empty figure means that no quantity is to be shown.
        QTest::newRow("quantity without colour") << false << true << "1200"
                                                 << "1,200";
        QTest::newRow("null reads as 0") << true << true << "null"
                                         << "0";
        QTest::newRow("colour only") << true << false << "5"
                                     << "";
    }
    void stockCellByRights()
    {
        QFETCH(bool, color);
        QFETCH(bool, quantity);
        QFETCH(QString, stock);
        QFETCH(QString, shown);
        QList<ProductLocalModelV2> products = searchCatalog();
        // The first product is VS-M24, the one the query below finds. The changed list has to be
        // published again, since the catalog from init() holds the old stock.
        products[0].chinaStock = stock;
        publish(sampleTree(), products);
        signIn([&](AppAccessLevelEntity &a) {
            a.productMatrixView = true;
            a.chinaStock = true;
            a.stockColor = color;
            a.stockQty = quantity;
        });
        AppSearchBarProductsDataWidget section(SideBarEnum::priceList);
        section.search(QStringLiteral("vs-m24"));
        QWidget *tile = section.tiles().value(0);
        QVERIFY(tile);
        // One flag is expected because the China stock is the only stock right granted here.
        QCOMPARE(tile->findChildren<QWidget *>(QStringLiteral("searchStockFlag")).size(), 1);
        QCOMPARE(tile->findChildren<QLabel *>(QStringLiteral("searchStockDot")).size(), color ? 1 : 0);
        // The dot needs the colour right alone, the bar needs both rights. So the first row has
        // neither, the second has both and the third has the dot only.
        QCOMPARE(tile->findChildren<QLabel *>(QStringLiteral("searchStockBar")).size(), color && quantity ? 1 : 0);
        QLabel *figure = tile->findChild<QLabel *>(QStringLiteral("searchStockQuantity"));
        // Without the quantity right the label may be missing altogether. That counts as an empty
        // text, which is what the "colour only" row expects.
        QCOMPARE(figure ? figure->text() : QString(), shown);
        if (color) {
            // The stock "null" has to read as out of stock here, in agreement with the figure 0
            // shown for it, while 5 reads as ready stock.
            auto *dot = tile->findChild<QLabel *>(QStringLiteral("searchStockDot"));
            QCOMPARE(dot->toolTip(),
                     stock == QLatin1String("null") ? QStringLiteral("Out of Stock") : QStringLiteral("Ready Stock"));
        }
    }

    void partnerPrices_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("shown");
        // Thousands are grouped, and for this currency the number stands alone, whereas the other
        // rows put a symbol in front.
        QTest::newRow("aed without symbol") << "1250"
                                            << "aed"
                                            << "1,250";
        // Decimals are shown as far as they are significant: 12.5 is not filled up to 12.50, and
        // 12.25 in the next row keeps both.
        QTest::newRow("one significant decimal") << "12.5"
                                                 << "usd"
                                                 << "$12.5";
        QTest::newRow("two decimals in rmb") << "12.25"
                                             << "rmb"
                                             << "¥12.25";
        // A price that is no number becomes 0 and still carries its currency's symbol.
        QTest::newRow("no number") << "null"
                                   << "inr"
                                   << "₹0";
    }
    void partnerPrices()
    {
        QFETCH(QString, price);
        QFETCH(QString, currency);
        QFETCH(QString, shown);
        PartnerProductLocalModel p;
        p.partcode = QStringLiteral("PX-1");
        p.price = price;
        p.currency = currency;
        // priceText() is called on the class, so the format is checked without a list, rights or a
        // tile.
        QCOMPARE(AppSearchBarMyPriceListDataWidget::priceText(p), shown);
    }

    void partnerListSearched()
    {
        PartnerProductLocalModel a;
        a.modelId = QStringLiteral("px-100");
        a.partcode = QStringLiteral("PX-100");
        a.onelineDescription = QStringLiteral("Partner switch");
        a.stock = QStringLiteral("3500");
        a.price = QStringLiteral("10");
        a.currency = QStringLiteral("usd");
        // The copy shares stock, price and currency with the first product. Only the id, the code
        // and the description differ, so the query below can tell the two apart by their words
        // alone.
        PartnerProductLocalModel b = a;
        b.modelId = QStringLiteral("qx-1");
        b.partcode = QStringLiteral("QX-1");
        b.onelineDescription = QStringLiteral("Cable");
        MyPriceListController::instance().setProducts(MyPriceListController::mapOf({a, b}));
        // The list, its stock and its prices each have a right of their own, and all three are
        // granted so that the tile has both figures to check.
        signIn([](AppAccessLevelEntity &r) {
            r.myProductMatrixView = true;
            r.myStockView = true;
            r.myPriceView = true;
        });
        AppSearchBarMyPriceListDataWidget section;
        section.search(QStringLiteral("partner"));
        QCOMPARE(section.shownProducts().size(), 1);
        QCOMPARE(section.header()->title(), QStringLiteral("My Price List (1)"));
        QWidget *tile = section.tiles().value(0);
        // The raw stock 3500 is grouped as 3,500, and the price 10 in usd becomes $10.
        QCOMPARE(tile->findChild<QLabel *>(QStringLiteral("searchMyStock"))->text(), QStringLiteral("3,500"));
        QCOMPARE(tile->findChild<QLabel *>(QStringLiteral("searchMyPrice"))->text(), QStringLiteral("$10"));
    }

    void galleryKinds()
    {
        QList<GalleryImageLocalModelV2> images;
        // Nine images are one more than the eight tiles an image area shows, so the limit and
        // "show more" are both reached.
        for (int i = 0; i < 9; ++i) {
            GalleryImageLocalModelV2 image;
            image.partCode = QStringLiteral("IMG-%1").arg(i);
            image.series = QStringLiteral("Aurora");
            images.append(image);
        }
        GalleryVideoLocalModelV2 video;
        video.title = QStringLiteral("Aurora setup");
        GalleryController &gallery = GalleryController::instance();
        gallery.setWhatsAppList(images);
        gallery.setVideosList(QList<GalleryVideoLocalModelV2>{video});
        Frame frame;
        // Found by the series, though no part code matches.
        frame.type(QStringLiteral("auro"));
        // The 5 at the end of the name is the same number the gallery's tab index must have after
        // "show more" is pressed below.
        auto *whatsApp = sectionOf<GalleryImageTabDataWidget>(frame.results, "searchSection_galleryImages5");
        QVERIFY(whatsApp && whatsApp->isVisible());
        QCOMPARE(whatsApp->header()->title(), QStringLiteral("Gallery"));
        // The subtitle counts all nine hits, although the tiles stop at eight.
        QCOMPARE(whatsApp->header()->subtitle(), QStringLiteral("WhatsApp (9)"));
        QCOMPARE(whatsApp->tiles().size(), 8);
        QVERIFY(whatsApp->header()->showsMore());
        // The gallery's own tiles, without selection, each given the whole hit list; four columns.
        for (int i = 0; i < 8; ++i) {
            auto *tile = qobject_cast<BuildGalleryImageTile *>(whatsApp->tiles().at(i));
            QVERIFY(tile);
            QCOMPARE(tile->image().partCode, QStringLiteral("IMG-%1").arg(i));
            QVERIFY(!tile->isSelectionShown());
        }
        // Counts the different left edges of the tiles, measured in the area's own coordinates.
        // Eight tiles in two rows of four give four edges.
        const auto columnsUsed = [whatsApp] {
            QSet<int> starts;
            for (QWidget *tile : whatsApp->tiles())
                starts.insert(tile->mapTo(whatsApp, QPoint(0, 0)).x());
            return starts.size();
        };
        // Retried, because the tiles have their final places only once the layout has run.
        QTRY_COMPARE(columnsUsed(), 4);
        auto *videos = sectionOf<GalleryVideoTabDataWidget>(frame.results, "searchSection_galleryVideos");
        QCOMPARE(videos->header()->subtitle(), QStringLiteral("Videos (1)"));
        QVERIFY(!videos->header()->showsMore());
        auto *videoTile = qobject_cast<BuildYoutubeVideoTile *>(videos->tiles().value(0));
        QVERIFY(videoTile);
        QCOMPARE(videoTile->video().title, QStringLiteral("Aurora setup"));
        // At most 300 wide: three columns share the results' width.
        QCOMPARE(videoTile->width(), std::min(GlobalSearchStyle::defaults().videoTileWidth,
                                              GlobalSearchResultSectionProbe::columnWidthOf(800, 3)));
        // Kinds without hits take no room.
        QVERIFY(!sectionOf<GalleryImageTabDataWidget>(frame.results, "searchSection_galleryImages2")->isVisible());

        whatsApp->header()->pressShowMore();
        // The tab is waited for and not read at once, as the change need not have happened when
        // the press returns.
        QTRY_COMPARE(gallery.tabIndex(), 5);
        QCOMPARE(FiltersController::instance("gallery").searchText(), std::optional<QString>("auro"));
        // Unlike the products page in showMoreHandsTheQueryToThePage, the gallery receives the
        // query without the mark of the global search.
        QVERIFY(!FiltersController::instance("gallery").fromGlobalSearch());
    }

    void sectionHeaderStaysPinned()
    {
        publish(sampleTree(), numberedCatalog(6));
        Frame frame;
        // The low panel forces scrolling: six products match, and the five tiles with their header
        // need more than 160.
        frame.results->setMaximumPanelHeight(160);
        frame.type(QStringLiteral("nx"));
        auto *products = sectionOf<GlobalSearchResultSection>(frame.results, "searchSection_products");
        QVERIFY(products && products->isVisible());
        QScrollBar *bar = frame.results->scrollArea()->verticalScrollBar();
        // Waits for the layout to give the bar a real range. Before that, setValue() would be cut
        // to the bar's maximum and the positions below would mean nothing.
        QTRY_VERIFY(bar->maximum() > 100);
        QCOMPARE(products->header()->y(), 0);
        // While the tiles pass under the top, the header stays there.
        bar->setValue(products->y() + 60);
        // The header moves down inside its area by as much as the area has passed the top: 60
        // scrolled past gives y = 60, which looks like standing still in the view.
        QCOMPARE(products->header()->mapTo(products, QPoint(0, 0)).y(), 60);
        // Never below the last of its area.
        bar->setValue(bar->maximum());
        // The header follows the scrolling only until its lower edge meets the end of its area.
        // The expected place is therefore the smaller of the distance scrolled past and the area's
        // height less the header's.
        QCOMPARE(products->header()->y(),
                 std::min(bar->maximum() - products->y(),
                          products->height() - GlobalSearchStyle::defaults().areaHeaderHeight));
        bar->setValue(0);
        QCOMPARE(products->header()->y(), 0);
    }

    void textsPaintedWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("partner");
        // Two languages, two window sizes and two kinds of account give eight rows, with names
        // such as "ar 1920x1080 partner".
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
            for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)})
                for (const bool partner : {false, true})
                    QTest::addRow("%s %dx%d %s", qPrintable(language), size.width(), size.height(),
                                  partner ? "partner" : "signed out")
                        << language << size << partner;
    }
    // With hits in every area the account sees, each area's title and each text of its tiles is
    // painted whole inside its own box, in both text directions.
    void textsPaintedWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        QFETCH(bool, partner);
        AppLocalizations::setCurrentLanguage(language);
        // The language is shared by the whole program. The guard sets it back on every way out,
        // also when a check returns early, so that later tests find their English titles.
        const auto restoreLanguage = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("en")); });
        FavoriteProducts favourite;
        favourite.modelId = QStringLiteral("vs-m8");
        ProductsController::instance().setFavorites(QMap<QString, FavoriteProducts>{{favourite.modelId, favourite}});
        GalleryImageLocalModelV2 image;
        image.partCode = QStringLiteral("VS-M24");
        GalleryVideoLocalModelV2 video;
        video.title = QStringLiteral("VS-M24 setup");
        GalleryController::instance().setWhatsAppList({image});
        GalleryController::instance().setVideosList({video});
        PartnerProductLocalModel own;
        own.modelId = QStringLiteral("vs-x1");
        own.partcode = QStringLiteral("VS-X1");
        own.onelineDescription = QStringLiteral("Partner switch");
        own.stock = QStringLiteral("3500");
        own.price = QStringLiteral("10");
        own.currency = QStringLiteral("usd");
        MyPriceListController::instance().setProducts(MyPriceListController::mapOf({own}));
        // The guard is made before the shell, so it runs after the shell and the search in it are
        // gone, and no widget on the screen sees the lists being emptied.
        const auto clearAll = qScopeGuard([] {
            ProductsController::instance().setFavorites({});
            GalleryController::instance().setWhatsAppList({});
            GalleryController::instance().setVideosList({});
            MyPriceListController::instance().setProducts({});
        });
        // This has to come before the search widget is built, because its areas are settled then.
        // Signed out, the account is left as init() set it.
        if (partner)
            signIn([](AppAccessLevelEntity &a) {
                a.productMatrixView = true;
                a.chinaStock = true;
                a.uaeStock = true;
                a.stockColor = true;
                a.stockQty = true;
                a.myProductMatrixView = true;
                a.myStockView = true;
                a.myPriceView = true;
            });

        QWidget shell;
        // The search is made as a child of the shell and takes its direction from it, so Arabic
        // lays out from right to left.
        shell.setLayoutDirection(AppLocalizations::textDirectionFor(language));
        shell.resize(window);
        shell.show();
        shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        auto *search = new AppGlobalSearchBarWidget(&shell);
        search->move((window.width() - search->width()) / 2, 0);
        // The width is the widget's own and stays as it is. Only the height is stretched to the
        // window, to give the areas room.
        search->resize(search->width(), window.height());
        search->show();
        QSignalSpy searched(search->results(), &AppSearchedDataWidget::searched);
        search->searchController()->setText(QStringLiteral("vs"));
        QTRY_COMPARE_WITH_TIMEOUT(searched.count(), 1, 3000);
        QCoreApplication::processEvents();

        // Each run `widget` paints of itself lies inside it and no clip cuts it.
        const auto paintedInside = [](QWidget *widget, const QString &what) {
            // The box is in the widget's own coordinates, the same in which the painted runs are
            // compared with it.
            const QRectF box(widget->rect());
            QStringList faults;
            for (const PaintedTextRecorder::Run &run : PaintedTextRecorder::record(widget, false))
                if (run.outside(box) || run.cut())
                    faults.append(QStringLiteral("%1: %2 painted %3 wide from %4 in %5 wide")
                                      .arg(what, run.text)
                                      .arg(run.rect.width())
                                      .arg(run.rect.left())
                                      .arg(box.width()));
            return faults;
        };
        QStringList faults;
        // Counts the areas checked. Without the count, a search that shows nothing would pass,
        // since the loop would find no fault.
        int titles = 0;
        for (GlobalSearchResultSection *section : search->results()->sections()) {
            if (!section->isVisible())
                continue;
            AppSearchedPageHeaderWidget *header = section->header();
            auto *title = header->findChild<QLabel *>(QStringLiteral("searchSectionTitle"));
            QVERIFY(title);
            QVERIFY2(QRectF(header->rect()).contains(QRectF(title->geometry())), qPrintable(header->title()));
            faults += paintedInside(title, header->title());
            // The directions of the text may paint it in several runs; none is lost.
            qsizetype painted = 0;
            for (const PaintedTextRecorder::Run &run : PaintedTextRecorder::record(title, false))
                painted += run.text.size();
            // Two comparisons are needed: this one finds characters that were not painted, and the
            // next finds a label whose text was itself shortened from the title.
            QCOMPARE(painted, title->text().size());
            QCOMPARE(title->text(), header->title());
            ++titles;
            // Only the labels and text buttons that are visible within their tile are looked at,
            // because hidden parts have no painted text to judge.
            for (QWidget *tile : section->tiles())
                for (QWidget *part : tile->findChildren<QWidget *>())
                    if (part->isVisibleTo(tile) && (qobject_cast<QLabel *>(part) || qobject_cast<VDTextButton *>(part)))
                        faults += paintedInside(part, header->title());
        }
        // Signed out there are products, documents, WhatsApp images, videos and favourites, which
        // makes five. For the partner the price list replaces the products and the own price list
        // is added, which makes six.
        QCOMPARE(titles, partner ? 6 : 5);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void infoCardSelectsAndPinsProducts()
    {
        QWidget host;
        host.resize(400, 320);
        // The card is a local object with a parent. It is declared after the host and so destroyed
        // before it, which takes it out of the host's children; the other way round the host would
        // delete it a second time.
        GlobalSearchInfoCard card(
            &longOrderContent, [](const std::exception_ptr &) { return QStringLiteral("failed"); },
            QStringLiteral("m2"), &host);
        card.setGeometry(0, 0, 360, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        card.setKey(QStringLiteral("41"));
        // The key starts the loading and the card shows its content later, so the parts read below
        // exist only after this wait.
        QTRY_COMPARE(card.state(), GlobalSearchInfoCard::State::shown);
        QVERIFY(card.selectionArea());
        QWidget *band = card.productsBand();
        QVERIFY(band);
        QScrollBar *bar = card.detailsScroll()->verticalScrollBar();
        // The range must be large enough for the band's place plus 120 to be reached, or the bar
        // would stop short and the band would be compared with a wrong value.
        QTRY_VERIFY(bar->maximum() > 200);
        const int restingTop = band->y();
        QVERIFY(restingTop > 0);
        // Scrolled into the lines: the band sits at the top of the view.
        bar->setValue(restingTop + 120);
        // The band's y is counted in the scrolled content. When it equals the bar's value, the
        // band is exactly at the top of the view.
        QCOMPARE(band->y(), restingTop + 120);
        QVERIFY(band->isVisible());
        // Scrolled back above it: in its place again.
        bar->setValue(0);
        QCOMPARE(band->y(), restingTop);

        // A drag across texts selects them all as one, copied with the copy key.
        VDSelectionArea *area = card.selectionArea();
        const QList<QLabel *> labels = area->findChildren<QLabel *>();
        QLabel *first = nullptr;
        QLabel *line = nullptr;
        for (QLabel *label : labels) {
            if (label->text().contains(QStringLiteral("buyer@")))
                first = label;
            // A label may hold rich text, so it is turned into plain text before the comparison.
            // The comparison is exact because VS-M10 to VS-M19 contain "VS-M1" too.
            QTextDocument plain;
            plain.setHtml(label->text());
            if (plain.toPlainText() == QStringLiteral("VS-M1"))
                line = label;
        }
        QVERIFY(first && line);
        QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier, QPoint(1, first->height() / 2));
        // The end of the drag goes through global coordinates, since the two labels need not share
        // a parent.
        const QPoint end = line->mapToGlobal(QPoint(line->width() - 1, line->height() / 2));
        // The move is built by hand so that it carries the left button as held. It is sent to the
        // label that took the press, in that label's coordinates, because Qt keeps sending moves
        // there until the release, even from outside it.
        QMouseEvent move(QEvent::MouseMove, QPointF(first->mapFromGlobal(end)), QPointF(), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(first, &move);
        QTest::mouseRelease(first, Qt::LeftButton);
        const QString selected = area->selectedText();
        // VS-M0 lies between the two ends and was touched by neither, so finding it shows that the
        // texts in between are selected as well.
        QVERIFY2(selected.contains(QStringLiteral("buyer@cafenet.test")) && selected.contains(QStringLiteral("VS-M0")),
                 qPrintable(selected));
    }

    void showMoreHandsTheQueryToThePage()
    {
        publish(sampleTree(), numberedCatalog(7));
        RootController::instance().setSideBarEnum(SideBarEnum::products);
        AppSearchBarProductsDataWidget section(SideBarEnum::products);
        // "router" is in all seven descriptions, more than the five tiles shown, so the header
        // offers "show more".
        section.search(QStringLiteral("router"));
        AppController::instance().setSearchOpen(true);
        section.header()->pressShowMore();
        FiltersController &filters = FiltersController::instance("products");
        QCOMPARE(filters.searchText(), std::optional<QString>("router"));
        QCOMPARE(filters.categoryIndex(), 1); // the routers, second of the tree
        // The mark is checked before the event loop has run again, and the last line of the test
        // then waits for it to be taken away.
        QVERIFY(filters.fromGlobalSearch());
        QVERIFY(!AppController::instance().isSearchOpen());
        QTRY_VERIFY(!filters.fromGlobalSearch());
    }

    void pickOpensTheProductOnItsPage_data()
    {
        QTest::addColumn<bool>("current");
        QTest::newRow("page current: at once") << true;
        QTest::newRow("another page: after the wait") << false;
    }
    void pickOpensTheProductOnItsPage()
    {
        QFETCH(bool, current);
        signIn([](AppAccessLevelEntity &a) { a.productMatrixView = true; });
        PriceListPage page;
        page.show();
        // This decides the case: with the price list current the product opens without a change of
        // page, while from the dashboard the page has to change first.
        RootController::instance().setSideBarEnum(current ? SideBarEnum::priceList : SideBarEnum::dashboard);
        // The wait is longer in the second case so that it can be told from a direct opening by
        // the clock.
        GlobalSearchNavigation::waits().detail = std::chrono::milliseconds(current ? 180 : 400);
        AppSearchBarProductsDataWidget section(SideBarEnum::priceList);
        section.search(QStringLiteral("edge"));
        auto *tile = qobject_cast<GlobalSearchHitTile *>(section.tiles().value(0));
        QVERIFY(tile);
        // Started before the press, so that the time measured covers the whole wait.
        QElapsedTimer clock;
        clock.start();
        tile->press();
        const QString highlight = QString::fromLatin1(PriceListPage::highlightRoute);
        QTRY_VERIFY(page.navigator()->routeNames().contains(highlight));
        if (!current)
            QVERIFY(clock.elapsed() >= 400);
        // The hit is VR-E1, whose category, the routers, is second in the tree and so has index 1.
        QCOMPARE(FiltersController::instance("priceList").categoryIndex(), 1);
        // The waits are shared settings that init() does not touch, so the value is put back for
        // the tests that follow.
        GlobalSearchNavigation::waits().detail = std::chrono::milliseconds(180);
    }

    void eachOpeningStartsWithoutCachedDetails()
    {
        GlobalSearchDetailCaches &caches = GlobalSearchDetailCaches::instance();
        // The entry's content does not matter, only that the key is there, so a ready result
        // without a quote is enough.
        caches.quotesMap.insert(QStringLiteral("Q-1"), SharedResult<QuoteMatrixQuoteRef>::ready(nullptr));
        {
            // The inner block gives the search a short life: creating it must empty the entry left
            // from before, and leaving the block must empty the one added meanwhile.
            AppGlobalSearchBarWidget search;
            QVERIFY(caches.quotesMap.isEmpty());
            caches.quotesMap.insert(QStringLiteral("Q-2"), SharedResult<QuoteMatrixQuoteRef>::ready(nullptr));
        }
        // Closing empties them as well.
        QVERIFY(caches.quotesMap.isEmpty());
    }

    void catalogPickOpensTheSeriesThenTheProduct()
    {
        // The products page is current: its series page at once, the product page above it.
        RootController::instance().setSideBarEnum(SideBarEnum::products);
        // The tile is given no navigator. Its routes must arrive in this one, which is made with
        // the products routes' own holder and route factory.
        VDNavigator navigator(&ProductsRoutes::productsNavigator(), QStringLiteral("/"),
                              &ProductsRoutes::onGenerateRouteForProducts);
        navigator.resize(900, 700);
        navigator.show();
        AppSearchBarProductsDataWidget section(SideBarEnum::products);
        section.search(QStringLiteral("16-port"));
        auto *tile = qobject_cast<GlobalSearchHitTile *>(section.tiles().value(0));
        QVERIFY(tile);
        tile->press();
        QTRY_VERIFY(navigator.routeNames().contains(QStringLiteral("/product-series-screen-sb")));
        QTRY_COMPARE(navigator.routeNames().last(), QStringLiteral("/product-highlight-screen"));
        // Comparing the whole list shows that the series page lies under the product's page and
        // that neither was opened twice.
        QCOMPARE(navigator.routeNames(), (QStringList{"/", "/product-series-screen-sb", "/product-highlight-screen"}));
        QCOMPARE(FiltersController::instance("products").categoryIndex(), 0);
        // The value joins the category and the group of VS-P16 with three underscores.
        QCOMPARE(ProductsController::instance().selectedSideBarValue(), std::optional<QString>("switches___poe"));
    }

    void documentButtonOpensTheGuideWithoutLeaving()
    {
        // The quote tool is not the page of any area here, so a jump to the documents would change
        // this value and be noticed.
        RootController::instance().setSideBarEnum(SideBarEnum::quoteTool);
        AppController::instance().setSearchOpen(true);
        AppSearchBarProductsDataWidget section(SideBarEnum::documents);
        section.search(QStringLiteral("vs-m24"));
        QWidget *tile = section.tiles().value(0);
        QVERIFY(tile);
        auto buttons = tile->findChildren<VDTertiaryTextButton *>(QStringLiteral("searchDocumentButton"));
        QCOMPARE(buttons.size(), 3);
        // The second button is the CLI guide, in the order that documentButtonsInOrder holds.
        buttons.at(1)->click();
        QVERIFY(!AppController::instance().isSearchOpen());
        QCOMPARE(RootController::instance().sideBarEnum(), SideBarEnum::quoteTool);
        QCOMPARE(FiltersController::instance("documents").categoryIndex(), 0);
    }

    void dialogOpensThroughTheShellAndCloses()
    {
        // The registrations are shared, so they are emptied before the section adds its own and
        // again at the end, leaving nothing for other tests.
        ShellEntries::resetRegistrations();
        GlobalSearchSection::registerSection();
        // The shell hands out a plain pointer without a parent, so the test takes ownership of the
        // page.
        std::unique_ptr<QWidget> page(ShellEntries::makeSearchPage());
        auto *search = qobject_cast<AppGlobalSearchBarWidget *>(page.get());
        QVERIFY(search);
        // The three results fit half the window's width held between 700 and 1000: 500 is raised
        // to 700, 800 stays, and 1200 is cut to 1000.
        QCOMPARE(AppGlobalSearchBarWidget::dialogWidthFor(1000), 700.0);
        QCOMPARE(AppGlobalSearchBarWidget::dialogWidthFor(1600), 800.0);
        QCOMPARE(AppGlobalSearchBarWidget::dialogWidthFor(2400), 1000.0);
        // The panel shows only while an area has hits.
        page->resize(900, 800);
        page->show();
        QWidget *panel = search->results()->parentWidget();
        // Asked relative to the page, so the answer is about the panel's own state and not about
        // whether the window is on the screen.
        QVERIFY(!panel->isVisibleTo(page.get()));
        QSignalSpy searched(search->results(), &AppSearchedDataWidget::searched);
        search->searchController()->setText(QStringLiteral("vs"));
        QTRY_COMPARE_WITH_TIMEOUT(searched.count(), 1, 3000);
        QVERIFY(panel->isVisibleTo(page.get()));
        // No product matches this text, so all the areas are hidden and the panel must go too. The
        // same spy is used on, so the second search brings its count to 2.
        search->searchController()->setText(QStringLiteral("zzz"));
        QTRY_COMPARE_WITH_TIMEOUT(searched.count(), 2, 3000);
        QVERIFY(!panel->isVisibleTo(page.get()));
        // The open state is set by hand, because the page was made directly here, and the close
        // button must then take it back.
        AppController::instance().setSearchOpen(true);
        page->findChild<QToolButton *>(QStringLiteral("searchClose"))->click();
        QVERIFY(!AppController::instance().isSearchOpen());
        ShellEntries::resetRegistrations();
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestGlobalSearch)
#include "test_global_search.moc"
