/*
 * Paints the same row picture onto two images with equal backgrounds, straight onto one and
 * through DrawingStamp onto the other, and compares the images pixel for pixel. The table-driven
 * test does this for four rows under various formats, painter states, directions and places, and
 * asks lastCopied() after each row which way the stamp took. The second test changes the key or
 * the size between calls on a single stamp, so a picture kept too long would show as a difference.
 * Both painters must get the same preparation and be finished before the images are compared.
 */
#include "widgets/base/drawing_stamp.h"

#include <QtTest>

#include <QPainter>

namespace {

// A background every pixel of which differs from its neighbours, so that a blend rounded another
// way shows.
QImage stampBackground(QImage::Format format)
{
    // The factors make neighbours differ by steps that wrap at 256: pixel (0, 0) is (0, 0, 91),
    // (1, 0) is (37, 5, 91) and (0, 1) is (11, 53, 91).
    QImage image(160, 90, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y + 91) % 256));
    return image;
}

// The thin line under a row, as the lists draw it.
void stampHairline(QPainter *p, const QRectF &row)
{
    // The same painter goes on to the next row, so the hint and pen set here must not stay on it.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(30, 40, 200, 180), 0.5));
    // For a row from 0 to 20 the line is centred on 19. Half a pixel wide and antialiased, it
    // covers parts of two pixel rows, so its colour is blended with the background.
    const qreal y = row.top() + row.height() - 1;
    p->drawLine(QLineF(row.left(), y, row.left() + row.width(), y));
    p->restore();
}

// Rounded bars placed by the painter's direction, as the placeholder rows draw them.
void stampBars(QPainter *p, const QRectF &row)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(120, 130, 140, 200));
    for (const qreal x : {4.0, 40.0, 97.0}) {
        QRectF bar(row.left() + x, row.top() + 5, 30, 13);
        // Mirrors the bar within the row: in a row from 0 to 150 the bar at 4 to 34 moves to 0 +
        // 150 - 34 = 116 and ends at 146, again 4 from the edge.
        if (p->layoutDirection() == Qt::RightToLeft)
            bar.moveLeft(row.left() + row.right() - bar.right());
        p->drawRoundedRect(bar, 6.5, 6.5);
    }
    p->restore();
}

// Goes through the data table as an int and is cast back in the test.
enum class StampPainter { plain, translated, scaled, halfOpaque, multiplied };

void stampPrepare(QPainter &painter, StampPainter kind, Qt::LayoutDirection direction)
{
    // Called with the same arguments for both painters, so that the only difference left between
    // the images is how the rows were drawn.
    painter.setLayoutDirection(direction);
    switch (kind) {
    case StampPainter::plain: break;
    // Whole pixels, so a row at whole coordinates still lands on whole pixels and can be copied.
    case StampPainter::translated: painter.translate(3, -2); break;
    case StampPainter::scaled: painter.scale(1.5, 1.5); break;
    case StampPainter::halfOpaque: painter.setOpacity(0.5); break;
    case StampPainter::multiplied: painter.setCompositionMode(QPainter::CompositionMode_Multiply); break;
    }
}

} // namespace

// A drawing repeated row after row and copied from one drawing of it: every pixel as drawing it
// in place, wherever the copy could not be exact (the painter scaled, the row at a fractional
// place, an opacity, another blend) by drawing it in place.
class TestDrawingStamp final : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this first and then calls the test of the same name once for each row added here.
    void copiesGiveThePixelsOfDrawingInPlace_data();
    void copiesGiveThePixelsOfDrawingInPlace();
    void aNewKeyOrSizeDrawsTheStampAgain();
};

