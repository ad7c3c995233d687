/*
 * Draws the rings of a glow as rounded rectangles growing around a child, either straight as paths
 * or from kept images. Both ways share ringRect() and one overlap rule: step i fills rings 1 to i,
 * so the innermost ring is covered once per step. The image way rounds its measures to eighths of
 * a pixel, looks up each step's image under them, renders it when absent and draws it at the
 * child's place. Images stay in m_images until clear().
 */
#include "glow_ring_images.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr qreal eighths = 8.0;

int toEighths(qreal value)
{
    return static_cast<int>(std::lround(value * eighths));
}

// The share of a pixel past the whole pixel below, in eighths (0 to 7).
int fractionInEighths(qreal value)
{
    // The clamp keeps a fraction that rounds up within range: 10.97 leaves 0.97, which rounds to 8
    // eighths and is kept as 7.
    const int whole = static_cast<int>(std::floor(value));
    return std::clamp(toEighths(value - whole), 0, 7);
}
} // namespace

size_t qHash(const GlowRingImages::Key &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.growth, key.left, key.top, key.width, key.height, key.radius, key.scale, key.rgb);
}

// `grow` is the growth of the whole width and height, so 8 moves each edge out by 4 and the centre
// stays put.
QRectF GlowRingImages::ringRect(const QRectF &child, qreal grow)
{
    return {child.left() - grow / 2.0, child.top() - grow / 2.0, child.width() + grow, child.height() + grow};
}

void GlowRingImages::paintPaths(QPainter &painter, const Rings &rings, qreal t)
{
    if (rings.color.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rings.color);
    QPainterPath path;
    // Nested rings overlap in one path; the default odd-even rule would leave holes where two of
    // them cover each other.
    path.setFillRule(Qt::WindingFill);
    const qreal s = std::min(rings.child.width(), rings.child.height());
    for (int i = 1; i <= rings.count; ++i) {
        path.addRoundedRect(ringRect(rings.child, s * rings.factor * i * t), rings.radius, rings.radius);
        painter.drawPath(path);
    }
    painter.restore();
}

void GlowRingImages::paint(QPainter &painter, const Rings &rings, qreal t, qreal devicePixelRatio)
{
    if (rings.color.alpha() == 0)
        return;
    const qreal s = std::min(rings.child.width(), rings.child.height());
    // Ring j grows by j times one step; the step is kept to an eighth of a pixel.
    const qreal step = std::round(s * rings.factor * t * eighths) / eighths;
    const QPointF childOrigin(std::floor(rings.child.left()), std::floor(rings.child.top()));
    // Only the fraction of the child's position is left, so children at different whole pixels
    // share images.
    const QRectF child = rings.child.translated(-childOrigin);
    // Step i fills the path of rings 1 to i, as the path rule does: its image is that fill.
    painter.save();
    // The images are filled opaque and the colour's alpha comes in here, so one image serves a
    // colour at any alpha.
    painter.setOpacity(painter.opacity() * rings.color.alphaF());
    for (int i = 1; i <= rings.count; ++i) {
        const QRectF outer = ringRect(child, step * i);
        const QPointF origin(std::floor(outer.left()), std::floor(outer.top()));
        // The factor 64 keeps ring numbers up to 63 apart from the growth: a step of 4 pixels is
        // 32 eighths, so ring 2 gets 32 * 64 + 2 = 2050.
        const Key key{toEighths(step) * 64 + i,
                      fractionInEighths(rings.child.left()),
                      fractionInEighths(rings.child.top()),
                      toEighths(child.width()),
                      toEighths(child.height()),
                      toEighths(rings.radius),
                      toEighths(devicePixelRatio),
                      rings.color.rgb()};
        auto found = m_images.constFind(key);
        if (found == m_images.cend()) {
            // Measured from the whole-pixel origin, plus one spare pixel: a child at 0.25, 40
            // wide, grown by 8 spans -3.75 to 44.25; from origin -4 that is 48.25, so 50 pixels at
            // ratio 1.
            const QSize size(static_cast<int>(std::ceil((outer.right() - origin.x()) * devicePixelRatio)) + 1,
                             static_cast<int>(std::ceil((outer.bottom() - origin.y()) * devicePixelRatio)) + 1);
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(devicePixelRatio);
            image.fill(Qt::transparent);
            QPainter draw(&image);
            draw.setRenderHint(QPainter::Antialiasing);
            draw.setPen(Qt::NoPen);
            QColor solid = rings.color;
            solid.setAlpha(255);
            draw.setBrush(solid);
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            for (int j = 1; j <= i; ++j)
                path.addRoundedRect(ringRect(child, step * j).translated(-origin), rings.radius, rings.radius);
            draw.drawPath(path);
            draw.end();
            found = m_images.insert(key, image);
        }
        painter.drawImage(childOrigin + origin, *found);
    }
    painter.restore();
}
