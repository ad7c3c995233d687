#pragma once

#include <QColor>

// The colours of the five quote statuses, which the app's palette does not name.
namespace QuoteStatusColors {

inline QColor open()
{
    return QColor::fromRgb(0xFF, 0xC1, 0x07);
}
inline QColor review()
{
    return QColor::fromRgb(0xFF, 0x98, 0x00);
}
inline QColor lost()
{
    return QColor::fromRgb(0xF4, 0x43, 0x36);
}
inline QColor won()
{
    return QColor::fromRgb(0x4C, 0xAF, 0x50);
}
inline QColor expired()
{
    return QColor::fromRgb(0x75, 0x75, 0x75);
}

} // namespace QuoteStatusColors
