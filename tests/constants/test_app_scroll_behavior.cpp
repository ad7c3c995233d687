/*
 * Tests the scroll bars that show while the content moves and then fade, and the rule that
 * dragging the content does not scroll it. Each test builds its own scroll area; the first two
 * hand it to apply(), while the last relies on install() alone. The fade runs on timers, so the
 * checks wait with a limit made of the hide delay, the fade time and two seconds to spare.
 */
#include "constants/app_scroll_behavior.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

namespace {
// A scroll area 200 × 150 over content 600 high.
std::unique_ptr<QScrollArea> tallArea()
{
    // The scroll area takes ownership of the label in setWidget() and deletes it with itself, so
    // the plain new needs no matching delete.
    auto area = std::make_unique<QScrollArea>();
    auto *content = new QLabel(QStringLiteral("content"));
    content->setFixedSize(180, 600);
    area->setWidget(content);
    area->resize(200, 150);
    return area;
}
} // namespace

class TestAppScrollBehavior : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrollBarShowsWhileScrollingThenFades();
    void mouseDragDoesNotScrollButWheelDoes();
    void installReachesNewScrollAreas();
};

void TestAppScrollBehavior::scrollBarShowsWhileScrollingThenFades()
{
    auto area = tallArea();
    AppScrollBehavior::apply(area.get());
    AppScrollBehavior::apply(area.get()); // twice changes nothing
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QScrollBar *bar = area->verticalScrollBar();
    QCOMPARE(bar->sizeHint().width(), AppScrollBehavior::kDraggedThickness);
    QCOMPARE(AppScrollBehavior::scrollBarOpacity(bar), 0.0); // not shown before scrolling
    QCOMPARE(AppScrollBehavior::scrollBarOpacity(area->horizontalScrollBar()), 0.0);

    // Started before the scroll, so the measured time covers the whole pause, and a bar that
    // vanished too early fails the lower bound below.
    QElapsedTimer sinceScroll;
    sinceScroll.start();
    bar->setValue(40);
    QCOMPARE(AppScrollBehavior::scrollBarOpacity(bar), 1.0);
    QCOMPARE(AppScrollBehavior::scrollBarOpacity(area->horizontalScrollBar()), 0.0); // only the one that scrolled

    // Gone after the pause and the fade, not before the pause.
    QTRY_COMPARE_WITH_TIMEOUT(AppScrollBehavior::scrollBarOpacity(bar), 0.0,
                              AppScrollBehavior::kHideDelayMs + AppScrollBehavior::kFadeMs + 2000);
    QVERIFY(sinceScroll.elapsed() >= AppScrollBehavior::kHideDelayMs);

    // Holding the thumb keeps it shown.
    bar->setSliderDown(true);
    // The value has to differ from the 40 set before, because a scroll bar reports a change only
    // when its value really changes.
    bar->setValue(60);
    QVERIFY(TestSupport::waitUntilQuiet(bar)); // the pause ran out and no fade began
    QCOMPARE(AppScrollBehavior::scrollBarOpacity(bar), 1.0);
    // Letting go of the thumb is enough to start the hiding again; no further scroll is needed.
    bar->setSliderDown(false);
    QTRY_COMPARE_WITH_TIMEOUT(AppScrollBehavior::scrollBarOpacity(bar), 0.0,
                              AppScrollBehavior::kHideDelayMs + AppScrollBehavior::kFadeMs + 2000);
}

void TestAppScrollBehavior::mouseDragDoesNotScrollButWheelDoes()
{
    auto area = tallArea();
    AppScrollBehavior::apply(area.get());
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QWidget *viewport = area->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(50, 120));
    // Ten moves take the pointer from 120 up to 20 with the left button held, 100 pixels in all,
    // which would move the content clearly if dragging scrolled it.
    for (int y = 110; y >= 20; y -= 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(50, y), viewport->mapToGlobal(QPointF(50, y)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(50, 20));
    QCOMPARE(area->verticalScrollBar()->value(), 0);

    // An angle of -120 is one notch of a common wheel turned towards the user, so the content
    // scrolls down and the value rises above 0.
    QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    QVERIFY(area->verticalScrollBar()->value() > 0);
}

void TestAppScrollBehavior::installReachesNewScrollAreas()
{
    // The area below is created after this call and never passed to apply(), so only install() can
    // have reached it. The second call checks that installing twice does no harm.
    AppScrollBehavior::install();
    AppScrollBehavior::install();
    auto area = tallArea();
    area->show();
    QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    QVERIFY(AppScrollBehavior::isApplied(area.get()));
}

QTEST_MAIN(TestAppScrollBehavior)
#include "test_app_scroll_behavior.moc"
