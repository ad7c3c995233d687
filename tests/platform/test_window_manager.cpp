#include "platform/window_manager.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startupOptions();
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
