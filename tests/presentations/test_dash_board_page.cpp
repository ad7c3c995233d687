#include "presentations/root/dash_board_page.h"
#include "presentations/root/welcome/welcome_page_widget.h"

#include <QPointer>
#include <QtTest>

// The dashboard page's welcome page is made before the page first shows: when the page is polished
// to show with its window, or else when it is shown itself.
class TestDashBoardPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void welcomeIsMadeBeforeThePageShows_data();
    void welcomeIsMadeBeforeThePageShows();
};

void TestDashBoardPage::welcomeIsMadeBeforeThePageShows_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("madeWhenPolished");
    QTest::newRow("shows with its window") << false << true;
    // Another section's page is current: the dashboard may never be shown.
    QTest::newRow("hidden") << true << false;
}

void TestDashBoardPage::welcomeIsMadeBeforeThePageShows()
{
    QFETCH(bool, hidden);
    QFETCH(bool, madeWhenPolished);
    QWidget window;
    auto *page = new DashBoardPage(&window);
    if (hidden)
        page->hide();
    window.ensurePolished();
    QCOMPARE(page->welcome() != nullptr, madeWhenPolished);
    const QPointer<WelcomePageWidget> polished = page->welcome();

    page->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(page->welcome());
    QVERIFY(page->welcome()->isVisible());
    // Made once: the page polished to show keeps the welcome page it made then.
    if (madeWhenPolished)
        QCOMPARE(page->welcome(), polished.data());
}

QTEST_MAIN(TestDashBoardPage)
#include "test_dash_board_page.moc"
