#include "app/database_exit_hook.h"

#include "platform/window_manager.h"

#include <QtTest>

// The window's close is held back until the store has answered the exit request, then done.
class TestDatabaseExitHook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneCloseClosesTheWindow();
};

void TestDatabaseExitHook::oneCloseClosesTheWindow()
{
    QWidget window;
    window.resize(400, 300);
    WindowManager::instance().attach(&window);
    DatabaseExitHook::install();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.close();
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(!WindowManager::instance().preventClose());
}

QTEST_MAIN(TestDatabaseExitHook)
#include "test_database_exit_hook.moc"
