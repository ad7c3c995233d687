#include "widgets/base/vd_circular_progress_indicator.h"

#include <QtTest>

// The indicator turns only while it is on screen, so a finished load or a page left costs no frames.
class TestVDCircularProgressIndicator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnsOnlyWhileShown();
};

void TestVDCircularProgressIndicator::turnsOnlyWhileShown()
{
    QWidget page;
    auto *indicator = new VDCircularProgressIndicator(40, 4, Qt::white, &page);
    QVERIFY(!indicator->isAnimating());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(indicator->isAnimating());
    indicator->hide();
    QVERIFY(!indicator->isAnimating());
    indicator->show();
    QVERIFY(indicator->isAnimating());
    // Hidden with its page.
    page.hide();
    QVERIFY(!indicator->isAnimating());
}

QTEST_MAIN(TestVDCircularProgressIndicator)
#include "test_vd_circular_progress_indicator.moc"
