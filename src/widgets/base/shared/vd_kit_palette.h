#pragma once

#include <QColor>
#include <QFont>

// The kit's palette and type scale in one place, so that every component reads the same
// colours and fonts.
namespace VDKitPalette {

[[nodiscard]] QColor text();
[[nodiscard]] QColor muted();
[[nodiscard]] QColor accent();
[[nodiscard]] QColor error();
[[nodiscard]] QColor pageBackground();
[[nodiscard]] QColor lightGrey();
[[nodiscard]] QColor searchHighlight();
[[nodiscard]] QColor selectedIconForeground();
[[nodiscard]] QColor transparent();

// The colour with its alpha set to round(opacity × 255).
[[nodiscard]] QColor withOpacity(const QColor &color, double opacity);
// The colour with its alpha set to the given 0..255 value.
[[nodiscard]] QColor withAlpha(const QColor &color, int alpha);

// The app's UI font at a size in logical pixels and a CSS-style weight (400 regular, 500 medium).
[[nodiscard]] QFont font(qreal pixelSize, int weight = 400, qreal letterSpacing = 0);
// The outline icon font at a size in logical pixels.
[[nodiscard]] QFont iconFont(qreal pixelSize);

} // namespace VDKitPalette
