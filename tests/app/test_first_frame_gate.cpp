#include "core/first_frame_gate.h"

#include <QCoroTask>
#include <QPaintEvent>
#include <QPointer>
#include <QtTest>
#include <QWidget>

#include <memory>

namespace {

// Counts its paints, so that a waiter can tell whether it went before or after the first one.
class PaintCountingWidget final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Starts waiting for the gate; `paintsSeen` gets the window's paints at the moment the wait ended.
QCoro::Task<void> waitForGate(std::shared_ptr<int> paintsSeen, QPointer<PaintCountingWidget> window)
{
    co_await FirstFrameGate::instance().opened();
    *paintsSeen = window ? window->paints : -2;
}

} // namespace

class TestFirstFrameGate final : public QObject {
    Q_OBJECT

private slots:
    void openWhileNoWindowIsWatched()
    {
        QVERIFY(FirstFrameGate::instance().isOpen());
        auto seen = std::make_shared<int>(-1);
        auto waiting = waitForGate(seen, nullptr);
        QCOMPARE(*seen, -2); // done at once, without an event loop
    }

    // The waiter goes on once the first frame is painted, not before the window shows.
    void waitersGoOnAfterTheFirstPaint()
    {
        PaintCountingWidget window;
        window.resize(200, 100);
        FirstFrameGate::instance().watch(&window);
        QVERIFY(!FirstFrameGate::instance().isOpen());
        auto seen = std::make_shared<int>(-1);
        auto waiting = waitForGate(seen, &window);
        QCoreApplication::processEvents();
        QCOMPARE(*seen, -1);

        window.show();
        QTRY_VERIFY(*seen != -1);
        QVERIFY(*seen >= 1);
        QVERIFY(FirstFrameGate::instance().isOpen());
    }

    // A window that never paints holds nothing up for ever.
    void aWindowThatNeverPaintsHoldsNothingUp_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("stays hidden") << false;
        QTest::newRow("destroyed before it painted") << true;
    }
    void aWindowThatNeverPaintsHoldsNothingUp()
    {
        QFETCH(bool, destroyed);
        auto window = std::make_unique<PaintCountingWidget>();
        FirstFrameGate::instance().watch(window.get(),
                                         destroyed ? std::chrono::minutes(10) : std::chrono::milliseconds(50));
        auto seen = std::make_shared<int>(-1);
        auto waiting = waitForGate(seen, window.get());
        if (destroyed)
            window.reset();
        QTRY_COMPARE(*seen, destroyed ? -2 : 0);
        QVERIFY(FirstFrameGate::instance().isOpen());
    }
};

QTEST_MAIN(TestFirstFrameGate)
#include "test_first_frame_gate.moc"
