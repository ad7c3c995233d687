/*
 * Checks the rings WidgetGlow paints behind its child and the way BlendMask blends with the widget
 * beneath it. Static functions are tested on bare numbers first, then whole widgets are grabbed as
 * images and single pixels compared. The still cases set animate to false, so the picture cannot
 * change between show and grab, while the moving ones poll with QTRY macros, which keep the event
 * loop and so the animation going. Card and Picture paint known flat colours, so an expected pixel
 * can be worked out by hand.
 */
#include "widgets/base/blend_mask.h"
#include "widgets/base/widget_glow.h"
#include "test_support.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace {
// A card of one colour holding a child.
class Card final : public QWidget {
public:
    explicit Card(QColor color) : m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// A white picture with a black square in the middle.
class Picture final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // In the 40 by 40 mask used below the square covers 18 to 21 in both directions, since 40
        // / 2 - 2 = 18.
        p.fillRect(QRect(width() / 2 - 2, height() / 2 - 2, 4, 4), Qt::black);
    }
};
} // namespace

class TestWidgetGlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ringsAtTheEndOfACycle();
    void idleGlowRestsAtTheChildsSize();
    void glowAlphaFollowsTheColoursOwn_data();
    void glowAlphaFollowsTheColoursOwn();
    void turningOffShrinksBackThenStops();
    void removedDuringTheDelayNeverStarts();
    void blendMaskMultipliesWithTheCard();
};

void TestWidgetGlow::ringsAtTheEndOfACycle()
{
    // The outer ring stands out by 16 on each side, which fits 0.4 of the height of 40, and the
    // inner one by half of that: 200 + 2 * 8 = 216 and 200 + 2 * 16 = 232.
    const QList<QRectF> rings = WidgetGlow::ringRects(QSizeF(200, 40), 2, 0.4, 1.0);
    QCOMPARE(rings.size(), 2);
    QCOMPARE(rings[0].size(), QSizeF(216, 56));
    QCOMPARE(rings[1].size(), QSizeF(232, 72));
    QCOMPARE(rings[1].center(), QPointF(100, 20)); // centred on the child
    QCOMPARE(WidgetGlow::ringColor(Qt::red, 1.0).alpha(), 0);
    // A ring starts at 0.45 of the colour's alpha, here 114.75 rounded to 115, and has faded to
    // nothing when the cycle ends.
    QCOMPARE(WidgetGlow::ringColor(Qt::red, 0.0).alpha(), qRound(0.45 * 255));
}

void TestWidgetGlow::idleGlowRestsAtTheChildsSize()
{
    QWidget host;
    WidgetGlowParams params;
    params.glowColor = Qt::red;
    params.animate = false;
    auto *glow = new WidgetGlow(new QLabel(QStringLiteral("Filters")), params, &host);
    glow->setGeometry(40, 40, 100, 30);
    host.resize(200, 120);
    host.show();
    QVERIFY(!glow->isRunning());
    QCOMPARE(glow->value(), 0.0);
    for (const QRectF &ring : glow->ringRects())
        QCOMPARE(ring, QRectF(0, 0, 100, 30));
    QCOMPARE(glow->ringColor().alpha(), qRound(0.45 * 255));
    // The rings lie behind the child, inside its rectangle, and not beyond it.
    const QImage picture = host.grab().toImage();
    // The glow begins at (40, 40), so (42, 42) is just inside it and must be tinted, while (30,
    // 30) is outside and must match a far corner, whatever the host's background is.
    QVERIFY(picture.pixelColor(42, 42).red() > picture.pixelColor(42, 42).blue());
    QCOMPARE(picture.pixelColor(30, 30), picture.pixelColor(5, 5));
}

void TestWidgetGlow::glowAlphaFollowsTheColoursOwn_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("alpha");
    // An idle form field's glow is transparent: it must leave the card's colour as it is.
    QTest::newRow("transparent") << QColor(Qt::transparent) << 0;
    // 0.45 * 128 = 57.6, so the expected alpha is 58.
    QTest::newRow("half transparent") << QColor(255, 0, 0, 128) << qRound(0.45 * 128);
    QTest::newRow("opaque") << QColor(Qt::red) << qRound(0.45 * 255);
}

void TestWidgetGlow::glowAlphaFollowsTheColoursOwn()
{
    QFETCH(QColor, color);
    QFETCH(int, alpha);
    QCOMPARE(WidgetGlow::ringColor(color, 0.0).alpha(), alpha);
    const QColor page(0xF6, 0xF6, 0xF8);
    Card host(page);
    WidgetGlowParams params;
    params.glowColor = color;
    params.animate = false;
    auto *glow = new WidgetGlow(new QWidget, params, &host);
    glow->setGeometry(40, 40, 100, 30);
    host.resize(200, 120);
    host.show();
    // The point lies inside the glow's rectangle, and the plain QWidget child paints nothing over
    // it, so the ring shows through.
    const QColor behind = host.grab().toImage().pixelColor(60, 55);
    // Works both ways: a transparent glow must leave the page colour exact, and a visible one must
    // change it.
    QCOMPARE(behind == page, alpha == 0);
}

void TestWidgetGlow::turningOffShrinksBackThenStops()
{
    WidgetGlowParams params;
    params.glowColor = Qt::blue;
    params.durationMs = 200;
    WidgetGlow glow(new QLabel(QStringLiteral("x")), params);
    glow.resize(50, 20);
    QVERIFY(glow.isRunning());
    // Waits until the rings have clearly grown, so that turning off has something to shrink back
    // from and the next isRunning() check is not left to chance.
    QTRY_VERIFY(glow.value() > 0.3);
    glow.setAnimate(false);
    QVERIFY(glow.isRunning()); // still shrinking
    QTRY_VERIFY(!glow.isRunning());
    QCOMPARE(glow.value(), 0.0);
}

void TestWidgetGlow::removedDuringTheDelayNeverStarts()
{
    WidgetGlowParams params;
    params.glowColor = Qt::blue;
    params.startDelayMs = 300;
    auto *glow = new WidgetGlow(new QLabel(QStringLiteral("x")), params);
    // No event loop runs between construction and delete, so the delay is still pending when the
    // glow goes.
    QVERIFY(!glow->isRunning());
    QPointer<WidgetGlow> guard(glow);
    delete glow;
    QVERIFY(!guard);

    // A glow made after it with the same delay starts after the removed one's delay ran out:
    // nothing may have run on the removed glow meanwhile.
    WidgetGlow later(new QLabel(QStringLiteral("y")), params);
    QVERIFY(!later.isRunning());
    QTRY_VERIFY(later.isRunning());
}

void TestWidgetGlow::blendMaskMultipliesWithTheCard()
{
    const QColor cardColor(200, 220, 240);
    Card card(cardColor);
    auto *mask = new BlendMask(new Picture, QPainter::CompositionMode_Multiply, 1.0, &card);
    mask->setGeometry(10, 10, 40, 40);
    card.resize(60, 60);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QImage picture = card.grab().toImage();
    // Card (15, 15) is mask (5, 5), where the picture is white: 255 * c / 255 leaves each channel
    // as it was. Card (30, 30) is mask (20, 20), inside the black square.
    QCOMPARE(picture.pixelColor(15, 15), cardColor);         // white takes the card's colour
    QCOMPARE(picture.pixelColor(30, 30), QColor(Qt::black)); // black stays black
}

QTEST_MAIN(TestWidgetGlow)
#include "test_widget_glow.moc"
