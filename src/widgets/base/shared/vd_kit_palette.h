#pragma once

#include <QColor>
#include <QFont>

#include <optional>

class QWidget;

// The kit's fonts in one place, so that every component draws its texts alike. Colours come from
// the app's one palette, styles().colors() (constants/app_styles.h); sizes from AppTypeScale.
namespace VDKitPalette {

// The colour with its alpha set to the given 0..255 value.
[[nodiscard]] QColor withAlpha(const QColor &color, int alpha);

// The app's UI font at a size in logical pixels and a CSS-style weight (400 regular, 500 medium).
[[nodiscard]] QFont font(qreal pixelSize, int weight = 400, qreal letterSpacing = 0);
// The outline icon font at a size in logical pixels.
[[nodiscard]] QFont iconFont(qreal pixelSize);
// Gives `widget` its own font (what it has now, its family kept) at a size in logical pixels and a
// weight, with the letter spacing when one is given.
void setPixelFont(QWidget *widget, int pixelSize, QFont::Weight weight,
                  std::optional<qreal> letterSpacing = std::nullopt);
// Gives `widget` its own font (what it has now) at a size in logical pixels; its weight, family,
// spacing and every other property stay as they were.
void setPixelSize(QWidget *widget, int pixelSize);
// Gives `widget` (a label, a glyph, a frame's line) its own text colour: its palette's window
// text, in every colour group.
void setTextColor(QWidget *widget, const QColor &color);

} // namespace VDKitPalette
