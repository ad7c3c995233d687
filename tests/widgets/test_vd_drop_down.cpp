/*
 * Covers the drop-down menu from its pure placement arithmetic up to a drawn window. Placement is
 * checked from tables of rectangles; behaviour is checked on a menu wrapped around a button,
 * opened by a controller or by a click, then driven with keys, hovering and clicks. Tapped rows
 * write their title into a shared log, which shows what ran and in which order. The remaining
 * tests measure single rows, where a cached or estimated width must agree with the width a fresh
 * layout gives.
 */
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_drop_down_placement.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

#include "widgets/base/shared/vd_kit_palette.h"
#include "constants/app_styles.h"

// Both types are used as table columns, which store their values as meta types.
Q_DECLARE_METATYPE(std::optional<QPoint>)
Q_DECLARE_METATYPE(VDMenuPlacement)

namespace {

// The value equals the title, so the log lists the titles of tapped rows. Without a log the row
// gets no tap handler and, unless it has items, counts as disabled: it cannot take focus. The log
// is held by pointer and must outlive the menu.
VDDropDownTileDataEntity row(const QString &title, QStringList *log = nullptr,
                             std::optional<QKeyCombination> shortcut = std::nullopt)
{
    VDDropDownTileDataEntity e;
    e.title = title;
    e.value = title;
    e.shortcut = shortcut;
    if (log)
        e.onTap = [log](const QVariant &v) { log->append(v.toString()); };
    return e;
}

// A window with an anchor button wrapped in a menu.
struct MenuWindow {
    QWidget window;
    QPushButton *anchor = nullptr;
    VDDropdownWidget *menu = nullptr;
    VDDropDownController controller;
    // Without a controller the menu opens on a primary click by itself; with one, the tests open
    // it through show or with a right click.
    explicit MenuWindow(const VDDropDownEntries &entries, QPoint anchorAt = {20, 20}, bool withController = true)
    {
        window.resize(600, 400);
        anchor = new QPushButton(QStringLiteral("Actions"));
        menu = new VDDropdownWidget(anchor, &window);
        menu->move(anchorAt);
        menu->resize(100, 30);
        menu->setEntries(entries);
        if (withController)
            menu->setController(&controller);
        window.show();
        // The keyboard tests need the window active, since focus is given only inside the active
        // window.
        QApplication::setActiveWindow(&window);
    }
    // Null while the menu is closed, because the layer holding the box is then missing.
    [[nodiscard]] VDDropDownMenuBox *box() const { return menu->menuLayer() ? menu->menuLayer()->box() : nullptr; }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) const
    {
        // Keys go to whatever has focus, as they would for a user, so the menu's own focus
        // handling is tested too. A failed check returns from this helper only, and the calling
        // test carries on.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(k), m);
    }
};

} // namespace

