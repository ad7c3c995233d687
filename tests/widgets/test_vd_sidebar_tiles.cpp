/*
 * Checks three kinds of sidebar row: an icon button, a tile with an optional icon, and a compact
 * tile that carries a value. Most tests put a row into a state such as selected or hovered and
 * read its computed look, while others measure geometry or search a grabbed image for the painted
 * title. Expected colours come from the same styles() object as the program's, so a theme change
 * alone does not break them. One test switches the direction of the whole application and sets it
 * back to left to right at its end.
 */
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/tiles/vd_sidebar_tile.h"
#include "widgets/custom/sidebar_icon_button.h"
#include "widgets/custom/sidebar_tile.h"

#include "test_vd_ink.h"

#include <QEnterEvent>
#include <QLabel>
#include <QtTest>

using namespace VDKitPalette;

class TestVDSidebarTiles final : public QObject {
    Q_OBJECT
private slots:
    void iconButtonLooks_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("tint");
        // An invalid QColor stands for no tint. Selection changes the fill and the text colour,
        // whereas hovering adds only a tint.
        QTest::newRow("selected") << true << false << styles().colors().accentColor << styles().colors().lightTextColor
                                  << QColor();
        QTest::newRow("resting") << false << false << QColor(Qt::transparent) << styles().colors().mutedTextColor
                                 << QColor();
        QTest::newRow("hovered") << false << true << QColor(Qt::transparent) << styles().colors().mutedTextColor
                                 << AppColors::withOpacity(styles().colors().accentColor, 0.2);
    }
    void iconButtonLooks()
    {
        QFETCH(bool, selected);
        QFETCH(bool, hovered);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        QFETCH(QColor, tint);
        SideBarIconButton button(
            styles().icons().home.glyph(), QStringLiteral("Dashboard"), [] {}, selected);
        if (hovered) {
            // Sent by hand, so the hovered state does not depend on where the real pointer is.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(&button, &enter);
        }
        const VDButtonLook l = button.currentLook();
        QCOMPARE(l.background, background);
        QCOMPARE(l.foreground, foreground);
        QCOMPARE(l.tint, tint);
        // The preferred width is fixed and must be the same in every state.
        QCOMPARE(button.sizeHint().width(), 90);
    }

    void withoutOnTapTheRowsAreDisabled()
    {
        // The empty braces make an empty callback, and a row with nothing to call disables itself.
        // The tile below gets the same result by leaving the argument out.
        SideBarIconButton icon(styles().icons().home.glyph(), QStringLiteral("Home"), {});
        QVERIFY(!icon.isEnabled());
        SideBarTile tile(QStringLiteral("General"), false);
        QVERIFY(!tile.isEnabled());
        // Shows the other side: with a callback the tile is enabled, and one click calls it once.
        int taps = 0;
        SideBarTile live(QStringLiteral("General"), false, [&taps] { ++taps; });
        live.resize(live.sizeHint());
        live.show();
        QTest::mouseClick(&live, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void sideBarTileSelection()
    {
        SideBarTile plain(QStringLiteral("Languages"), false, [] {});
        QCOMPARE(plain.titleStart(), 16); // no icon: the title comes first
        QCOMPARE(plain.titleFont().weight(), QFont::Normal);
        QCOMPARE(plain.currentLook().foreground, styles().colors().textColor);
        SideBarTile selected(QStringLiteral("Languages"), true, [] {});
        QCOMPARE(selected.titleFont().weight(), QFont::Medium);
        QCOMPARE(selected.currentLook().foreground, styles().colors().accentColor);
        QCOMPARE(selected.currentLook().background, AppColors::withOpacity(styles().colors().accentColor, 0.2));
        auto *icon = new QLabel(QStringLiteral("*"));
        selected.setIcon(icon, 24);
        // The icon comes between the margin and the title: 16 of margin, 24 of icon and 10 of gap
        // put the title at 50.
        QCOMPARE(selected.titleStart(), 16 + 24 + 10);
        // The label was made without a colour, so the accent must have come from the selected
        // tile.
        QCOMPARE(icon->palette().color(QPalette::WindowText), styles().colors().accentColor);
    }

    void compactTileKeepsItsTextOnHover()
    {
        // Filled by the callback; declared before the tile so that it outlives it.
        QVariant tapped;
        VDSidebarTile tile(
            QStringLiteral("Hot leads"), 7, [&tapped](const QVariant &v) { tapped = v; }, false);
        tile.resize(tile.sizeHint());
        tile.show();
        const QColor resting = tile.currentLook().foreground;
        // Resting text is the normal text colour at 75 percent opacity.
        QCOMPARE(resting, AppColors::withOpacity(styles().colors().textColor, 0.75));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&tile, &enter);
        QVERIFY(tile.isHovered());
        // Hovering may only add the tint; the text colour has to stay as it was at rest.
        QCOMPARE(tile.currentLook().foreground, resting);
        QCOMPARE(tile.currentLook().tint, AppColors::withOpacity(styles().colors().textColor, 0.1));
        QTest::mouseClick(&tile, Qt::LeftButton);
        // The tile hands back the value it was built with, so one callback could serve several
        // tiles.
        QCOMPARE(tapped.toInt(), 7);
        tile.setSelected(true);
        // A selected compact tile is filled at 0.15 opacity, lighter than the 0.2 of SideBarTile.
        QCOMPARE(tile.currentLook().background, AppColors::withOpacity(styles().colors().accentColor, 0.15));
    }

    void tilesMirrorRightToLeft()
    {
        auto *trailing = new QLabel(QStringLiteral("12"));
        VDSidebarTile tile(QStringLiteral("Hot leads"), 1, [](const QVariant &) {}, false, {trailing});
        tile.setLayoutDirection(Qt::RightToLeft);
        // Wider than the tile needs, so that the two ends are far enough apart to tell which one
        // the count is at; 100 is the middle.
        tile.resize(200, tile.sizeHint().height());
        tile.show();
        QVERIFY(trailing->x() < 100); // the trailing count sits at the left end
        auto *icon = new QLabel(QStringLiteral("*"));
        SideBarTile side(QStringLiteral("General"), false, [] {});
        side.setIcon(icon, 20);
        side.setLayoutDirection(Qt::RightToLeft);
        side.resize(200, side.sizeHint().height());
        side.show();
        // Mirrored, the 16 margin is on the right, so the icon's right edge is at 184; with a
        // width of 20 it starts at 164.
        QCOMPARE(icon->x() + icon->width(), 200 - 16);
    }

    // Under Arabic the whole application runs right to left; the painted titles must then sit
    // at the start (right) of their rows, and a row kept left to right at its left.
    void titlesFollowTheRowDirectionUnderArabic_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("inkOnTheRight");
        QTest::newRow("row right to left") << int(Qt::RightToLeft) << true;
        QTest::newRow("row kept left to right") << int(Qt::LeftToRight) << false;
    }
    void titlesFollowTheRowDirectionUnderArabic()
    {
        QFETCH(int, direction);
        QFETCH(bool, inkOnTheRight);
        // Set before the rows are built and grabbed, so they are painted under a right-to-left
        // application even where the row itself runs left to right.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        SideBarTile side(QStringLiteral("General"), false, [] {});
        VDSidebarTile compact(
            QStringLiteral("Hot leads"), 1, [](const QVariant &) {}, false);
        // The cast gives both pointers one type, which the braced list needs.
        for (QWidget *row : {static_cast<QWidget *>(&side), static_cast<QWidget *>(&compact)}) {
            row->setLayoutDirection(Qt::LayoutDirection(direction));
            row->resize(300, row->sizeHint().height());
            const QImage image = row->grab().toImage();
            // The scan runs from the left, so a title at the right end leaves the left half
            // without ink and the first hit lies beyond the middle.
            const int firstInk = firstInkColumn(image, 160);
            // Must come before the comparison: with no ink the result is -1, which is not beyond
            // the middle and would pass as a title on the left.
            QVERIFY(firstInk >= 0);
            QCOMPARE(firstInk > image.width() / 2, inkOnTheRight);
        }
        // The direction belongs to the application and not to this test, so the tests that run
        // later would inherit it.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void rendersAtItsSize()
    {
        QWidget page;
        page.resize(300, 200);
        auto *icon = new SideBarIconButton(
            styles().icons().home.glyph(), QStringLiteral("Dashboard"), [] {}, true, QStringLiteral("Dashboard"),
            &page);
        icon->setGeometry(0, 0, icon->sizeHint().width(), 70);
        auto *tile = new SideBarTile(
            QStringLiteral("General"), true, [] {}, &page);
        // Starts at 100, clear of the 90 wide icon button, so neither covers the other in the
        // image.
        tile->setGeometry(100, 0, 200, tile->sizeHint().height());
        page.show();
        const QImage image = page.grab().toImage();
        QCOMPARE(image.size(), page.size() * image.devicePixelRatio());
        // With the button at the page's left edge and 90 wide, x 45 is its middle; y 4 is close to
        // its top edge.
        QCOMPARE(icon->width(), 90);
        // The selected icon button is filled with the accent colour.
        QCOMPARE(image.pixelColor(45, 4).rgb(), styles().colors().accentColor.rgb());
    }
};

QTEST_MAIN(TestVDSidebarTiles)
#include "test_vd_sidebar_tiles.moc"
