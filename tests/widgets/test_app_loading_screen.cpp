/*
 * Shows a loading veil over a page with a button and checks that it fills the page, follows its
 * size and keeps clicks from the button until it is deleted.
 */
#include "widgets/base/app_loading_screen.h"
#include "widgets/base/vd_circular_progress_indicator.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestAppLoadingScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coversItsParentAndCatchesClicks();
};

void TestAppLoadingScreen::coversItsParentAndCatchesClicks()
{
    QWidget page;
    page.resize(600, 400);
    auto *button = new QPushButton(QStringLiteral("Save"), &page);
    button->setGeometry(250, 180, 100, 40);
    QSignalSpy clicks(button, &QPushButton::clicked);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    auto *veil = new AppLoadingScreen(&page);
    veil->show();
    QCOMPARE(veil->geometry(), page.rect());
    QCOMPARE(veil->indicator()->size(), QSize(200, 200));
    QCOMPARE(veil->indicator()->geometry().center(), page.rect().center());

    // Whatever lies under the pointer is the veil, and a click on it reaches nothing beneath.
    QWidget *hit = page.childAt(button->geometry().center());
    // The button sits in the page's middle, under the indicator too, so the indicator must let the
    // pointer through to the veil.
    QCOMPARE(hit, veil);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&page, button->geometry().center()));
    QCOMPARE(clicks.count(), 0);

    page.resize(900, 700);
    QTRY_COMPARE(veil->geometry(), page.rect());

    delete veil;
    // The same button now gets its click, which shows that the veil alone held back the earlier
    // one.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

QTEST_MAIN(TestAppLoadingScreen)
#include "test_app_loading_screen.moc"
