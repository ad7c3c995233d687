#include "platform/window_manager.h"
#include "widgets/base/drawing_stamp.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Counts the events of one type a widget receives.
class EventCounter final : public QObject {
public:
    EventCounter(QWidget *widget, QEvent::Type type) : QObject(widget), m_type(type)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
};

// A widget filled with one colour.
QWidget *filledWidget(const QColor &colour)
{
    auto *widget = new QWidget;
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// The pixels of the window's buffer as they are.
QImage bufferOf(QWidget &window)
{
    QBackingStore *store = window.backingStore();
    store->beginPaint(window.rect());
    const auto *buffer = dynamic_cast<const QImage *>(store->paintDevice());
    const QImage pixels = buffer ? buffer->copy() : QImage();
    store->endPaint();
    return pixels;
}

// A line drawn through a stamp, as the app's dividers draw theirs: it counts the times it draws
// the line itself and notes the direction of each paint's painter.
class StampedLine final : public QWidget {
public:
    int drawn = 0;
    QList<Qt::LayoutDirection> directions;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        directions.append(painter.layoutDirection());
        m_line.paint(&painter, QRectF(rect()), QVariant(), [this](QPainter *p, const QRectF &box) {
            ++drawn;
            p->fillRect(box.adjusted(0, box.height() / 2, 0, 0), Qt::black);
        });
    }

private:
    DrawingStamp m_line;
};

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startupOptions();
    void preparedWindowShowsAsLaidOut();
    void windowDrawnAheadShowsTheSamePixels();
    void drawnAheadInTheWidgetsDirection_data();
    void drawnAheadInTheWidgetsDirection();
    void preventedCloseIsReported();
};

void TestWindowManager::startupOptions()
{
    QWidget window;
    window.setGeometry(10, 10, 1280, 720);
    window.setWindowState(Qt::WindowFullScreen);
    WindowManager &wm = WindowManager::instance();
    wm.attach(&window);
    wm.applyStartupWindowOptions();
    QCOMPARE(window.windowTitle(), QStringLiteral("VANTORIX Desk"));
    QCOMPARE(window.minimumSize(), QSize(1020, 550));
    QVERIFY(!window.isFullScreen());
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(window.isVisible());
    wm.attach(nullptr);
}

// Prepared while hidden, the window is maximised and what it holds, nested layouts included, is
// laid out for the size the window shows at; showing it then resizes nothing inside it.
void TestWindowManager::preparedWindowShowsAsLaidOut()
{
    QWidget window;
    window.setGeometry(10, 10, 1280, 720);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    layout->addWidget(content);
    auto *inner = new QVBoxLayout(content);
    auto *leaf = new QWidget;
    inner->addWidget(leaf);
    layout->activate();
    auto *leafResizes = new EventCounter(leaf, QEvent::Resize);

    WindowManager &wm = WindowManager::instance();
    wm.attach(&window);
    wm.prepareStartupWindow();
    QVERIFY(!window.isVisible());
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QVERIFY(window.windowHandle());
    const QSize shown = window.windowHandle()->size();
    // The offscreen screen is smaller than the hidden window, and than its minimum size: the
    // window takes the size the window system gives it.
    QVERIFY(shown.width() < WindowManager::minimumWidth);
    QCOMPARE(window.size(), shown);
    QCOMPARE(content->size(), shown);
    QCOMPARE(leaf->width(), shown.width() - inner->contentsMargins().left() - inner->contentsMargins().right());
    const int laidOut = leafResizes->count;
    QVERIFY(laidOut > 0);

    // The start waits a while before it shows the window.
    QCoreApplication::processEvents();
    wm.applyStartupWindowOptions();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(window.size(), shown);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QCOMPARE(content->size(), shown);
    QCOMPARE(leafResizes->count, laidOut);
    wm.attach(nullptr);
}

