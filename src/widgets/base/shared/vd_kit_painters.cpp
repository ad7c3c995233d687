/*
 * Draws the kit's shapes, marks and icons straight onto a caller's painter. The two fill functions
 * leave their pen and brush behind, while the paint functions wrap their work in save and restore;
 * paintSelectionCircle builds on both kinds, so its own save also undoes what fillEllipse changes.
 */
#include "widgets/base/shared/vd_kit_painters.h"

#include "constants/app_styles.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

namespace VDKitPainters {

void fillEllipse(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(box);
}

void fillRoundedRect(QPainter &painter, const QRectF &box, qreal radius, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(box, radius, radius);
}

void paintCheckMark(QPainter &painter, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark is drawn in the largest centred square: in a 30 by 20 box, s is 20 and the square
    // starts 5 in from the left.
    const qreal s = std::min(box.width(), box.height());
    const QPointF o(box.center().x() - s / 2, box.center().y() - s / 2);
    QPainterPath path;
    path.moveTo(o + QPointF(0.2 * s, 0.52 * s));
    path.lineTo(o + QPointF(0.41 * s, 0.72 * s));
    path.lineTo(o + QPointF(0.8 * s, 0.3 * s));
    // The stroke grows with the mark but stops thinning at 1.5: a side of 18 gives 2, a side of 9
    // gives 1.5 instead of 1.
    painter.setPen(QPen(color, std::max(1.5, s / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void paintCheckBox(QPainter &painter, const QRectF &box, bool ticked, const QColor &accent, const QColor &mark,
                   const QColor &border)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the border's width is taken off each side, so the stroke stays inside the box: for 0 to
    // 20 the line runs at 0.5 and 19.5.
    const QRectF square = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ticked ? accent : border, 1));
    painter.setBrush(ticked ? QBrush(accent) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(square, 5, 5);
    painter.restore();
    if (ticked) {
        const qreal s = std::min<qreal>(18, box.width());
        paintCheckMark(painter, QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s), mark);
    }
}

void paintIcon(QPainter &painter, const AppIcon &icon, const QRectF &box, int size, const QColor &color, qreal rotation)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = icon.pixmap(size, color, ratio);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With the origin at the box's centre, the rotation turns the icon on the spot; a size of 20
    // is then drawn from -10 to 10. The source rectangle counts the pixmap's own pixels, so its
    // resolution does not alter the drawn size.
    painter.translate(box.center());
    painter.rotate(rotation);
    painter.drawPixmap(QRectF(-size / 2.0, -size / 2.0, size, size), pixmap, QRectF(pixmap.rect()));
    painter.restore();
}

void paintSelectionCircle(QPainter &painter, const QRectF &box, bool ticked)
{
    constexpr int side = 20;
    const AppColors &colors = styles().colors();
    const QRectF circle(box.center().x() - side / 2.0, box.center().y() - side / 2.0, side, side);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (ticked) {
        fillEllipse(painter, circle, colors.accentColor);
        paintIcon(painter, styles().icons().tickCircle, circle, side, colors.lightTextColor);
    } else {
        // The border's centre line half a pixel in, so that it lies on whole pixels.
        painter.setPen(QPen(colors.textColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.restore();
}

} // namespace VDKitPainters
