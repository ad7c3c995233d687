#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>

class QPainter;

// The rings of a glow (WidgetGlow's rule) drawn from images kept per ring size: ring i of n grows
// by s × factor × i × t around the child's rectangle (s its shorter side) and rings 1 to i are
// filled at every step, so the inner ones look denser. A frame draws one kept image per step (the
// fill of rings 1 to i) instead of filling paths; the growth is kept to an eighth of a pixel, so a
// cycle reuses a few dozen small images.
class GlowRingImages final {
public:
    struct Rings {
        QRectF child;
        int count = 2;
        qreal factor = 0.4;
        qreal radius = 0;
        QColor color; // the fill, alpha included
    };

    // Draws the rings at grown share t (the curve already applied) behind whatever is drawn next.
    void paint(QPainter &painter, const Rings &rings, qreal t, qreal devicePixelRatio = 1.0);
    // The rings as the path rule draws them: one path, rings 1 to i filled at every step.
    static void paintPaths(QPainter &painter, const Rings &rings, qreal t);

    [[nodiscard]] qsizetype cachedImages() const { return m_images.size(); }
    void clear() { m_images.clear(); }

private:
    struct Key {
        int growth; // the step in eighths of a pixel, times 64, plus the ring
        int left;   // the ring's left and top fractions, in eighths
        int top;
        int width; // the child's size, in eighths
        int height;
        int radius;
        int scale; // device pixel ratio, in eighths
        QRgb rgb;
        friend bool operator==(const Key &, const Key &) = default;
    };
    friend size_t qHash(const Key &key, size_t seed) noexcept;

    static QRectF ringRect(const QRectF &child, qreal grow);

    QHash<Key, QImage> m_images;
};
