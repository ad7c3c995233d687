/*
 * Builds fonts and colours as values, and restyles widgets by changing one property on a copy of
 * their current font or palette and setting it back, which keeps the other properties.
 */
#include "widgets/base/shared/vd_kit_palette.h"

#include "constants/app_fonts.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace VDKitPalette {

QColor withAlpha(const QColor &color, int alpha)
{
    // Out-of-range values are clamped, so 300 becomes 255.
    QColor c = color;
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QFont font(qreal pixelSize, int weight, qreal letterSpacing)
{
    // Pixels become points at 96 pixels to 72 points: 16 gives 12, and 13 gives 9.75, a fraction
    // the setPointSizeF call below keeps.
    QFont f = AppFonts::uiFont(pixelSize * 0.75, weight);
    f.setPointSizeF(pixelSize * 0.75);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QFont iconFont(qreal pixelSize)
{
    return AppFonts::iconFont(static_cast<int>(std::lround(pixelSize)));
}

void setPixelFont(QWidget *widget, int pixelSize, QFont::Weight weight, std::optional<qreal> letterSpacing)
{
    QFont f = widget->font();
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    if (letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    widget->setFont(f);
}

void setPixelSize(QWidget *widget, int pixelSize)
{
    QFont f = widget->font();
    f.setPixelSize(pixelSize);
    widget->setFont(f);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace VDKitPalette
