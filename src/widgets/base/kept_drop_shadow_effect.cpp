#include "kept_drop_shadow_effect.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Every pixel opaque or clear: drawn over the shadow the widget leaves the shadow as it was
// where clear and takes the pixel's place where opaque, so the two drawn together onto any
// pixels give what drawing them one after the other does.
bool keptShadowOpaqueOrClear(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha != 0 && alpha != 255)
                return false;
        }
    }
    return true;
}

} // namespace

void KeptDropShadowEffect::draw(QPainter *painter)
{
    m_lastKept = false;
    if (blurRadius() <= 0 && offset().isNull()) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    QPoint at;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &at, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull() || source.devicePixelRatio() != 1.0 || painter->device()->devicePixelRatio() != 1) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    // A widget's drawing is made afresh at every paint: the kept shadow serves while the drawing
    // is the same, pixel for pixel, at the same place.
    const QImage drawn = source.toImage();
    if (m_keptOffset != at || m_keptColor != color() || m_keptShadowOffset != offset() || m_keptRadius != blurRadius()
        || m_keptSource != drawn) {
        m_keptSource = drawn;
        m_keptOffset = at;
        m_keptColor = color();
        m_keptShadowOffset = offset();
        m_keptRadius = blurRadius();
        m_keptUsable = keptShadowOpaqueOrClear(drawn);
        m_kept = QImage();
        if (m_keptUsable) {
            // The shadow and the widget drawn as a paint draws them, into clear pixels: the
            // window maps the device place they are drawn at to the image's corner.
            m_kept = QImage(source.size(), QImage::Format_ARGB32_Premultiplied);
            m_kept.fill(Qt::transparent);
            QPainter kept(&m_kept);
            kept.setWindow(QRect(at, source.size()));
            kept.setViewport(QRect(QPoint(0, 0), source.size()));
            QGraphicsDropShadowEffect::draw(&kept);
        }
    }
    if (!m_keptUsable) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(at, m_kept);
    painter->setWorldTransform(world);
    m_lastKept = true;
}
