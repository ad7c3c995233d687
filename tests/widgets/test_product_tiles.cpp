/*
 * Puts real grid tiles and list rows into a window, sets their size and hover state, and reads
 * back which actions show, what the menu holds and how many taps arrive. The tiles take their
 * surroundings from shared controllers: the session, the current side-bar section and the list of
 * favourites. A test that depends on one of these sets it before it builds its tile, because the
 * values outlive the single test. A sample back-end process answers the sign-in, and temporary
 * directories hold the configuration and the data.
 */
#include "catalog_screen_fixture.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "data/store/app_database.h"
#include "notification_recorder.h"
#include "sample_backend_accounts.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/products/product_action_drop_down_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_grid_tile_widget.h"
#include "widgets/products/product_list_tile_widget.h"
#include "widgets/shared/pop_up_tile.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace CatalogScreenFixture;

namespace {
// The favourites hold this product under its part code in lower case, so the tests look for
// "vs-m24" and not "VS-M24".
ProductLocalModelV2 sample()
{
    return product(QStringLiteral("VS-M24"), QStringLiteral("switches"), QStringLiteral("managed"),
                   QStringLiteral("1.1.1"), QStringLiteral("24-port managed switch"));
}
} // namespace

// The grid tiles and list rows: which actions show in the line, which move into the menu, and
// what the menu does. Signed in with the quote-tool right (the sample back-end's administrator).
class TestProductTiles final : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the back-end object goes before the two
    // directories are removed.
    QTemporaryDir m_home;
    QTemporaryDir m_data;
    SampleBackendProcess m_backend;

    // Brings the session to the wanted state: true means the administrator, false means nobody. It
    // does nothing when the state already fits, so tests can call it in any order. A failed
    // QVERIFY marks the test as failed but returns from this helper only.
    void signIn(bool admin)
    {
        AuthController &auth = AuthController::instance();
        if (auth.isLoggedIn() == admin)
            return;
        if (auth.isLoggedIn()) {
            // Waiting here means the caller builds its tile after the sign-out has finished, not
            // while it is still running.
            TestSupport::await(auth.signOut());
            return;
        }
        QVERIFY(
            SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
        // The rows that expect "Add to Quote" depend on this right, so a missing right shows up
        // here and not as a puzzling list of actions.
        QVERIFY(auth.accessLevel().quoteTool);
    }

private slots:
    void initTestCase()
    {
        // Moves XDG configuration lookups into the temporary directory. It has to come before
        // anything that reads the path.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        AppDatabase::load(m_data.path());
    }

    void cleanupTestCase()
    {
        // The sign-out still works through the auth controller, so it comes before the registry is
        // cleared.
        signIn(false);
        ControllerRegistry::clear();
    }

    // The width of the text column decides what fits; the products section needs 40 more.
    void gridTileActions_data()
    {
        QTest::addColumn<bool>("productsSection");
        // This is the width of the text column, not of the tile; the test works out the tile's
        // width from it.
        QTest::addColumn<int>("textWidth");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QStringList>("menu");
        const QStringList all{"Copy", "Like", "Add to Quote", "Share"};
        QTest::newRow("products 440: all in line") << true << 440 << true << all << QStringList{};
        // One pixel below the limit, Share gives up its place to the menu button. The favourites
        // rows repeat the pair at 400 and 399, which is the 40 less.
        QTest::newRow("products 439: share in menu")
            << true << 439 << true << QStringList{"Copy", "Like", "Add to Quote", "menu"} << QStringList{"Share"};
        QTest::newRow("products 360: copy and like")
            << true << 360 << true << QStringList{"Copy", "Like", "menu"} << QStringList{"Add to Quote", "Share"};
        // The same step as favourites at 279, since 319 - 40 = 279. The menu lists the actions in
        // the order they have in the line.
        QTest::newRow("products 319: only the menu")
            << true << 319 << true << QStringList{"menu"} << QStringList{"Copy", "Like", "Add to Quote", "Share"};
        QTest::newRow("favourites 400: all in line") << false << 400 << true << all << QStringList{};
        QTest::newRow("favourites 399: share in menu")
            << false << 399 << true << QStringList{"Copy", "Like", "Add to Quote", "menu"} << QStringList{"Share"};
        QTest::newRow("favourites 279: only the menu")
            << false << 279 << true << QStringList{"menu"} << QStringList{"Copy", "Like", "Add to Quote", "Share"};
        // Without a session the action is missing from the menu too, not just moved there.
        QTest::newRow("signed out 279: never Add to Quote")
            << false << 279 << false << QStringList{"menu"} << QStringList{"Copy", "Like", "Share"};
        // Three actions fit at this width and nothing is left over, so no menu button appears.
        QTest::newRow("signed out 440: never Add to Quote")
            << true << 440 << false << QStringList{"Copy", "Like", "Share"} << QStringList{};
    }
    void gridTileActions()
    {
        QFETCH(bool, productsSection);
        QFETCH(int, textWidth);
        QFETCH(bool, signedIn);
        QFETCH(QStringList, line);
        QFETCH(QStringList, menu);
        signIn(signedIn);
        RootController::instance().updateSideBarEnum(productsSection ? SideBarEnum::products : SideBarEnum::favorites);
        QWidget window;
        window.resize(1400, 800);
        auto *tile = new ProductGridTileWidget(sample(), {}, 560, &window);
        // Adds back the part of the tile that is not text column. If a 560 tile had a 400 text
        // column, the remainder would be 160 and the row with 440 would give a 600 wide tile.
        tile->resize(textWidth + (560 - ProductGridTileWidget::textColumnWidth(560)), 180);
        window.show();
        QVERIFY(tile->visibleActions().isEmpty()); // a resting tile that is no favourite
        tile->setHovered(true);
        QCOMPARE(tile->visibleActions(), line);
        // With everything in the line there is no menu to test, so these rows end here.
        if (menu.isEmpty())
            return;
        tile->openMenu();
        QVERIFY(tile->menu());
        QCOMPARE(tile->menu()->captions(), menu);
        // Leaving the tile keeps the menu button while the menu is open; Escape closes it.
        tile->setHovered(false);
        QVERIFY(tile->visibleActions().contains(QStringLiteral("menu")));
        QTest::keyClick(tile->menu(), Qt::Key_Escape);
        QVERIFY(!tile->isMenuOpen());
    }

    // Liking from the menu adds the favourite at once, tells so, and the next menu offers
    // Unlike; a favourite keeps its filled heart on a resting tile.
    void menuLikeAndRestingHeart()
    {
        signIn(false);
        RootController::instance().updateSideBarEnum(SideBarEnum::products);
        NotificationRecorder notices;
        QWidget window;
        window.resize(1400, 800);
        auto *tile = new ProductGridTileWidget(sample(), {}, 560, &window);
        // The text column cannot be wider than the tile, so it stays below 319 and Like is found
        // in the menu.
        tile->resize(300, 180);
        window.show();
        tile->setHovered(true);
        tile->openMenu();
        PopUpTile *like = tile->menu()->entry(QStringLiteral("Like"));
        QVERIFY(like);
        // Hovered: the caption stays readable in the text colour, on the accent tint.
        QCOMPARE(like->captionColor(true), styles().colors().textColor);
        QCOMPARE(like->washColor(false, true), styles().colors().accentTintColor);
        like->click();
        QVERIFY(!tile->isMenuOpen());
        QTRY_VERIFY(ProductsController::instance().favorites().contains(QStringLiteral("vs-m24")));
        QTRY_COMPARE(notices.lastBody(NotificationType::success), QStringLiteral("\"VS-M24\" Added to Favorites"));
        // The entry is looked up again in the newly opened menu; the earlier pointer belongs to
        // the menu that has closed.
        tile->openMenu();
        QVERIFY(tile->menu()->entry(QStringLiteral("Unlike")));
        QTest::keyClick(tile->menu(), Qt::Key_Escape);

        // Wide enough for the heart to stand in the line again; without the hover, it is the one
        // action left.
        tile->resize(560, 180);
        tile->setHovered(false);
        QCOMPARE(tile->visibleActions(), QStringList{"Unlike"});
        // Removing the favourite through the controller shows that the tile follows changes made
        // elsewhere. It also leaves the product unliked for the tests that expect an empty resting
        // tile.
        TestSupport::await(ProductsController::instance().unFavoriteProduct(QStringLiteral("vs-m24")));
        QVERIFY(tile->visibleActions().isEmpty());
    }

    // A menu whose tile goes away closes itself.
    void menuClosesWithItsTile()
    {
        QWidget window;
        window.resize(1400, 800);
        auto *tile = new ProductGridTileWidget(sample(), {}, 560, &window);
        tile->resize(300, 180);
        window.show();
        tile->setHovered(true);
        tile->openMenu();
        // A QPointer turns null when its object is destroyed, so it can be checked after the tile
        // is gone.
        QPointer<ProductActionDropDownWidget> menu = tile->menu();
        QVERIFY(menu);
        delete tile;
        QTRY_VERIFY(!menu);
    }

    // A press anywhere on a tile but its icons opens the product, its texts included.
    void pressOnTheTextsOpens_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("list row") << false;
        QTest::newRow("grid tile") << true;
    }

    void pressOnTheTextsOpens()
    {
        QFETCH(bool, grid);
        QWidget window;
        window.resize(1400, 800);
        int taps = 0;
        // Counts the openings, so a press that arrives twice is noticed as well as one that is
        // lost.
        const auto onTap = [&taps] { ++taps; };
        QWidget *tile = grid ? static_cast<QWidget *>(new ProductGridTileWidget(sample(), onTap, 560, &window))
                             : static_cast<QWidget *>(new ProductListTileWidget(sample(), onTap, &window));
        tile->resize(grid ? 560 : 900, grid ? 420 : 150);
        window.show();
        // The labels need to be laid out and on screen before their centres are worth clicking.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<QLabel *> texts = tile->findChildren<QLabel *>();
        QVERIFY(texts.size() >= 2); // the part code and the description
        int expected = 0;
        for (QLabel *text : texts) {
            if (!text->isVisible() || text->text().isEmpty())
                continue;
            QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
            // Each click must raise the count by exactly one: after the second label, taps has to
            // be 2.
            QCOMPARE(taps, ++expected);
        }
        // Guards against a loop that skipped its labels and so checked nothing.
        QVERIFY(expected >= 2);
    }

    void listRowShowsActionsWhileHovered()
    {
        // The session decides whether "Add to Quote" is among the row's actions, so it is set
        // before the row is made.
        signIn(true);
        QWidget window;
        auto *row = new ProductListTileWidget(sample(), {}, &window);
        row->resize(900, 150);
        window.show();
        QVERIFY(row->visibleActions().isEmpty());
        row->setHovered(true);
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(row->visibleActions(), (QStringList{"Copy", "Like", "Add to Quote", "Share"}));
        row->setHovered(false);
        QVERIFY(row->visibleActions().isEmpty());
        // A stored "null" description is none: a single-line row.
        QVERIFY(row->showsDescription());
        ProductLocalModelV2 stored = sample();
        // This is the four-letter text, not a missing value, so a check for an empty string would
        // let it through.
        stored.onelineDescription = QStringLiteral("null");
        ProductListTileWidget nullRow(stored, {});
        QVERIFY(!nullRow.showsDescription());
    }
};

// Supplies main() with a QApplication. The moc include below is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestProductTiles)
#include "test_product_tiles.moc"