void TestDrawingStamp::copiesGiveThePixelsOfDrawingInPlace_data()
{
    QTest::addColumn<bool>("bars");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("painter");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QRectF>("first");
    QTest::addColumn<bool>("copied");

    const QImage::Format opaque = QImage::Format_RGB32;
    const QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;
    const auto plain = int(StampPainter::plain);
    QTest::newRow("line, opaque") << false << opaque << plain << Qt::LeftToRight << QRectF(0, 0, 150, 20) << true;
    // From -7 to 163 across and from -12 down, the first row is cut at the left, top and right of
    // the 160 by 90 image.
    QTest::newRow("line, premultiplied, cut by the edges")
        << false << premultiplied << plain << Qt::LeftToRight << QRectF(-7, -12, 170, 20) << true;
    QTest::newRow("line, translated painter")
        << false << opaque << int(StampPainter::translated) << Qt::LeftToRight << QRectF(5, 3, 140, 20) << true;
    QTest::newRow("bars, left to right") << true << opaque << plain << Qt::LeftToRight << QRectF(2, 1, 150, 20) << true;
    QTest::newRow("bars, right to left") << true << premultiplied << plain << Qt::RightToLeft << QRectF(0, 4, 150, 20)
                                         << true;
    QTest::newRow("scaled: drawn in place")
        << true << opaque << int(StampPainter::scaled) << Qt::LeftToRight << QRectF(0, 0, 100, 20) << false;
    QTest::newRow("fractional place: drawn in place")
        << false << opaque << plain << Qt::LeftToRight << QRectF(0.5, 0.25, 150, 20) << false;
    QTest::newRow("opacity: drawn in place")
        << true << opaque << int(StampPainter::halfOpaque) << Qt::LeftToRight << QRectF(0, 0, 150, 20) << false;
    QTest::newRow("another blend: drawn in place")
        << true << premultiplied << int(StampPainter::multiplied) << Qt::LeftToRight << QRectF(0, 0, 150, 20) << false;
}

void TestDrawingStamp::copiesGiveThePixelsOfDrawingInPlace()
{
    QFETCH(bool, bars);
    QFETCH(QImage::Format, format);
    QFETCH(int, painter);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QRectF, first);
    QFETCH(bool, copied);
    const DrawingStamp::Draw draw = bars ? &stampBars : &stampHairline;

    // Four rows one under the other, each drawn in place on one image and stamped on the other.
    QImage inPlace = stampBackground(format);
    // Starts from identical pixels; the images share their data only until one of them is painted
    // on.
    QImage stamped = inPlace;
    DrawingStamp stamp;
    {
        // The block ends both painters before the images are compared.
        QPainter a(&inPlace);
        QPainter b(&stamped);
        stampPrepare(a, StampPainter(painter), direction);
        stampPrepare(b, StampPainter(painter), direction);
        for (int row = 0; row < 4; ++row) {
            // Moves by whole row heights, so a fractional place stays fractional: 0.25 becomes
            // 20.25, 40.25 and 60.25.
            const QRectF rect = first.translated(0, row * first.height());
            draw(&a, rect);
            stamp.paint(&b, rect, QStringLiteral("rows"), draw);
            // Holds from the first row on, so the call that has to make the stamp must report a
            // copy too.
            QCOMPARE(stamp.lastCopied(), copied);
        }
    }
    QCOMPARE(stamped, inPlace);
    // Without this the test would also pass if neither side had drawn anything.
    QVERIFY(inPlace != stampBackground(format));
}

void TestDrawingStamp::aNewKeyOrSizeDrawsTheStampAgain()
{
    DrawingStamp stamp;
    // The returned drawing holds the colour by value, so it stays valid after this call.
    const auto line = [](const QColor &color) {
        return [color](QPainter *p, const QRectF &row) {
            p->setPen(color);
            p->drawLine(QLineF(row.left(), row.bottom() - 1, row.right(), row.bottom() - 1));
        };
    };
    struct Step {
        QColor color;
        QRectF rect;
    };
    // Changes the key first, red to blue at the same size, then the width from 150 to 90 under the
    // same key, then the width back to 150 with the height at 24 instead of 20.
    const QList<Step> steps{{Qt::red, QRectF(0, 0, 150, 20)},
                            {Qt::blue, QRectF(0, 20, 150, 20)},
                            {Qt::blue, QRectF(0, 40, 90, 20)},
                            {Qt::blue, QRectF(0, 60, 150, 24)}};
    QImage inPlace = stampBackground(QImage::Format_RGB32);
    QImage stamped = inPlace;
    QPainter a(&inPlace);
    QPainter b(&stamped);
    for (const Step &step : steps) {
        line(step.color)(&a, step.rect);
        // The colour serves as the key because, apart from the size, it is what changes the
        // picture.
        stamp.paint(&b, step.rect, step.color, line(step.color));
        QVERIFY(stamp.lastCopied());
    }
    // Painting must be over before the images are read.
    a.end();
    b.end();
    QCOMPARE(stamped, inPlace);
}

QTEST_MAIN(TestDrawingStamp)
#include "test_drawing_stamp.moc"
