#pragma once

#include <QImage>
#include <QPixmap>

class QWidget;

namespace BackdropBlur {

// A separable Gaussian blur with the given sigma; pixels past the edges repeat the edge pixel.
[[nodiscard]] QImage blurred(const QImage &source, double sigma);

// What `target` currently shows, without `exclude` (when given, it is hidden for the capture),
// blurred with `sigma`.
[[nodiscard]] QPixmap snapshot(QWidget *target, double sigma, QWidget *exclude = nullptr);

} // namespace BackdropBlur
