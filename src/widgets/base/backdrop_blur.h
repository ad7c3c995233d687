#pragma once

#include <QBrush>
#include <QImage>
#include <QPixmap>

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace BackdropBlur {

// A separable Gaussian blur with the given sigma; pixels past the edges repeat the edge pixel.
[[nodiscard]] QImage blurred(const QImage &source, double sigma);

// What `target` currently shows, without `exclude` (when given, it is hidden for the capture),
// blurred with `sigma`.
[[nodiscard]] QPixmap snapshot(QWidget *target, double sigma, QWidget *exclude = nullptr);

// An overlay's ground: `backdrop` stretched over `rect` (or `fallback` while there is no backdrop;
// nothing when no fallback is given), then `tint` over it.
void paint(QPainter &painter, const QRect &rect, const QPixmap &backdrop, const QColor &tint,
           const QBrush &fallback = Qt::NoBrush);

} // namespace BackdropBlur
