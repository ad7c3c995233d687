/*
 * Checks where the Tab key takes the focus when a widget marked with VDModalLayer::mark covers a
 * page. Every test builds the same fixture, waits until its window is active, focuses a field,
 * sends key clicks and reads the application's focus widget. An open layer must hold the focus
 * among its own fields, a text box in it must still receive tabs, and a hidden layer must leave
 * the page's order alone.
 */
#include "widgets/base/vd_modal_layer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with two page fields and, over them, a full-window layer with two fields, a disabled
// one and a text box that types tabs.
struct Fixture {
    // Parent of all the widgets below, directly or through the layer, so it deletes them; the
    // pointers only give the tests access.
    QWidget window;
    QLineEdit *pageA = nullptr;
    QLineEdit *pageB = nullptr;
    QWidget *layer = nullptr;
    QLineEdit *layerA = nullptr;
    QLineEdit *layerB = nullptr;
    QPlainTextEdit *notes = nullptr;

    Fixture()
    {
        window.resize(400, 300);
        auto *page = new QVBoxLayout(&window);
        pageA = new QLineEdit(&window);
        pageB = new QLineEdit(&window);
        page->addWidget(pageA);
        page->addWidget(pageB);
        layer = new QWidget(&window);
        layer->setFocusPolicy(Qt::StrongFocus);
        // The layer is in no layout, so it is sized by hand to cover the page fields.
        layer->setGeometry(window.rect());
        auto *column = new QVBoxLayout(layer);
        layerA = new QLineEdit(layer);
        layerB = new QLineEdit(layer);
        auto *disabled = new QLineEdit(layer);
        disabled->setEnabled(false);
        notes = new QPlainTextEdit(layer);
        // Hidden unless a test shows it. With the next to last field disabled as well, layerB is
        // the last field that Tab can reach.
        notes->hide();
        column->addWidget(layerA);
        column->addWidget(layerB);
        column->addWidget(disabled);
        column->addWidget(notes);
        VDModalLayer::mark(layer);
        window.show();
    }
};

} // namespace

class TestVDModalLayer : public QObject {
    Q_OBJECT

private slots:
    void tabCyclesInsideTheOpenLayer_data();
    void tabCyclesInsideTheOpenLayer();
    void aTextBoxKeepsItsTab();
    void aClosedLayerLeavesThePageChain();
};

void TestVDModalLayer::tabCyclesInsideTheOpenLayer_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Tab on the layer's last field wraps to its first") << "layerB" << int(Qt::Key_Tab) << "layerA";
    QTest::newRow("Shift+Tab on the layer's first field wraps to its last")
        << "layerA" << int(Qt::Key_Backtab) << "layerB";
    QTest::newRow("Tab inside the layer goes on") << "layerA" << int(Qt::Key_Tab) << "layerB";
    QTest::newRow("Tab on the page under the layer enters it") << "pageB" << int(Qt::Key_Tab) << "layerA";
}

void TestVDModalLayer::tabCyclesInsideTheOpenLayer()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Fixture f;
    const QHash<QString, QWidget *> fields{{"pageB", f.pageB}, {"layerA", f.layerA}, {"layerB", f.layerB}};
    // QApplication::focusWidget() reports the focus of the active window, so the focus checks have
    // to wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    fields.value(from)->setFocus();
    QCOMPARE(QApplication::focusWidget(), fields.value(from));
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so that row needs the modifier too.
    QTest::keyClick(fields.value(from), Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), fields.value(to));
    // Round the whole layer and back: the page is never reached.
    for (int i = 0; i < 4; ++i) {
        // The layer has two reachable fields, so four presses go round twice: from layerA to
        // layerB, layerA, layerB and layerA again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f.layer->isAncestorOf(QApplication::focusWidget()));
    }
}

void TestVDModalLayer::aTextBoxKeepsItsTab()
{
    Fixture f;
    f.notes->show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.notes->setFocus();
    QTest::keyClick(f.notes, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.notes);
    // A QPlainTextEdit types a tab by default instead of passing the focus on, and the layer must
    // not take that key from it.
    QCOMPARE(f.notes->toPlainText(), QStringLiteral("\t"));
}

void TestVDModalLayer::aClosedLayerLeavesThePageChain()
{
    Fixture f;
    // Hidden after it was marked, so the mark alone must not redirect Tab.
    f.layer->hide();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.pageA->setFocus();
    QTest::keyClick(f.pageA, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.pageB);
}

QTEST_MAIN(TestVDModalLayer)
#include "test_vd_modal_layer.moc"
