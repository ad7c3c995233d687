/*
 * Tests how a nested side bar tile opens and closes by selection, header click and arrow, and when
 * the tap callback fires. A small two-level tree is built afresh for each test and counts the
 * taps. Opening and closing take time, so end states are awaited with retrying checks on
 * openShare() and isClosed().
 */
#include "widgets/base/expandable_side_bar_tile.h"
#include "test_support.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
// The callbacks capture this, so a Tree must stay where it was built. The counters are declared
// before root and therefore outlive it on destruction; branch is only a plain pointer into the
// tree below root.
struct Tree {
    int rootTaps = 0;
    int branchTaps = 0;
    std::unique_ptr<ExpandableSideBarTile> root;
    ExpandableSideBarTile *branch = nullptr;

    Tree()
    {
        root = std::make_unique<ExpandableSideBarTile>(QStringLiteral("Switches"), [this] { ++rootTaps; });
        branch = new ExpandableSideBarTile(QStringLiteral("Managed"), [this] { ++branchTaps; });
        branch->addChild(new QLabel(QStringLiteral("Leaf")));
        root->addChild(branch);
        root->resize(280, 300);
        root->show();
    }
};
} // namespace

class TestExpandableSideBarTile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void currentLeafOpensEveryTileAbove();
    void headerNeverCloses();
    void arrowOpensSilentlyAndClosesWithTap();
    void arrowWhileClosingKeepsClosing();
    void rowOpenedInsideAnOpenRowPushesTheRowsBelow();
};

void TestExpandableSideBarTile::currentLeafOpensEveryTileAbove()
{
    Tree tree;
    QVERIFY(tree.root->isClosed());
    // Both tiles are told of the selection, and both open without a tap being counted.
    tree.root->setSelection(false, true);
    tree.branch->setSelection(false, true);
    QTRY_COMPARE(tree.root->openShare(), 1.0);
    QTRY_COMPARE(tree.branch->openShare(), 1.0);
    QCOMPARE(tree.rootTaps + tree.branchTaps, 0);
}

void TestExpandableSideBarTile::headerNeverCloses()
{
    Tree tree;
    QTest::mouseClick(tree.root->header(), Qt::LeftButton);
    QCOMPARE(tree.rootTaps, 1);
    QTRY_COMPARE(tree.root->openShare(), 1.0);
    QTest::mouseClick(tree.root->header(), Qt::LeftButton);
    QCOMPARE(tree.rootTaps, 2);
    // Waits until nothing moves any more; checked at once, the share would still be 1.0 even if a
    // close had just begun.
    QVERIFY(TestSupport::waitUntilQuiet(tree.root.get()));
    QCOMPARE(tree.root->openShare(), 1.0);
}

// The arrow is uneven on purpose of the contract: opening leaves the tap count at 0, closing
// raises it to 1.
void TestExpandableSideBarTile::arrowOpensSilentlyAndClosesWithTap()
{
    Tree tree;
    QTest::mouseClick(tree.root->arrow(), Qt::LeftButton);
    QCOMPARE(tree.rootTaps, 0);
    QTRY_COMPARE(tree.root->openShare(), 1.0);
    QTest::mouseClick(tree.root->arrow(), Qt::LeftButton);
    QCOMPARE(tree.rootTaps, 1);
    QTRY_VERIFY(tree.root->isClosed());
    QVERIFY(!tree.root->childrenArea()->isVisible());
}

void TestExpandableSideBarTile::arrowWhileClosingKeepsClosing()
{
    Tree tree;
    tree.root->pressArrow();
    QTRY_COMPARE(tree.root->openShare(), 1.0);
    tree.root->pressArrow();
    QVERIFY(!tree.root->isClosed()); // the close has only begun
    tree.root->pressArrow();         // not yet closed: counts as open
    // The opening press counts nothing, and the two presses after it count one each because the
    // tile was not yet closed.
    QCOMPARE(tree.rootTaps, 2);
    QTRY_VERIFY(tree.root->isClosed());
}

// An open row grows with a row opened inside it later: the rows below move down instead of
// being drawn over.
void TestExpandableSideBarTile::rowOpenedInsideAnOpenRowPushesTheRowsBelow()
{
    Tree tree;
    auto *next = new QLabel(QStringLiteral("Next"));
    // Added after the branch, so it lies beneath it and has to move when the branch grows.
    tree.root->addChild(next);
    tree.root->pressArrow();
    QTRY_COMPARE(tree.root->openShare(), 1.0);
    tree.branch->pressArrow();
    QTRY_COMPARE(tree.branch->openShare(), 1.0);
    auto *leaf = tree.branch->childrenArea()->findChild<QLabel *>();
    QVERIFY(leaf);
    // Maps a widget's lower edge into root coordinates, so that widgets at different depths can be
    // compared.
    const auto bottomOf = [&tree](QWidget *w) { return w->mapTo(tree.root.get(), QPoint(0, w->height())).y(); };
    QTRY_VERIFY(next->mapTo(tree.root.get(), QPoint(0, 0)).y() >= bottomOf(leaf));
    // The leaf being clear of the next row is not enough; the branch tile as a whole must end
    // above it too.
    QVERIFY(bottomOf(tree.branch) <= next->mapTo(tree.root.get(), QPoint(0, 0)).y());
}

QTEST_MAIN(TestExpandableSideBarTile)
#include "test_expandable_side_bar_tile.moc"
