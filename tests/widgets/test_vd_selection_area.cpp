/*
 * Drives VDSelectionArea with synthetic mouse, key and context menu events sent to the labels
 * inside it. The tests then read the selection from the labels and from the area, along with the
 * clipboard, a click counter and a grabbed image. Together they fix how a drag differs from a
 * click, what copying yields, and that a press on one text drops the selection in another.
 */
#include "widgets/custom/vd_selection_area.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A card with a title and a detail line, wrapped in a selection area.
struct Card {
    QWidget window;
    QLabel *title = nullptr;
    QLabel *detail = nullptr;
    VDSelectionArea *area = nullptr;
    explicit Card(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        window.setLayoutDirection(direction);
        // Built without a parent and handed to the area, which is what goes into the window's
        // layout.
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        title = new QLabel(QStringLiteral("Quote Q-1001"));
        detail = new QLabel(QStringLiteral("Acme Trading"));
        column->addWidget(title);
        column->addWidget(detail);
        area = new VDSelectionArea(content, &window);
        auto *box = new QVBoxLayout(&window);
        box->addWidget(area);
        window.resize(300, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        QTest::qWaitForWindowExposed(&window);
    }
    // A point just inside the text's left edge at mid height; like endOf, it assumes text that
    // begins at the label's left edge.
    [[nodiscard]] QPoint startOf(QLabel *label) const { return QPoint(2, label->height() / 2); }
    [[nodiscard]] QPoint endOf(QLabel *label) const
    {
        // Measured from the text and not the label's width, as the layout can make the label wider
        // than its text.
        return QPoint(label->fontMetrics().horizontalAdvance(label->text()) - 1, label->height() / 2);
    }
};

// A text that acts when it is clicked.
class ClickableText final : public QLabel {
public:
    using QLabel::QLabel;
    int clicks = 0;

protected:
    // Counts releases, not presses, so the count shows whether the end of a mouse action reached
    // the label.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ++clicks;
        QLabel::mouseReleaseEvent(event);
    }
};

} // namespace

class TestVDSelectionArea final : public QObject {
    Q_OBJECT
private slots:
    void dragSelectsAcrossTexts()
    {
        Card card;
        QTest::mousePress(card.title, Qt::LeftButton, Qt::NoModifier, card.startOf(card.title));
        // While a button is held, Qt sends moves to the widget that was pressed. The event
        // therefore goes to the title, with the end of the detail line converted to the title's
        // coordinates, which puts it below the title. No button changes in a move, so the left one
        // appears only among those held.
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(card.title->mapFromGlobal(card.detail->mapToGlobal(card.endOf(card.detail)))),
                         QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card.title, &move);
        QTest::mouseRelease(card.title, Qt::LeftButton);
        QVERIFY(card.title->hasSelectedText());
        QVERIFY(card.detail->hasSelectedText());
        QVERIFY(card.detail->selectedText().startsWith(QStringLiteral("Acme")));
        // The area joins the texts of the two labels with a line break between them.
        QVERIFY(card.area->selectedText().contains(QLatin1Char('\n')));
        QTest::keySequence(card.area, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), card.area->selectedText());
    }

    // A text that acts on a click keeps doing so inside the area; a drag over it only selects.
    void clickWithoutDragReachesTheText()
    {
        QWidget window;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *text = new ClickableText(QStringLiteral("Order 5001"));
        column->addWidget(text);
        auto *area = new VDSelectionArea(content, &window);
        (new QVBoxLayout(&window))->addWidget(area);
        window.resize(300, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start(2, text->height() / 2);
        const QPoint end(text->fontMetrics().horizontalAdvance(text->text()) - 1, text->height() / 2);
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, start);
        // A press and release at one point must reach the label and select nothing.
        QCOMPARE(text->clicks, 1);
        QVERIFY(area->selectedText().isEmpty());
        QTest::mousePress(text, Qt::LeftButton, Qt::NoModifier, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), QPointF(text->mapToGlobal(end)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(text, &move);
        QTest::mouseRelease(text, Qt::LeftButton, Qt::NoModifier, end);
        // Still 1 from the plain click: the release that ends a drag must not reach the label's
        // own handler, or selecting text would also trigger its action.
        QCOMPARE(text->clicks, 1);
        QVERIFY(text->hasSelectedText());
    }

    void rightClickShowsNoMenu()
    {
        Card card;
        // Selects "Quote", so that there is something a right click could clear.
        card.title->setSelection(0, 5);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), card.title->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(card.title, &menu);
        // A label with selectable text normally opens its own menu with a copy entry, so the area
        // has to stop the event.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(card.title->hasSelectedText());
    }

    void pressOnAnotherTextStartsAfresh()
    {
        Card card;
        card.area->refreshTexts();
        card.title->setSelection(0, 5);
        QTest::mouseClick(card.detail, Qt::LeftButton, Qt::NoModifier, card.startOf(card.detail));
        // The title was selected through its own call and not by a drag, and must be cleared all
        // the same.
        QVERIFY(!card.title->hasSelectedText());
    }

    void rendersAtItsSize()
    {
        Card card(Qt::RightToLeft);
        const QImage image = card.area->grab().toImage();
        // The grabbed image is measured in device pixels and the widget in logical ones, hence the
        // factor.
        QCOMPARE(image.size(), card.area->size() * image.devicePixelRatio());
        QVERIFY(card.area->height() >= card.title->height() + card.detail->height());
    }
};

QTEST_MAIN(TestVDSelectionArea)
#include "test_vd_selection_area.moc"
