/*
 * Draws once into an image and copies it on later paints while the size, the key and the layout
 * direction stay the same. paint() first decides whether a copy would match; if not, it draws in
 * place and leaves the stored image untouched.
 */
#include "drawing_stamp.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

bool stampIsWhole(qreal value)
{
    return value == std::floor(value);
}

} // namespace

void DrawingStamp::paint(QPainter *painter, const QRectF &rect, const QVariant &key, const Draw &draw, int margin)
{
    const QTransform device = painter->deviceTransform();
    // Drawn in device pixels at whole offsets the copy lands on exactly the pixels the drawing
    // would cover, blended the same way (premultiplied source-over of the same coverage).
    const bool copies = device.type() <= QTransform::TxTranslate && stampIsWhole(device.dx())
                        && stampIsWhole(device.dy()) && stampIsWhole(rect.left()) && stampIsWhole(rect.top())
                        && painter->opacity() == 1.0
                        && painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    m_lastCopied = copies;
    if (!copies) {
        draw(painter, rect);
        return;
    }
    const int direction = int(painter->layoutDirection());
    // The font, pen, brush and render hints are handed to the drawing but not compared here, so
    // the key must cover them where the drawing relies on them.
    if (m_image.isNull() || m_size != rect.size() || m_key != key || m_direction != direction) {
        // A rect of 100.5 by 1 with margin 2 makes an image of 105 by 5. Drawing at (2, 2) and
        // copying to 2 pixels left of and above the rect puts it back in place.
        const QSize size(int(std::ceil(rect.width())) + 2 * margin, int(std::ceil(rect.height())) + 2 * margin);
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        QPainter stamp(&m_image);
        stamp.setLayoutDirection(painter->layoutDirection());
        stamp.setFont(painter->font());
        stamp.setPen(painter->pen());
        stamp.setBrush(painter->brush());
        stamp.setRenderHints(painter->renderHints());
        const QRectF at(margin, margin, rect.width(), rect.height());
        draw(&stamp, at);
        m_size = rect.size();
        m_key = key;
        m_direction = direction;
    }
    painter->drawImage(QPointF(rect.left() - margin, rect.top() - margin), m_image);
}
