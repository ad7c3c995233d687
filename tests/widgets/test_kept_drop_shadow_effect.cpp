#include "widgets/base/kept_drop_shadow_effect.h"

#include <QtTest>

#include <QPainter>

namespace {

// A surface every pixel of which differs from its neighbours, so that a blend rounded another way
// shows.
class KeptShadowGround final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int y = 0; y < height(); y += 3)
            for (int x = 0; x < width(); x += 3)
                painter.fillRect(x, y, 3, 3, QColor((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x + 91) % 256));
    }
};

// A strip with a caption, filled with `fill` (opaque or translucent).
class KeptShadowStrip final : public QWidget {
public:
    explicit KeptShadowStrip(QColor fill, QWidget *parent) : QWidget(parent), m_fill(std::move(fill)) {}
    void setCaption(const QString &caption)
    {
        m_caption = caption;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_fill);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
        painter.drawEllipse(QRectF(4.5, 3.5, 12, 12));
    }

private:
    QColor m_fill;
    QString m_caption = QStringLiteral("Company name");
};

struct KeptShadowScene {
    KeptShadowGround ground;
    KeptShadowStrip *strip;

    KeptShadowScene(const QColor &fill, QGraphicsDropShadowEffect *effect)
    {
        ground.resize(220, 90);
        strip = new KeptShadowStrip(fill, &ground);
        strip->setGeometry(10, 12, 180, 30);
        effect->setBlurRadius(8);
        effect->setOffset(0, 2);
        effect->setColor(QColor(0, 0, 0, 38));
        strip->setGraphicsEffect(effect);
    }
};

} // namespace

// The shadow kept between paints: every paint gives the pixels of the shadow drawn afresh, kept
// only where the widget's pixels are opaque or clear, drawn again once the widget changes.
class TestKeptDropShadowEffect final : public QObject {
    Q_OBJECT
private slots:
    void paintsWhatTheShadowDrawnAfreshPaints_data();
    void paintsWhatTheShadowDrawnAfreshPaints();
};

void TestKeptDropShadowEffect::paintsWhatTheShadowDrawnAfreshPaints_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("kept");
    QTest::newRow("opaque widget: kept") << QColor(245, 246, 250) << true;
    QTest::newRow("translucent widget: drawn afresh") << QColor(245, 246, 250, 200) << false;
}

void TestKeptDropShadowEffect::paintsWhatTheShadowDrawnAfreshPaints()
{
    QFETCH(QColor, fill);
    QFETCH(bool, kept);
    auto *effect = new KeptDropShadowEffect;
    KeptShadowScene ours(fill, effect);
    KeptShadowScene fresh(fill, new QGraphicsDropShadowEffect);

    // The first paint, one again over the same widget, then one after the widget changed.
    for (const QString &caption : {QString(), QString(), QStringLiteral("Country")}) {
        if (!caption.isEmpty()) {
            ours.strip->setCaption(caption);
            fresh.strip->setCaption(caption);
        }
        const QImage expected = fresh.ground.grab().toImage();
        QCOMPARE(ours.ground.grab().toImage(), expected);
        QCOMPARE(effect->lastKept(), kept);
    }
}

QTEST_MAIN(TestKeptDropShadowEffect)
#include "test_kept_drop_shadow_effect.moc"
