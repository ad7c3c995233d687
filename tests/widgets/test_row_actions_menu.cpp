#include "widgets/shared/row_actions_menu.h"

#include "constants/app_styles.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/shared/pop_up_tile.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// The row menu both price tables build their entries on: where its card goes, its keys and
// what closes it.
class TestRowActionsMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void keysChooseAndClose();
    void pressesAndResizesClose();
    void anchorOffScreen();
};

namespace {

constexpr QSize kWindow(800, 600);

// A menu of `count` entries; choosing one appends its number to `chosen`.
class TestRowMenu final : public RowActionsMenu {
public:
    TestRowMenu(QWidget *window, int count, QStringList *chosen) : RowActionsMenu(window, QColor(Qt::cyan))
    {
        for (int i = 0; i < count; ++i)
            addEntry({styles().icons().copy, 22, styles().colors().textColor, QStringLiteral("Entry %1").arg(i),
                      [chosen, i] { chosen->append(QString::number(i)); }});
    }
};

struct MenuWindow {
    QWidget window;
    QWidget *anchor;
    QStringList chosen;
    MenuWindow()
    {
        window.resize(kWindow);
        anchor = new QWidget(&window);
        anchor->setGeometry(100, 100, 300, 300);
        window.show();
    }
    TestRowMenu *menu(int count = 3) { return new TestRowMenu(&window, count, &chosen); }
};

} // namespace

void TestRowActionsMenu::placement_data()
{
    QTest::addColumn<bool>("atPointer");
    QTest::addColumn<QRect>("at"); // the pointer (its top-left) or the button, in window coordinates
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("expected"); // which corner of the card lies where
    QTest::newRow("pointer with room") << true << QRect(150, 160, 1, 1) << false << "top-left at pointer";
    QTest::newRow("pointer near the bottom right")
        << true << QRect(790, 590, 1, 1) << false << "bottom-right at pointer";
    QTest::newRow("pointer right to left") << true << QRect(400, 160, 1, 1) << true << "top-right at pointer";
    QTest::newRow("pointer right to left near the left edge")
        << true << QRect(10, 160, 1, 1) << true << "top-left at pointer";
    QTest::newRow("button with room below") << false << QRect(120, 150, 36, 36) << false << "under the button";
    QTest::newRow("button less than 220 above the bottom")
        << false << QRect(120, 380, 36, 36) << false << "over the button";
    QTest::newRow("button right to left")
        << false << QRect(360, 150, 36, 36) << true << "under the button, end aligned";
}

void TestRowActionsMenu::placement()
{
    QFETCH(bool, atPointer);
    QFETCH(QRect, at);
    QFETCH(bool, rightToLeft);
    QFETCH(QString, expected);
    MenuWindow w;
    w.anchor->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    TestRowMenu *menu = w.menu();
    if (atPointer)
        menu->placeAtPointer(w.anchor, at.topLeft());
    else
        menu->placeAtButton(w.anchor, at.translated(-w.anchor->pos()));
    menu->open();
    QVERIFY(menu->card());
    QTRY_VERIFY(menu->card()->isVisible());
    const QRect card = menu->card()->geometry();
    QVERIFY(w.window.rect().contains(card));
    // As wide as its widest entry, with its padding.
    QVERIFY(card.width() >= menu->entry(QStringLiteral("Entry 0"))->sizeHint().width());
    if (expected == "top-left at pointer")
        QCOMPARE(card.topLeft(), at.topLeft());
    else if (expected == "top-right at pointer")
        QCOMPARE(QPoint(card.right() + 1, card.top()), at.topLeft());
    else if (expected == "bottom-right at pointer")
        QCOMPARE(card.bottomRight() + QPoint(1, 1), at.topLeft());
    else if (expected == "under the button")
        QCOMPARE(card.topLeft(), QPoint(at.left(), at.bottom() + 1 + 6));
    else if (expected == "over the button")
        QCOMPARE(QPoint(card.left(), card.bottom() + 1), QPoint(at.left(), at.top() - 6));
    else
        QCOMPARE(QPoint(card.right(), card.top()), QPoint(at.right(), at.bottom() + 1 + 6));
}

// The arrows and Tab walk the entries round; Enter chooses the highlighted one after the menu
// closed; Escape closes without choosing; focus goes back where it was.
void TestRowActionsMenu::keysChooseAndClose()
{
    MenuWindow w;
    auto *before = new QLineEdit(&w.window);
    before->show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QPointer<TestRowMenu> menu = w.menu();
    menu->placeAtPointer(w.anchor, QPoint(150, 150));
    QSignalSpy closed(menu.data(), &RowActionsMenu::closed);
    menu->open();
    QTRY_VERIFY(menu->hasFocus());
    QCOMPARE(menu->highlightedIndex(), -1);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Tab);
    QCOMPARE(menu->highlightedIndex(), 1);
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(menu->highlightedIndex(), 2); // round from the first to the last
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(w.chosen, QStringList{"2"});
    QCOMPARE(closed.count(), 1);
    QVERIFY(!menu->card());
    QTRY_VERIFY(!menu);
    QVERIFY(before->hasFocus());

    QPointer<TestRowMenu> second = w.menu();
    second->placeAtPointer(w.anchor, QPoint(150, 150));
    second->open();
    QTest::keyClick(second, Qt::Key_Down);
    QTest::keyClick(second, Qt::Key_Escape);
    QTRY_VERIFY(!second);
    QCOMPARE(w.chosen, QStringList{"2"});
}

// A press outside the card closes the menu and chooses nothing; one on an entry chooses it;
// a new window size closes it.
void TestRowActionsMenu::pressesAndResizesClose()
{
    MenuWindow w;
    QPointer<TestRowMenu> menu = w.menu();
    menu->placeAtPointer(w.anchor, QPoint(150, 150));
    menu->open();
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(700, 50));
    QTRY_VERIFY(!menu);
    QVERIFY(w.chosen.isEmpty());

    menu = w.menu();
    menu->placeAtPointer(w.anchor, QPoint(150, 150));
    menu->open();
    PopUpTile *entry = menu->entry(QStringLiteral("Entry 1"));
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    QCOMPARE(w.chosen, QStringList{"1"});
    QTRY_VERIFY(!menu);

    menu = w.menu();
    menu->placeAtPointer(w.anchor, QPoint(150, 150));
    menu->open();
    w.window.resize(kWindow + QSize(40, 40));
    QTRY_VERIFY(!menu);
    QCOMPARE(w.chosen, QStringList{"1"});
}

// A card whose anchor is not shown is left out (the barrier alone stays, and a press on it
// closes the menu); an anchor that goes away takes the menu with it.
void TestRowActionsMenu::anchorOffScreen()
{
    MenuWindow w;
    QPointer<TestRowMenu> menu = w.menu();
    menu->placeAtButton(w.anchor, QRect(10, 10, 36, 36));
    menu->open();
    QTRY_VERIFY(menu->card()->isVisible());
    w.anchor->hide();
    QTRY_VERIFY(!menu->card()->isVisible());
    QVERIFY(menu->isVisible());
    w.anchor->show();
    QTRY_VERIFY(menu->card()->isVisible());
    delete w.anchor;
    QTRY_VERIFY(!menu);
}

QTEST_MAIN(TestRowActionsMenu)
#include "test_row_actions_menu.moc"