class TestVDDropDown final : public QObject {
    Q_OBJECT
private slots:
    void menuPlacement_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<std::optional<QPoint>>("click");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<bool>("endAligned"); // lined up with the anchor's end edge, 8 below it
        QTest::addColumn<VDMenuPlacement>("expected");
        // The expected values are left, top, whether the menu opens towards the left, and height.
        // All cases use a window of 1000 × 600.
        const QRect anchor(100, 100, 80, 30);
        // The top is the anchor's bottom plus a gap of 4: 100 + 30 + 4 = 134.
        QTest::newRow("under the anchor") << QSize(200, 100) << std::optional<QPoint>() << anchor << false << false
                                          << VDMenuPlacement{100, 134, false, 100};
        // Below, the box would end at 514 + 100 = 614 of 600, so it moves above the anchor with
        // the same gap.
        QTest::newRow("above when no room below")
            << QSize(200, 100) << std::optional<QPoint>() << QRect(100, 480, 80, 30) << false << false
            << VDMenuPlacement{100, 480 - 100 - 4, false, 100};
        // From 900 the box would reach 1100 of 1000. Its right edge is set on the anchor's right
        // edge, 980, and the menu counts as opening left.
        QTest::newRow("end-aligned at the right edge")
            << QSize(200, 100) << std::optional<QPoint>() << QRect(900, 100, 80, 30) << false << false
            << VDMenuPlacement{980 - 200, 134, true, 100};
        // In right-to-left layout the start edge is the right one: 380 − 200 = 180.
        QTest::newRow("rtl end-aligned") << QSize(200, 100) << std::optional<QPoint>() << QRect(300, 100, 80, 30)
                                         << true << false << VDMenuPlacement{180, 134, true, 100};
        // Hanging from the right edge, the box would start at 80 − 200 = −120, so it falls back to
        // the anchor's left edge and opens right.
        QTest::newRow("rtl at the left edge") << QSize(200, 100) << std::optional<QPoint>() << QRect(0, 100, 80, 30)
                                              << true << false << VDMenuPlacement{0, 134, false, 100};
        const QRect wide(300, 100, 80, 30);
        // The gap is now the 8 given by the anchoring, hence 130 + 8 = 138.
        QTest::newRow("lined up with the end edge") << QSize(200, 100) << std::optional<QPoint>() << wide << false
                                                    << true << VDMenuPlacement{380 - 200, 138, true, 100};
        // The end edge is the left one here, so the box starts at 300 and opens right.
        QTest::newRow("rtl lined up with the end edge") << QSize(200, 100) << std::optional<QPoint>() << wide << true
                                                        << true << VDMenuPlacement{300, 138, false, 100};
        // Neither direction has room from the click, so the click becomes the box's bottom right
        // corner: 990 − 200 = 790 and 590 − 300 = 290.
        QTest::newRow("click near the bottom-right corner")
            << QSize(200, 300) << std::optional<QPoint>(QPoint(990, 590)) << QRect() << false << false
            << VDMenuPlacement{790, 290, true, 300};
        QTest::newRow("click with room") << QSize(200, 300) << std::optional<QPoint>(QPoint(50, 60)) << QRect() << true
                                         << false << VDMenuPlacement{50, 60, false, 300};
        // A height of 900 is cut to the window's 600, and the top moves to 0 because no lower
        // position can hold that height.
        QTest::newRow("taller than the window is clamped")
            << QSize(200, 900) << std::optional<QPoint>(QPoint(50, 60)) << QRect() << false << false
            << VDMenuPlacement{50, 0, false, 600};
    }
    void menuPlacement()
    {
        QFETCH(QSize, box);
        QFETCH(std::optional<QPoint>, click);
        QFETCH(QRect, anchor);
        QFETCH(bool, rtl);
        QFETCH(bool, endAligned);
        QFETCH(VDMenuPlacement, expected);
        // The default anchoring lines up with the start edge and uses the gap of 4 seen in the
        // table.
        const VDMenuAnchoring anchoring = endAligned ? VDMenuAnchoring{true, 8} : VDMenuAnchoring{};
        QCOMPARE(VDDropDownPlacement::menu(QSize(1000, 600), box, click, anchor, rtl, anchoring), expected);
    }

    void subMenuPlacement_data()
    {
        QTest::addColumn<QRect>("row");
        QTest::addColumn<bool>("opensLeft");
        QTest::addColumn<VDMenuPlacement>("expected");
        // The sub-menu is 100 × 200 and touches its row: 100 + 150 = 250, with the tops level.
        QTest::newRow("right of the row") << QRect(100, 100, 150, 30) << false << VDMenuPlacement{250, 100, false, 200};
        // The right side would need 950 + 100 = 1050 of 1000, so it flips to 800 − 100 = 700. The
        // direction flag keeps the requested value and does not record the flip.
        QTest::newRow("no room on the right")
            << QRect(800, 100, 150, 30) << false << VDMenuPlacement{700, 100, false, 200};
        QTest::newRow("opens left") << QRect(300, 100, 150, 30) << true << VDMenuPlacement{200, 100, true, 200};
        // The left side would start at 50 − 100 = −50, so it flips to the row's right edge at 200,
        // again with the flag unchanged.
        QTest::newRow("opens left without room")
            << QRect(50, 100, 150, 30) << true << VDMenuPlacement{200, 100, true, 200};
        // From 500 the sub-menu would end at 700 of 600. Its bottom is set on the row's bottom
        // instead: 530 − 200 = 330.
        QTest::newRow("raised to the row's bottom")
            << QRect(100, 500, 150, 30) << false << VDMenuPlacement{250, 330, false, 200};
    }
    void subMenuPlacement()
    {
        QFETCH(QRect, row);
        QFETCH(bool, opensLeft);
        QFETCH(VDMenuPlacement, expected);
        QCOMPARE(VDDropDownPlacement::subMenu(QSize(1000, 600), QSize(100, 200), row, opensLeft), expected);
    }

    void controllerOpensOnceAndReportsHowItOpened()
    {
        QStringList log;
        MenuWindow w({row(QStringLiteral("Copy"), &log)});
        QSignalSpy visibility(w.menu, &VDDropdownWidget::visibilityChanged);

        w.controller.show(w.anchor);
        QVERIFY(w.menu->isOpen());
        const QRect first = w.box()->geometry();
        w.controller.show(w.anchor, QPoint(300, 300)); // already open: nothing happens
        QCOMPARE(w.box()->geometry(), first);
        QCOMPARE(visibility.size(), 1);
        w.controller.hide();
        QVERIFY(!w.menu->isOpen());
        // Closing also clears the context that show had stored.
        QCOMPARE(w.controller.context(), nullptr);

        // A click replaces the anchor: the menu opens at the click.
        const QPoint click = w.window.mapToGlobal(QPoint(400, 50));
        w.controller.show(nullptr, click);
        QCOMPARE(w.box()->pos(), QPoint(400, 50));
        w.controller.hide();
        w.controller.hide(); // closed: nothing happens
        // Two openings and two closings. The repeated show and the repeated hide added nothing.
        QCOMPARE(visibility.size(), 4);
        // The first argument tells whether the menu is open, the second whether a right click
        // opened it.
        QCOMPARE(visibility.at(0), (QVariantList{true, false}));
        QCOMPARE(visibility.at(1), (QVariantList{false, false}));

        // A right-click on the anchor reports itself until the menu closes.
        QTest::mouseClick(w.anchor, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(w.menu->isOpen());
        QCOMPARE(w.box()->pos(), w.anchor->mapTo(&w.window, QPoint(5, 5)));
        QTest::mouseClick(w.menu->menuLayer(), Qt::LeftButton, {}, QPoint(590, 390)); // tap outside
        QVERIFY(!w.menu->isOpen());
        QCOMPARE(visibility.at(4), (QVariantList{true, true}));
        // The closing signal still carries the right-click mark. The next opening through the
        // controller must start without it.
        QCOMPARE(visibility.at(5), (QVariantList{false, true}));
        w.controller.show(w.anchor);
        QCOMPARE(visibility.at(6), (QVariantList{true, false}));
    }

    void disabledOrEmptyMenus()
    {
        MenuWindow w({}, {20, 20}, false);
        QSignalSpy visibility(w.menu, &VDDropdownWidget::visibilityChanged);
        // A click on a disabled menu must not even send a signal, which the total of two at the
        // end confirms.
        w.menu->setMenuEnabled(false);
        QTest::mouseClick(w.anchor, Qt::LeftButton);
        QVERIFY(!w.menu->isOpen());
        w.menu->setMenuEnabled(true);
        QTest::mouseClick(w.anchor, Qt::LeftButton); // no controller: a primary click opens
        // An empty menu still counts as open and still needs a click to close it, although its box
        // is hidden.
        QVERIFY(w.menu->isOpen());
        QVERIFY(!w.box()->isVisible()); // no entries: nothing drawn
        QTest::mouseClick(w.menu->menuLayer(), Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(!w.menu->isOpen());
        QCOMPARE(visibility.size(), 2);
    }

    void arrowKeysMoveOverTappableRowsAndEnterChooses()
    {
        QStringList log;
        VDDropDownTileDataEntity disabled = row(QStringLiteral("Disabled"));
        MenuWindow w({row(QStringLiteral("Copy"), &log), VDDropDownSeparatorEntity(), disabled,
                      VDDropDownCustomWidgetEntity([](QWidget *p) { return new QPushButton(QStringLiteral("x"), p); }),
                      row(QStringLiteral("Edit"), &log)});
        w.controller.show(w.anchor);
        // Focus may arrive only after the event loop has run, so this waits for it before sending
        // keys.
        QTRY_VERIFY(w.box()->hasFocus());
        w.key(Qt::Key_Down);
        QVERIFY(w.box()->tile(0)->hasFocus());
        w.key(Qt::Key_Down); // skips the separator, the disabled row and the custom row
        // Tiles are looked up by position in the entry list, separators and custom widgets
        // included, so Edit is 4 and not 1.
        QVERIFY(w.box()->tile(4)->hasFocus());
        w.key(Qt::Key_Return);
        QCOMPARE(log, QStringList{QStringLiteral("Edit")});
        QVERIFY(!w.menu->isOpen());
    }

    void shortcutsRunWhileOpenArrowsComeFirst()
    {
        QStringList log;
        VDDropDownTileDataEntity more = row(QStringLiteral("More"));
        // Early and Late share Ctrl+D and sit in different sub-menus, which makes the choice
        // between them visible in the log.
        more.items = {row(QStringLiteral("Early"), &log, QKeyCombination(Qt::CTRL, Qt::Key_D))};
        VDDropDownTileDataEntity other = row(QStringLiteral("Other"));
        other.items = {row(QStringLiteral("Late"), &log, QKeyCombination(Qt::CTRL, Qt::Key_D))};
        MenuWindow w({row(QStringLiteral("Down"), &log, QKeyCombination(Qt::NoModifier, Qt::Key_Down)),
                      row(QStringLiteral("CtrlDown"), &log, QKeyCombination(Qt::CTRL, Qt::Key_Down)), more, other});
        w.controller.show(w.anchor);
        QTRY_VERIFY(w.box()->hasFocus());
        // The first entry claims plain Down as its shortcut, but the menu uses that key for moving
        // focus. With Ctrl held it is no longer a navigation key, and the second entry runs.
        w.key(Qt::Key_Down);
        QVERIFY(log.isEmpty()); // Down moves focus
        QVERIFY(w.box()->tile(0)->hasFocus());
        w.key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(log, QStringList{QStringLiteral("CtrlDown")});
        QVERIFY(!w.menu->isOpen());

        w.controller.show(w.anchor);
        QTRY_VERIFY(w.box()->hasFocus());
        // No sub-menu is open at this point: shortcuts of nested entries work from the top-level
        // box.
        w.key(Qt::Key_D, Qt::ControlModifier); // the later entry in depth-first order wins
        QCOMPARE(log.last(), QStringLiteral("Late"));
    }

    void subMenuKeys_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void subMenuKeys()
    {
        QFETCH(bool, rtl);
        QStringList log;
        VDDropDownTileDataEntity exportRow = row(QStringLiteral("Export"), &log);
        exportRow.items = {row(QStringLiteral("PDF"), &log, QKeyCombination(Qt::CTRL, Qt::Key_P)),
                           row(QStringLiteral("XLSX"), &log)};
        // An anchor at 250 in a window 600 wide leaves room on both sides, so the side the
        // sub-menu takes follows from the layout direction and not from a lack of space.
        MenuWindow w({row(QStringLiteral("Copy"), &log), exportRow}, {250, 20});
        w.window.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // The key that enters a sub-menu points to where it opens, so the two arrow keys swap
        // roles in right-to-left layout.
        const int enter = rtl ? Qt::Key_Left : Qt::Key_Right;
        const int back = rtl ? Qt::Key_Right : Qt::Key_Left;
        w.controller.show(w.anchor);
        QTRY_VERIFY(w.box()->hasFocus());

        // Hovering a row with items opens its sub-menu without moving focus.
        w.box()->setFocusedIndex(std::make_pair(true, 1));
        QVERIFY(w.box()->subMenu());
        QVERIFY(w.box()->hasFocus());
        const QRect rowRect(w.box()->tile(1)->mapTo(&w.window, QPoint()), w.box()->tile(1)->size());
        const QRect sub = w.box()->subMenu()->geometry();
        // QRect::right() is left + width − 1, hence the added 1 when comparing touching edges.
        QCOMPARE(rtl ? sub.right() + 1 : sub.left(), rtl ? rowRect.left() : rowRect.right() + 1);

        w.key(enter);
        QTRY_VERIFY(w.box()->subMenu()->tile(0)->hasFocus());
        w.key(Qt::Key_Down);
        QVERIFY(w.box()->subMenu()->tile(1)->hasFocus());
        // Ctrl+P belongs to the PDF row, which is right here in the open sub-menu, and it still
        // does nothing while focus is inside.
        w.key(Qt::Key_P, Qt::ControlModifier); // no entry shortcuts inside a sub-menu
        QVERIFY(log.isEmpty());
        // Going back closes the sub-menu and returns focus to the parent box, so the keys that
        // follow act on the menu again.
        w.key(back);
        QVERIFY(!w.box()->subMenu());
        QVERIFY(w.box()->hasFocus());

        // Hovering a plain row closes an open sub-menu.
        w.box()->setFocusedIndex(std::make_pair(true, 1));
        QVERIFY(w.box()->subMenu());
        w.box()->setFocusedIndex(std::make_pair(false, 0));
        QVERIFY(!w.box()->subMenu());
        w.key(Qt::Key_Escape);
        QVERIFY(!w.menu->isOpen());
    }

    void rightClickNearTheCornerOpensLeftAndSubMenusFollow()
    {
        VDDropDownTileDataEntity more = row(QStringLiteral("More"));
        more.items = {row(QStringLiteral("A"))};
        MenuWindow w({more, row(QStringLiteral("B"))});
        // The menu widget is stretched over the whole window, so the right click can land close to
        // the window's corner.
        w.menu->resize(600, 400);
        w.menu->move(0, 0);
        QTest::mouseClick(w.menu, Qt::RightButton, {}, QPoint(590, 390));
        QVERIFY(w.menu->menuLayer()->placement().opensLeft);
        const QRect box = w.box()->geometry();
        // The bottom right corner of the box lies on the click. QRect::bottomRight() is one pixel
        // short of the outer corner, which the added point makes up for.
        QCOMPARE(box.bottomRight() + QPoint(1, 1), QPoint(590, 390));
        w.box()->setFocusedIndex(std::make_pair(true, 0));
        // The sub-menu inherits the direction of its parent and opens on the left, with at most 6
        // pixels of overlap allowed.
        QVERIFY(w.box()->subMenu()->geometry().right() < box.left() + 6 + 1);
    }

    void tallMenuScrollsInsideTheWindow()
    {
        VDDropDownEntries many;
        for (int i = 0; i < 40; ++i)
            many << row(QStringLiteral("Row %1").arg(i));
        QStringList log;
        // The one row with a tap handler, so also the one row that keys can reach, at position 40.
        many << row(QStringLiteral("Last"), &log);
        MenuWindow w(many);
        w.controller.show(w.anchor);
        VDDropDownMenuBox *box = w.box();
        QVERIFY(box->geometry().top() >= 0);
        QVERIFY(box->geometry().bottom() < w.window.height());
        // The rows keep their width beside the scroll bar, and the last one is reachable.
        VDDropDownTile *last = box->tile(40);
        // The box must be wider than the row's own hint, or the scroll bar would take its space
        // from the label.
        QVERIFY(box->width() > last->sizeHint().width());
        QVERIFY(box->findChild<QScrollArea *>()->verticalScrollBar()->isVisibleTo(box));
        w.key(Qt::Key_Up); // from no focus, Up goes to the last row
        QVERIFY(last->hasFocus());
        // Focus alone is not enough: the row's rectangle, mapped into the box, must lie inside it,
        // which shows that the list scrolled along.
        const QRect shown(last->mapTo(box, QPoint(0, 0)), last->size());
        QVERIFY(box->rect().contains(shown));
        w.key(Qt::Key_Return);
        QCOMPARE(log, QStringList{QStringLiteral("Last")});
    }

    void windowResizeClosesTheMenu()
    {
        MenuWindow w({row(QStringLiteral("Copy"))});
        w.controller.show(w.anchor);
        w.window.resize(500, 300);
        // Waits, since the menu may close only after resize events have been handled.
        QTRY_VERIFY(!w.menu->isOpen());
    }

    void rendersAtItsSize()
    {
        VDDropDownTileDataEntity exportAs = row(QStringLiteral("Export"));
        exportAs.items = {row(QStringLiteral("PDF")), row(QStringLiteral("Spreadsheet"))};
        MenuWindow w({row(QStringLiteral("Copy"), nullptr, QKeyCombination(Qt::CTRL, Qt::Key_C)),
                      VDDropDownSeparatorEntity(), exportAs});
        // Set before the menu opens, so the box is laid out right to left from the start.
        w.window.setLayoutDirection(Qt::RightToLeft);
        w.menu->move(480, 20);
        w.controller.show(w.anchor);
        // Position 2 is Export, as the separator takes position 1.
        w.box()->setFocusedIndex(std::make_pair(true, 2));
        VDDropDownMenuBox *sub = w.box()->subMenu();
        QVERIFY(sub);
        // Right to left: the box hangs from the anchor's right edge and the sub-menu opens
        // towards the left, touching its row.
        QWidget *layer = w.menu->menuLayer();
        QCOMPARE(w.box()->geometry().right(),
                 QRect(w.anchor->mapTo(&w.window, QPoint(0, 0)), w.anchor->size()).right());
        QVERIFY(sub->opensLeft());
        QCOMPARE(sub->geometry().right() + 1, w.box()->tile(2)->mapTo(layer, QPoint(0, 0)).x());
        const QImage image = w.window.grab().toImage();
        // The grabbed image has physical pixels, so the window's size is scaled by the device
        // pixel ratio.
        QCOMPARE(image.size(), w.window.size() * image.devicePixelRatio());
        // The card is painted in the page background over the window.
        const QPoint inside = w.box()->geometry().center();
        // Three pixels below the top edge, at the middle of the box's width, the card's own
        // background should show.
        QCOMPARE(image.pixelColor(inside.x(), w.box()->geometry().top() + 3), styles().colors().backgroundColor);
        // A box that fits shows no scroll bar.
        QVERIFY(!w.box()->findChild<QScrollArea *>()->verticalScrollBar()->isVisibleTo(w.box()));
    }

    // A row given another entry measures as a row made for that entry: the same label, a longer
    // or shorter one, one as rich text, or the same text turned rich.
    void reusedRowMeasuresAsARowMadeForItsEntry_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("beforeRich");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("afterRich");
        QTest::newRow("same label") << "VS-1001" << false << "VS-1001" << false;
        QTest::newRow("longer label") << "VS-1" << false << "VS-1001 managed switch" << false;
        QTest::newRow("shorter label") << "VS-1001 managed switch" << false << "VS-1" << false;
        QTest::newRow("rich label") << "VS-1" << false << "<b>VS-1001</b> switch" << true;
        QTest::newRow("same text turned rich") << "VS-1001" << false << "<i>VS-1001</i>" << true;
        QTest::newRow("rich to plain") << "<b>VS-1001</b> switch" << true << "VS-1001 switch" << false;
    }
    void reusedRowMeasuresAsARowMadeForItsEntry()
    {
        QFETCH(QString, before);
        QFETCH(bool, beforeRich);
        QFETCH(QString, after);
        QFETCH(bool, afterRich);
        const auto entry = [](const QString &text, bool rich) {
            VDDropDownTileDataEntity e = row(rich ? QString() : text);
            // A rich entry carries its text in richTitle with the plain title unset, so the row
            // has just one source for its label.
            if (rich) {
                e.title.reset();
                e.richTitle = text;
            }
            return e;
        };
        VDDropDownTile reused(entry(before, beforeRich));
        (void)reused.sizeHint();
        reused.setEntity(entry(after, afterRich));
        VDDropDownTile made(entry(after, afterRich));
        QCOMPARE(reused.sizeHint(), made.sizeHint());
        QCOMPARE(reused.labelText(), made.labelText());
    }

    // A label's quick bound is never below its laid-out width: every pair of printable ASCII
    // characters (kerning), runs that fonts join or swap for other forms, and random labels; a
    // label with any other character has no bound.
    void labelBoundIsNeverBelowTheLaidOutLabel()
    {
        VDDropDownTile tile(row(QString()));
        // The width of a row with no label covers padding and other fixed parts. Subtracting it
        // from a row's hint leaves the laid-out width of the label alone.
        const int empty = tile.sizeHint().width();
        QString worst;
        int shortest = std::numeric_limits<int>::max();
        // Returns false when the label has no bound. Otherwise it records the smallest margin so
        // far: a bound of 50 for a label laid out at 47 gives 3, and a negative margin means the
        // bound was too small.
        const auto check = [&](const QString &label) {
            tile.setEntity(row(label));
            const std::optional<int> bound = VDDropDownTile::labelWidthBound(label);
            if (!bound)
                return false;
            const int margin = *bound - (tile.sizeHint().width() - empty);
            if (margin < shortest) {
                shortest = margin;
                worst = label;
            }
            return true;
        };
        // From space to tilde there are 95 characters, so this tries 95 × 95 = 9025 ordered pairs.
        // Order matters because kerning of "AV" and "VA" can differ.
        for (char16_t a = u' '; a <= u'~'; ++a)
            for (char16_t b = u' '; b <= u'~'; ++b)
                QVERIFY(check(QString(QChar(a)) + QChar(b)));
        for (const char *run : {"->",    "-->", "<-",  "<=>", "=>",  "1x2",     "10x20", "ffi", "ffl", "AVAVAVAV",
                                "To Ya", "...", ":::", "|||", "www", "VS-1234", "0/1",   "1/2", "!=",  "==="})
            QVERIFY(check(QString::fromLatin1(run)));
        // The fixed seed gives the same labels in each run, so a failure can be repeated.
        QRandomGenerator random(81);
        for (int i = 0; i < 2000; ++i) {
            QString label;
            // bounded(30) yields 0 to 29, so lengths run from 2 to 31.
            const int length = 2 + int(random.bounded(30));
            for (int c = 0; c < length; ++c)
                label += QChar(char16_t(u' ' + random.bounded(95)));
            QVERIFY(check(label));
        }
        // Judged once after all labels, so the message names the label with the worst margin and
        // not merely the first bad one.
        QVERIFY2(shortest >= 0, qPrintable(worst));
        // An accented letter, Arabic text, a tab and a non-breaking hyphen. The tab is ASCII but
        // not printable, so it is refused too.
        for (const QString &other : {QStringLiteral("Caf\u00e9"), QStringLiteral("\u0645\u0641\u062a\u0627\u062d"),
                                     QStringLiteral("a\tb"), QStringLiteral("VS\u20111")})
            QVERIFY(!VDDropDownTile::labelWidthBound(other));
    }

    // A row shown at a fixed width measures as the row did without one, brought up to that width:
    // only a label too long for it makes the row wider.
    void rowOfFixedWidthMeasuresAsBefore_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<int>("width");
        const QString longLabel = QStringLiteral("VS-1001 managed switch with forty-eight ports and four uplinks");
        QTest::newRow("short") << "VS-1001" << false << 240;
        QTest::newRow("too long") << longLabel << false << 240;
        QTest::newRow("empty") << QString() << false << 240;
        QTest::newRow("beyond ascii") << "Caf\u00e9 \u0645\u0641\u062a\u0627\u062d" << false << 240;
        QTest::newRow("beyond ascii, too long") << longLabel + QStringLiteral(" \u00e9") << false << 240;
        QTest::newRow("rich") << "<b>VS-1001</b> switch" << true << 240;
        // A shown width of 4 is less than the row needs even without its label, so the natural
        // width must win.
        QTest::newRow("narrower than its padding") << "VS-1" << false << 4;
    }
    void rowOfFixedWidthMeasuresAsBefore()
    {
        QFETCH(QString, label);
        QFETCH(bool, rich);
        QFETCH(int, width);
        VDDropDownTileDataEntity e = row(label);
        if (rich) {
            e.title.reset();
            e.richTitle = label;
        }
        VDDropDownTile plain(e);
        VDDropDownTile shown(e);
        shown.setShownWidth(width);
        const QSize before = plain.sizeHint();
        // The larger of the two widths counts: a row that needs 90 reports 240, one that needs 400
        // reports 400. The height must not change.
        QCOMPARE(shown.sizeHint(), QSize(std::max(width, before.width()), before.height()));
        QCOMPARE(shown.minimumSizeHint(), shown.sizeHint());
        // Zero takes the fixed width away, and the row must measure as it did at first.
        shown.setShownWidth(0);
        QCOMPARE(shown.sizeHint(), before);
    }

    // The icon and suffix components follow a change of direction, on the start and end edges.
    void componentsFollowTheLayoutDirection()
    {
        VDDropDownTileDataEntity entry = row(QStringLiteral("Pinned"));
        QWidget *icon = nullptr;
        QWidget *suffix = nullptr;
        // The builder stores the widget it makes in the local pointer, so the test can follow its
        // position afterwards. The tile passed as parent owns it.
        entry.iconWidget = [&icon](QWidget *parent) {
            icon = new QLabel(QStringLiteral("I"), parent);
            return icon;
        };
        entry.suffix = {[&suffix](QWidget *parent) {
            suffix = new QLabel(QStringLiteral("S"), parent);
            return suffix;
        }};
        VDDropDownTile tile(entry);
        // A width of 240 puts the middle at 120, which separates the start half from the end half.
        tile.resize(240, 40);
        tile.show();
        QVERIFY(icon && suffix);
        QVERIFY(icon->geometry().center().x() < 120);
        QVERIFY(suffix->geometry().center().x() > 120);
        // Changed after the tile is shown, so the components have to be moved and not just placed
        // correctly at first.
        tile.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(icon->geometry().center().x() > 120);
        QVERIFY(suffix->geometry().center().x() < 120);
    }

    void rowsShowShortcutOrArrowAndMarkTheQuery()
    {
        VDDropDownTileDataEntity withItems =
            row(QStringLiteral("Export"), nullptr, QKeyCombination(Qt::CTRL, Qt::Key_E));
        withItems.items = {row(QStringLiteral("PDF"))};
        VDDropDownTile parent(withItems);
        // A row with items shows the arrow in place of its shortcut, even though Ctrl+E is set.
        QVERIFY(parent.showsSubMenuArrow());
        QCOMPARE(parent.shortcutCaption(), QString());

        VDDropDownTile plain(row(QStringLiteral("Copy"), nullptr, QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_C)));
        QCOMPARE(plain.shortcutCaption(), QStringLiteral("Ctrl+Shift+C"));
        // No handler and no items make the row disabled: it takes no focus and its text is faded
        // to 0.35.
        QVERIFY(!plain.isTappable());
        QCOMPARE(plain.focusPolicy(), Qt::NoFocus);
        QCOMPARE(plain.currentLook().foreground, AppColors::withOpacity(styles().colors().textColor, 0.35));

        VDDropDownTile marked(row(QStringLiteral("Abc ab")));
        marked.setSearchText(QStringLiteral("ab"));
        // Each pair is a start and a length. Matching ignores case, so "ab" is found at 0 in "Abc"
        // and again at 4.
        QCOMPARE(marked.markedRanges(), (QList<QPair<int, int>>{{0, 2}, {4, 2}}));
        // A query of spaces counts as empty. Taken literally, it could mark gaps between words.
        marked.setSearchText(QStringLiteral("   "));
        QVERIFY(marked.markedRanges().isEmpty());

        // When a row is both active and highlighted, a single tint of 0.075 is expected.
        marked.setActive(true);
        marked.setHighlighted(true);
        QCOMPARE(marked.rowBackground(), AppColors::withOpacity(styles().colors().textColor, 0.075));
    }
};

QTEST_MAIN(TestVDDropDown)
#include "test_vd_drop_down.moc"
