#include "platform/window_manager.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Counts the resize events a widget receives.
class ResizeCounter final : public QObject {
public:
    explicit ResizeCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int resizes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startupOptions();
    void preparedWindowShowsAsLaidOut();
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
    auto *leafResizes = new ResizeCounter(leaf);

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
    const int laidOut = leafResizes->resizes;
    QVERIFY(laidOut > 0);

    // The start waits a while before it shows the window.
    QCoreApplication::processEvents();
    wm.applyStartupWindowOptions();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(window.size(), shown);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QCOMPARE(content->size(), shown);
    QCOMPARE(leafResizes->resizes, laidOut);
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
