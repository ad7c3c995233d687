// The backdrop stays over the whole window while it is open: the window resized or moved under it
// takes the backdrop along, and the page behind is captured again at its new size.
#include "widgets/base/vd_backdrop_dialog.h"

#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QtTest>

namespace {

// One plain colour, so that the capture behind the dim can be read off any pixel.
const QColor kPage(40, 160, 90);

class PlainPage final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kPage); }
};

// A hosted dialog whose cancel asks first: it stays open until asked to go.
class AskingDialog final : public QDialog {
public:
    using QDialog::QDialog;
    int asked = 0;
    bool mayGo = false;
    void reject() override
    {
        ++asked;
        if (mayGo)
            QDialog::reject();
    }
};

bool greenish(const QColor &color)
{
    return color.green() > color.red() + 40 && color.green() > color.blue() + 20;
}

} // namespace

class TestVDBackdropDialog final : public QObject {
    Q_OBJECT
private slots:
    void followsTheWindow_data();
    void followsTheWindow();
    void escapeIsTheHostedCancel();
};

void TestVDBackdropDialog::followsTheWindow_data()
{
    QTest::addColumn<QSize>("from");
    QTest::addColumn<QSize>("to");
    QTest::addRow("grows") << QSize(1280, 720) << QSize(1920, 1080);
    QTest::addRow("shrinks") << QSize(1920, 1080) << QSize(1280, 720);
}

void TestVDBackdropDialog::followsTheWindow()
{
    QFETCH(QSize, from);
    QFETCH(QSize, to);
    PlainPage window;
    window.resize(from);
    window.move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *hosted = new QDialog(&window);
    hosted->resize(400, 200);
    QPointer<VDBackdropDialog> backdrop = VDBackdropDialog::host(hosted, &window);
    QTRY_VERIFY(backdrop && backdrop->isVisible());
    QTRY_COMPARE(backdrop->geometry(), window.geometry());

    window.resize(to);
    QTRY_COMPARE(backdrop->size(), to);
    QCOMPARE(backdrop->geometry(), window.geometry());
    // The page shows behind the dim up to the new far corner: the capture is of the new size.
    QTRY_VERIFY2(greenish(backdrop->grab().toImage().pixelColor(to.width() - 3, to.height() - 3)),
                 qPrintable(backdrop->grab().toImage().pixelColor(to.width() - 3, to.height() - 3).name()));
    // The hosted dialog's card stays in the middle of the window.
    auto *card = backdrop->findChild<QWidget *>(QStringLiteral("vdBackdropCard"));
    QVERIFY(card);
    QTRY_VERIFY(qAbs(QRect(card->mapTo(backdrop, QPoint()), card->size()).center().x() - to.width() / 2) <= 2);

    window.move(60, 40);
    QTRY_COMPARE(backdrop->geometry(), window.geometry());

    hosted->reject();
    QTRY_VERIFY(!backdrop);
}

// Escape on the backdrop itself (the focus outside the hosted dialog) and a close of the backdrop
// go through the hosted dialog's own cancel, which may ask before anything is thrown away.
void TestVDBackdropDialog::escapeIsTheHostedCancel()
{
    PlainPage window;
    window.resize(1280, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *hosted = new AskingDialog(&window);
    QPointer<VDBackdropDialog> backdrop = VDBackdropDialog::host(hosted, &window);
    QTRY_VERIFY(backdrop && backdrop->isVisible());
    QTest::keyClick(backdrop, Qt::Key_Escape);
    QCOMPARE(hosted->asked, 1);
    QVERIFY(backdrop && backdrop->isVisible());
    backdrop->close();
    QCOMPARE(hosted->asked, 2);
    QVERIFY(backdrop && backdrop->isVisible());
    hosted->mayGo = true;
    QTest::keyClick(backdrop, Qt::Key_Escape);
    QCOMPARE(hosted->asked, 3);
    QTRY_VERIFY(!backdrop);
}

QTEST_MAIN(TestVDBackdropDialog)
#include "test_vd_backdrop_dialog.moc"
