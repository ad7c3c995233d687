#pragma once

#include <QColor>
#include <QString>

#include <cmath>

// The kit's colours until the app-wide style set is available; every style struct of the kit's
// second half takes its defaults from here, so switching over is one file.
namespace KitPalette {

inline QColor text() { return QColor::fromRgba(0xFF424250); }
inline QColor muted() { return QColor::fromRgba(0xFF9B9BAF); }
inline QColor accent() { return QColor::fromRgba(0xFF1DA1F2); }
inline QColor error() { return QColor::fromRgba(0xFFDF514C); }
inline QColor success() { return QColor::fromRgba(0xFF4CAF50); }
inline QColor darkBlue() { return QColor::fromRgba(0xFF0059C1); }
inline QColor pageBackground() { return QColor::fromRgba(0xFFFCFCFF); }
inline QColor nearWhite() { return QColor::fromRgba(0xFFF6F6F6); }
inline QColor white() { return QColor::fromRgba(0xFFFFFFFF); }

// The colour with its alpha set to round(opacity * 255), halves away from zero.
inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlpha(static_cast<int>(std::lround(opacity * 255.0)));
    return color;
}

// The colour in style-sheet form.
inline QString css(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace KitPalette
