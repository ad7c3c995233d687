/*
 * Paints the dot in logical units on a pixmap of double density, so `inset` and the tick's points
 * are given in the same units as `size`: 16 gives a 32 by 32 pixmap.
 */
#include "presentations/menu/crm/labels/crm_label_dot.h"

#include "constants/app_colors.h"
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_kit_painters.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

QIcon crmLabelDot(const QColor &color, int size, qreal inset, bool ticked)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    VDKitPainters::fillEllipse(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), color);
    // The tick scales with `size` and ignores `inset`: at size 50 it runs from (14, 26) through
    // (22, 34) to (37, 17).
    if (ticked) {
        QPen pen(styles().colors().white, 2);
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF(
            {QPointF(size * 0.28, size * 0.52), QPointF(size * 0.44, size * 0.68), QPointF(size * 0.74, size * 0.34)}));
    }
    return QIcon(pixmap);
}
