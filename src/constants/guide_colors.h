#pragma once

#include <QColor>

// The guide viewer's own tones beside AppColors: a hit that is not the current one, and the
// floating search bar.
namespace GuideColors {

inline QColor hitColor()
{
    return QColor::fromRgb(0xE7, 0xE7, 0xE7);
}
inline QColor searchBarColor()
{
    return QColor::fromRgb(0xDF, 0xDC, 0xDC);
}

} // namespace GuideColors
