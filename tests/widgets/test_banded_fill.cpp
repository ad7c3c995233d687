#include "widgets/base/banded_fill.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QtTest>

#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QThreadPool>

#include <thread>

namespace {

// A background every pixel of which differs from its neighbours, so that a coverage rounded
// another way shows.
QImage bandedBackground(const QSize &size, qreal scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(200 + (x * 7 + y * 3) % 50, 210 + x * 5 % 40, 230 + y * 11 % 20));
    image.setDevicePixelRatio(scale);
    return image;
}

// Holds every thread of the shared pool until released, at the latest after `release`: a fill
// handed to the pool meanwhile waits for that.
class HeldPool final {
public:
    explicit HeldPool(std::chrono::milliseconds release) : m_count(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_count; ++i)
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_held.acquire();
            });
        m_started.acquire(m_count);
        // Let go once the test is done with the pool, or at the latest after `release`.
        m_releaser = std::thread([this, release] {
            (void)m_done.tryAcquire(1, int(release.count()));
            m_held.release(m_count);
        });
    }
    ~HeldPool()
    {
        m_done.release();
        m_releaser.join();
        QThreadPool::globalInstance()->waitForDone();
    }
    HeldPool(const HeldPool &) = delete;
    HeldPool &operator=(const HeldPool &) = delete;

private:
    const int m_count;
    QSemaphore m_started;
    QSemaphore m_held;
    QSemaphore m_done;
    std::thread m_releaser;
};

} // namespace

// Fills run band by band keep every pixel of the fill run whole, and the painting thread never
// waits for the shared pool's threads, at the scales and offsets the app paints at.
class TestBandedFill final : public QObject {
    Q_OBJECT
private slots:
    void bandsPaintTheWholeFill_data();
    void bandsPaintTheWholeFill();
    void aRoundedButtonIsPaintedWithoutThePool();
};

void TestBandedFill::bandsPaintTheWholeFill_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("offset");
    QPainterPath chip;
    chip.addRoundedRect(QRectF(10.5, 6.5, 96.25, 31), 16, 16);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(3.3, 2.7, 301.55, 26), 13, 13);
    QPainterPath oneSide;
    oneSide.moveTo(20, 4);
    oneSide.lineTo(140, 4);
    oneSide.arcTo(QRectF(120, 4, 40, 40), 90, -180);
    oneSide.lineTo(20, 44);
    oneSide.closeSubpath();
    QPainterPath ring;
    ring.addEllipse(QRectF(40.2, 1.1, 58.7, 58.7));
    ring.addEllipse(QRectF(52.2, 13.1, 34.7, 34.7));
    const QList<std::pair<const char *, QPainterPath>> paths{
        {"chip", chip}, {"pill", pill}, {"one side rounded", oneSide}, {"ring", ring}};
    for (const auto &[name, path] : paths)
        for (const qreal scale : {1.0, 1.25, 2.0})
            for (const QPointF &offset : {QPointF(0, 0), QPointF(0.4, 3.7), QPointF(-5, 11)})
                QTest::addRow("%s, scale %g, at %g,%g", name, scale, offset.x(), offset.y()) << path << scale << offset;
}

void TestBandedFill::bandsPaintTheWholeFill()
{
    QFETCH(QPainterPath, path);
    QFETCH(qreal, scale);
    QFETCH(QPointF, offset);
    const QBrush brush(QColor(20, 110, 220, 170));
    QImage expected = bandedBackground(QSize(340, 80), scale);
    QImage painted = expected.copy();
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        painter.fillPath(path, brush);
    }
    {
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset);
        fillInBands(&painter, path.controlPointRect(), [&] { painter.fillPath(path, brush); });
    }
    QVERIFY(painted == expected);
}

// A filled, rounded button painted while every thread of the shared pool is busy: painted at
// once, not after the pool lets go.
void TestBandedFill::aRoundedButtonIsPaintedWithoutThePool()
{
    VDPrimaryTextButton button(QStringLiteral("Prospects"));
    button.resize(button.sizeHint().width() + 40, 40);
    QImage picture(button.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    (void)button.grab();
    qint64 took = 0;
    {
        const HeldPool held(std::chrono::milliseconds(3000));
        QElapsedTimer timer;
        timer.start();
        button.render(&picture);
        took = timer.elapsed();
    }
    QVERIFY2(took < 1500, qPrintable(QStringLiteral("painted after %1 ms").arg(took)));
}

QTEST_MAIN(TestBandedFill)
#include "test_banded_fill.moc"
