#include "presentations/root/welcome/welcome_page_row_tile.h"
#include "widgets/base/shared/shell_styles.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

using namespace ShellStyles;

// A welcome tile without a picture file draws its rounded fill and glyph as it drew them in place,
// whether the fill is drawn for this paint or kept from the one before, in either direction.
class TestWelcomePageTile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keptFillShowsThePixelsDrawnInPlace_data();
    void keptFillShowsThePixelsDrawnInPlace();
};

namespace {

// The picture as it was drawn in place: clipped to its rounded box, filled with the gradient, the
// glyph in the middle.
QImage drawnInPlace(QSize size, const QString &glyph, Qt::LayoutDirection direction)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 14, 14);
    painter.setClipPath(clip);
    QLinearGradient fill(0, 0, size.width(), size.height());
    fill.setColorAt(0, withOpacity(accentColor(), 0.16));
    fill.setColorAt(1, withOpacity(darkBlueColor(), 0.22));
    painter.fillPath(clip, fill);
    painter.setPen(darkBlueColor());
    painter.setFont(iconFont(Looks::tileGlyphSize));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
    return image;
}

QImage rendered(QWidget *picture, Qt::LayoutDirection direction)
{
    QImage image(picture->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    // Over the white alone: without the window's background that a render draws first.
    picture->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

void TestWelcomePageTile::keptFillShowsThePixelsDrawnInPlace_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestWelcomePageTile::keptFillShowsThePixelsDrawnInPlace()
{
    QFETCH(Qt::LayoutDirection, direction);
    const QString glyph = QStringLiteral("\ue8f9");
    WelcomePageRowTile tile(QStringLiteral("Products"), QStringLiteral("Check out our portfolio"), QString(), glyph,
                            {});
    tile.adjustSize();
    QWidget *picture = tile.picture();
    const QImage expected = drawnInPlace(picture->size(), glyph, direction);
    QCOMPARE(rendered(picture, direction), expected);
    QCOMPARE(rendered(picture, direction), expected);
}

QTEST_MAIN(TestWelcomePageTile)
#include "test_welcome_page_tile.moc"
