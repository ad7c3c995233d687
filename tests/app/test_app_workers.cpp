// The app's jobs keep off Qt's own threads: a large antialiased fill, which Qt's raster engine
// splits among the threads of its global pool and waits for, is painted while every thread of the
// app's pool is held by a job.
#include "core/app_workers.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QtTest>

#include <atomic>

class TestAppWorkers final : public QObject {
    Q_OBJECT
private slots:
    void aPaintDoesNotWaitBehindTheAppsJobs();
};

void TestAppWorkers::aPaintDoesNotWaitBehindTheAppsJobs()
{
    QThreadPool &pool = AppWorkers::pool();
    const int threads = pool.maxThreadCount();
    QSemaphore started;
    QSemaphore held;
    std::atomic<int> heldToTheEnd = 0;
    // Each job holds its thread until the paint has ended, and lets go by itself after a while, so
    // that a paint waiting behind them fails the test instead of hanging it.
    for (int t = 0; t < threads; ++t)
        pool.start([&] {
            started.release();
            if (held.tryAcquire(1, 10000))
                ++heldToTheEnd;
        });
    QVERIFY(started.tryAcquire(threads, 10000));
    // Tall enough for thousands of spans: the raster engine hands them to its pool in parts.
    QImage picture(QSize(1600, 1200), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainterPath path;
    path.addRoundedRect(QRectF(10.5, 10.5, 1570.25, 1170.25), 40, 40);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, QColor(20, 110, 220, 170));
    }
    held.release(threads);
    QVERIFY(pool.waitForDone(20000));
    QCOMPARE(heldToTheEnd.load(), threads);
    QVERIFY(picture.pixelColor(800, 600) != QColor(Qt::white));
}

QTEST_MAIN(TestAppWorkers)
#include "test_app_workers.moc"
