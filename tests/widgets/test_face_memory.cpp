#include "widgets/base/face_memory.h"

#include <QtTest>

#include <QPainter>
#include <QPainterPath>

namespace {

// What a row's face draws: a cleared picture, an antialiased rounded chip and a line of text.
void drawRowFace(QPixmap &picture, const QString &text)
{
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath chip;
    chip.addRoundedRect(QRectF(6.5, 4.25, 90, 20), 10, 10);
    painter.fillPath(chip, QColor(40, 120, 200, 180));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(110.25, 18), text);
}

} // namespace

class TestFaceMemory : public QObject {
    Q_OBJECT

private slots:
    void pictureStaysInItsBlockAndGivesItBack();
    void keptBlockPaintsAsNewMemory_data();
    void keptBlockPaintsAsNewMemory();
};

void TestFaceMemory::pictureStaysInItsBlockAndGivesItBack()
{
    const QSize pixels(300, 44);
    const qsizetype bytes = qsizetype(pixels.width()) * 4 * pixels.height();
    while (FaceMemory::prepare(bytes, 1)) {
    }
    const int free = FaceMemory::freeBlocks();
    QVERIFY(free >= 1);
    QVERIFY(!FaceMemory::prepare(bytes, 1));

    const uchar *first = nullptr;
    {
        QPixmap face = FaceMemory::take(pixels);
        QCOMPARE(face.size(), pixels);
        QCOMPARE(FaceMemory::freeBlocks(), free - 1);
        first = face.toImage().constBits();
        // Drawn into where it lies: neither the fill nor a painter copies it to new memory.
        drawRowFace(face, QStringLiteral("Harbour Goods"));
        QCOMPARE(face.toImage().constBits(), first);
        QCOMPARE(FaceMemory::freeBlocks(), free - 1);
    }
    QCOMPARE(FaceMemory::freeBlocks(), free);
    {
        // The block given back is the next face's, a smaller face's too.
        const QPixmap next = FaceMemory::take(QSize(200, 40));
        QCOMPARE(next.toImage().constBits(), first);
        QCOMPARE(next.toImage().bytesPerLine(), 200 * 4);
        // Faces past the kept blocks take new memory, freed when they are dropped.
        const QPixmap more = FaceMemory::take(pixels);
        const QPixmap evenMore = FaceMemory::take(pixels);
        QVERIFY(more.toImage().constBits() != first);
        QCOMPARE(FaceMemory::freeBlocks(), free - 1);
    }
    QCOMPARE(FaceMemory::freeBlocks(), free);
}

void TestFaceMemory::keptBlockPaintsAsNewMemory_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("row, left to right") << QSize(320, 44) << false;
    QTest::newRow("row, right to left") << QSize(320, 44) << true;
    QTest::newRow("narrower than its block") << QSize(257, 31) << false;
}

void TestFaceMemory::keptBlockPaintsAsNewMemory()
{
    QFETCH(QSize, pixels);
    QFETCH(bool, rightToLeft);
    const QString text = rightToLeft ? QStringLiteral("شركة الميناء") : QStringLiteral("Lakeside Traders 42");
    // Blocks that held other faces before, their pixels left behind.
    const QSize widest(320, 44);
    while (FaceMemory::prepare(qsizetype(widest.width()) * 4 * widest.height(), 2)) {
    }
    {
        QPixmap before = FaceMemory::take(widest);
        QPixmap alsoBefore = FaceMemory::take(widest);
        before.fill(Qt::red);
        alsoBefore.fill(Qt::green);
    }
    QPixmap kept = FaceMemory::take(pixels);
    drawRowFace(kept, text);
    QPixmap fresh(pixels);
    drawRowFace(fresh, text);
    QCOMPARE(kept.toImage(), fresh.toImage());
}

QTEST_MAIN(TestFaceMemory)
#include "test_face_memory.moc"
