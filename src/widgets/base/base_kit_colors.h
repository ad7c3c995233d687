#pragma once

#include "constants/app_styles.h"

#include <QColor>
#include <QString>

// The app's palette as the kit's second half reads it for its style defaults.
namespace KitPalette {

inline QColor text() { return styles().colors().textColor; }
inline QColor muted() { return styles().colors().mutedTextColor; }
inline QColor accent() { return styles().colors().accentColor; }
inline QColor error() { return styles().colors().errorColor; }
inline QColor success() { return styles().colors().successColor; }
inline QColor darkBlue() { return styles().colors().darkBlueColor; }
inline QColor pageBackground() { return styles().colors().backgroundColor; }
inline QColor nearWhite() { return styles().colors().lightTextColor; }
inline QColor white() { return styles().colors().white; }
inline QColor toolkitBlue() { return styles().colors().themeBlueColor; }
inline QColor tooltipGrey() { return styles().colors().themeTooltipColor; }

// The colour with its alpha set to round(opacity * 255).
inline QColor withOpacity(const QColor &color, double opacity) { return AppColors::withOpacity(color, opacity); }

// The colour in style-sheet form.
inline QString css(const QColor &color) { return AppColors::toCss(color); }

} // namespace KitPalette
