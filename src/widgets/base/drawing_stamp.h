#pragma once

#include <QImage>
#include <QRectF>
#include <QVariant>

#include <functional>

class QPainter;

// A drawing that repeats row after row or paint after paint (a row's hairline, a placeholder row's
// bars, a divider's line), drawn once into an image and copied where it is needed next: a copy
// blends as one rectangle, where a long antialiased line is filled span by span (handed out to
// the painting threads when there are many). Where a copy would not give the very
// pixels of drawing it there (a scaled or rotated painter, a fractional place, a blend other than
// plain source-over, an opacity), the drawing is done there instead.
class DrawingStamp final {
public:
    // Draws in the painter's coordinates, as it would straight onto the painter at `rect`.
    using Draw = std::function<void(QPainter *painter, const QRectF &rect)>;

    // Paints `draw` for `rect`; `key` holds what the drawing depends on beyond the rectangle's
    // size and the painter's direction (colours, columns), and a new key draws the image again.
    // Nothing of the drawing may fall more than `margin` outside `rect`.
    void paint(QPainter *painter, const QRectF &rect, const QVariant &key, const Draw &draw, int margin = 2);
    // Whether the last paint copied the image (rather than drawing in place).
    [[nodiscard]] bool lastCopied() const { return m_lastCopied; }

private:
    QImage m_image;
    QSizeF m_size;
    QVariant m_key;
    int m_direction = -1;
    bool m_lastCopied = false;
};
