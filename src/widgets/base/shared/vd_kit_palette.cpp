#include "widgets/base/shared/vd_kit_palette.h"

#include <cmath>

namespace VDKitPalette {

QColor text() { return QColor::fromRgba(0xFF424250); }
QColor muted() { return QColor::fromRgba(0xFF9B9BAF); }
QColor accent() { return QColor::fromRgba(0xFF1DA1F2); }
QColor error() { return QColor::fromRgba(0xFFDF514C); }
QColor pageBackground() { return QColor::fromRgba(0xFFFCFCFF); }
QColor lightGrey() { return QColor::fromRgba(0xFFF5F5F5); }
QColor searchHighlight() { return QColor::fromRgba(0xFFFFFFAA); }
QColor selectedIconForeground() { return QColor::fromRgba(0xFFF6F6F6); }
QColor transparent() { return QColor(Qt::transparent); }

QColor withOpacity(const QColor &color, double opacity)
{
    QColor c = color;
    c.setAlpha(static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0)));
    return c;
}

QColor withAlpha(const QColor &color, int alpha)
{
    QColor c = color;
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QFont font(qreal pixelSize, int weight, qreal letterSpacing)
{
    QFont f(QStringLiteral("VtxSans"));
    f.setFamilies({QStringLiteral("VtxSans"), QStringLiteral("Inter")});
    f.setPointSizeF(pixelSize * 0.75);
    f.setWeight(static_cast<QFont::Weight>(weight));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QFont iconFont(qreal pixelSize)
{
    QFont f(QStringLiteral("Material Icons"));
    f.setPointSizeF(pixelSize * 0.75);
    return f;
}

} // namespace VDKitPalette
