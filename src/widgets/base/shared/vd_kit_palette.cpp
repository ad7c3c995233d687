#include "widgets/base/shared/vd_kit_palette.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"

#include <QFont>

#include <cmath>

namespace VDKitPalette {

namespace {
const AppColors &colors() { return styles().colors(); }
} // namespace

QColor text() { return colors().textColor; }
QColor muted() { return colors().mutedTextColor; }
QColor accent() { return colors().accentColor; }
QColor error() { return colors().errorColor; }
QColor pageBackground() { return colors().backgroundColor; }
QColor lightGrey() { return colors().hoverColor; }
QColor searchHighlight() { return colors().highlightColor; }
QColor selectedIconForeground() { return colors().lightTextColor; }
QColor transparent() { return QColor(Qt::transparent); }
QColor shadow() { return AppColors::withOpacity(colors().textColor, 0.25); }

QColor withOpacity(const QColor &color, double opacity)
{
    return AppColors::withOpacity(color, std::clamp(opacity, 0.0, 1.0));
}

QColor withAlpha(const QColor &color, int alpha)
{
    QColor c = color;
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QFont font(qreal pixelSize, int weight, qreal letterSpacing)
{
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

} // namespace VDKitPalette
