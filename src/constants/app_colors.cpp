/*
 * Fixes the app's colour values when an AppColors is built and offers two stateless conversions,
 * one for translucency and one for style sheets. Members are initialised in the order the class
 * declares them, so loaderBaseColor, accentTintColor and dangerColor may read colours declared
 * above them. Moving one ahead of its source would read an unset colour.
 */
#include "constants/app_colors.h"

#include <algorithm>
#include <cmath>

// Hover, selected, disabled and the tooltip grey are the Material grey swatch's 100, 300, 400 and
// 600; the theme blue is its blue 500.
AppColors::AppColors()
    : backgroundColor(QColor::fromRgb(0xFC, 0xFC, 0xFF)), darkBlueColor(QColor::fromRgb(0x00, 0x59, 0xC1)),
      textColor(QColor::fromRgb(0x42, 0x42, 0x50)), mutedTextColor(QColor::fromRgb(0x9B, 0x9B, 0xAF)),
      accentColor(QColor::fromRgb(0x1D, 0xA1, 0xF2)), successColor(QColor::fromRgb(0x4C, 0xAF, 0x50)),
      errorColor(QColor::fromRgb(0xDF, 0x51, 0x4C)), lightTextColor(QColor::fromRgb(0xF6, 0xF6, 0xF6)),
      highlightColor(QColor::fromRgb(0xFF, 0xFF, 0xAA)), hoverColor(QColor::fromRgb(0xF5, 0xF5, 0xF5)),
      selectedColor(QColor::fromRgb(0xE0, 0xE0, 0xE0)), disabledColor(QColor::fromRgb(0xBD, 0xBD, 0xBD)),
      loaderBaseColor(withOpacity(mutedTextColor, 0.4)), loaderHighlightColor(withOpacity(mutedTextColor, 0.85)),
      accentTintColor(withOpacity(accentColor, 0.175)), dangerColor(errorColor),
      warningColor(QColor::fromRgb(0xFF, 0xCA, 0x00)), themeDividerColor(QColor::fromRgb(0xA9, 0xA9, 0xA9)),
      themeTooltipColor(QColor::fromRgb(0x75, 0x75, 0x75)), themeBlueColor(QColor::fromRgb(0x21, 0x96, 0xF3)),
      white(QColor::fromRgb(0xFF, 0xFF, 0xFF)), black(QColor::fromRgb(0x00, 0x00, 0x00)),
      invalidWordColor(QColor::fromRgb(0xF4, 0x43, 0x36))
{
}

QColor AppColors::withOpacity(const QColor &color, double opacity)
{
    // The old alpha is replaced, not multiplied: 0.175 gives 44.625, so 45, and anything above 1
    // ends at 255.
    QColor c = color;
    // std::lround rounds halves away from zero.
    c.setAlpha(static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0)));
    return c;
}

QString AppColors::toCss(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb).toUpper();
    // textColor at opacity 0.4 comes out as "rgba(66, 66, 80, 102)".
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}
