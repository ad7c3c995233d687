/*
 * Cuts one fill into strips of device rows by running the same callback under a new clip for each
 * strip.
 */
#include "banded_fill.h"

#include <QPainter>
#include <QtMath>

void fillInBands(QPainter *painter, const QRectF &bounds, const std::function<void()> &fill)
{
    constexpr int kBandPixels = 13;
    const QTransform device = painter->deviceTransform();
    // Only translation and even, positive scaling pass, so bands map back to upright rectangles.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() != device.m11()) {
        fill();
        return;
    }
    const QRectF onDevice = device.mapRect(bounds);
    const QTransform back = device.inverted();
    const int left = qFloor(onDevice.left()) - 1;
    const int width = qCeil(onDevice.width()) + 3;
    const int bottom = qCeil(onDevice.bottom());
    for (int top = qFloor(onDevice.top()); top < bottom; top += kBandPixels) {
        painter->save();
        // The last band takes what is left: 30 rows give 13, 13 and 4.
        painter->setClipRect(back.mapRect(QRectF(left, top, width, std::min(kBandPixels, bottom - top))),
                             Qt::IntersectClip);
        fill();
        painter->restore();
    }
}
