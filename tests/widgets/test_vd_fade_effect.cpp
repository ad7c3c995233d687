/*
 * Paints one page at three opacities and looks at the result: a black card with a drop shadow sits
 * in the middle of a white window, the page around it gets the fade, and the centre pixel of a
 * grab tells whether the card was drawn.
 */
#include "widgets/base/vd_fade_effect.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

// A fade over a page whose parts carry shadows of their own paints those parts at every step of
// the fade, fully opaque included, and never asks for a second painter on the window's surface.
class TestVDFadeEffect : public QObject {
    Q_OBJECT
private slots:
    void partsWithTheirOwnEffectsArePaintedThroughTheFade_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("fully opaque") << 1.0;
        QTest::newRow("half") << 0.5;
        // No real opacity but a marker: the test starts this row at 0.3, paints, then raises the
        // fade to 1.0.
        QTest::newRow("opaque again after a fade") << -1.0;
    }

    void partsWithTheirOwnEffectsArePaintedThroughTheFade()
    {
        QFETCH(qreal, opacity);
        // Set before the first paint, so a matching warning from any later one fails the row.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("[Pp]ainter")));

        QWidget window;
        window.resize(200, 120);
        window.setStyleSheet(QStringLiteral("background: white"));
        auto *page = new QWidget(&window);
        page->setGeometry(window.rect());
        auto *layout = new QVBoxLayout(page);
        auto *card = new QLabel(page);
        card->setStyleSheet(QStringLiteral("background: black"));
        card->setFixedSize(80, 40);
        auto *shadow = new QGraphicsDropShadowEffect(card);
        shadow->setBlurRadius(4);
        card->setGraphicsEffect(shadow);
        layout->addWidget(card, 0, Qt::AlignCenter);

        auto *fade = new VDFadeEffect(page, opacity < 0 ? 0.3 : opacity);
        page->setGraphicsEffect(fade);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (opacity < 0) {
            window.repaint();
            fade->setOpacity(1.0);
        }
        window.repaint();

        const QImage shown = window.grab().toImage();
        const QColor centre = shown.pixelColor(shown.rect().center());
        // Black at half over white has a lightness near 127; with the card missing the pixel would
        // be white, 255.
        QVERIFY2(centre.lightness() < 200, qPrintable(centre.name()));
        QCOMPARE(fade->isEnabled(), fade->opacity() < 1.0);
    }
};

QTEST_MAIN(TestVDFadeEffect)
#include "test_vd_fade_effect.moc"