// Drawn ahead while hidden, the window's buffer holds what the window shows, nested and offset
// children included, and the window itself got no paint event; the paint that shows it leaves
// the same pixels.
void TestWindowManager::windowDrawnAheadShowsTheSamePixels()
{
    QWidget window;
    window.setGeometry(10, 10, 1280, 720);
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(12, 8, 12, 8);
    QWidget *side = filledWidget(Qt::darkBlue);
    side->setFixedWidth(window.width() / 8);
    layout->addWidget(side);
    QWidget *page = filledWidget(Qt::white);
    layout->addWidget(page, 1);
    auto *inner = new QVBoxLayout(page);
    inner->setContentsMargins(20, 30, 20, 30);
    inner->addWidget(filledWidget(Qt::red));
    auto *windowPaints = new EventCounter(&window, QEvent::Paint);

    WindowManager &wm = WindowManager::instance();
    wm.attach(&window);
    wm.prepareStartupWindow();
    wm.drawAheadOfShow();
    QVERIFY(!window.isVisible());
    QCOMPARE(windowPaints->count, 0);
    QCOMPARE(window.backingStore()->size(), window.size());
    const QImage ahead = bufferOf(window);
    QCOMPARE(ahead.size(), window.size());
    const QPoint inPage = page->mapTo(&window, QPoint(page->width() / 2, page->height() / 2));
    QCOMPARE(ahead.pixelColor(inPage), QColor(Qt::red));
    QCOMPARE(ahead.pixelColor(side->mapTo(&window, QPoint(1, 1))), QColor(Qt::darkBlue));
    QCOMPARE(ahead.pixelColor(page->mapTo(&window, QPoint(1, 1))), QColor(Qt::white));
    QCOMPARE(ahead.pixelColor(QPoint(1, 1)), window.palette().color(QPalette::Window));

    wm.applyStartupWindowOptions();
    QTRY_VERIFY(windowPaints->count > 0);
    QCOMPARE(window.screen()->grabWindow(window.winId()).toImage().convertToFormat(ahead.format()), ahead);
    wm.attach(nullptr);
}

void TestWindowManager::drawnAheadInTheWidgetsDirection_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The draw ahead gives every widget's painter the direction the widget's own paint gives it, the
// application's: what a widget keeps from it for that direction (a stamped line) is what the paint
// that shows the window draws from, not drawn a second time.
void TestWindowManager::drawnAheadInTheWidgetsDirection()
{
    QFETCH(Qt::LayoutDirection, direction);
    QWidget window;
    window.setGeometry(10, 10, 1280, 720);
    auto *layout = new QVBoxLayout(&window);
    qApp->setLayoutDirection(direction);
    const auto restored = qScopeGuard([] { qApp->setLayoutDirection(Qt::LeftToRight); });
    QWidget *root = filledWidget(Qt::white);
    layout->addWidget(root);
    auto *inner = new QVBoxLayout(root);
    auto *line = new StampedLine;
    line->setFixedHeight(3);
    inner->addWidget(line);
    auto *windowPaints = new EventCounter(&window, QEvent::Paint);

    WindowManager &wm = WindowManager::instance();
    wm.attach(&window);
    wm.prepareStartupWindow();
    wm.drawAheadOfShow();
    QCOMPARE(line->directions, QList<Qt::LayoutDirection>{direction});
    QCOMPARE(line->drawn, 1);
    const QImage ahead = bufferOf(window);

    wm.applyStartupWindowOptions();
    QTRY_VERIFY(windowPaints->count > 0);
    QCOMPARE(line->directions.size(), 2);
    QCOMPARE(line->directions.last(), direction);
    QCOMPARE(line->drawn, 1);
    QCOMPARE(window.screen()->grabWindow(window.winId()).toImage().convertToFormat(ahead.format()), ahead);
    wm.attach(nullptr);
}

void TestWindowManager::preventedCloseIsReported()
{
    QWidget window;
    WindowManager &wm = WindowManager::instance();
    wm.attach(&window);
    window.show();
    QSignalSpy spy(&wm, &WindowManager::closeRequested);
    wm.setPreventClose(true);
    QVERIFY(!window.close());
    QCOMPARE(spy.count(), 1);
    wm.setPreventClose(false);
    QVERIFY(window.close());
    wm.attach(nullptr);
}

QTEST_MAIN(TestWindowManager)
#include "test_window_manager.moc"
