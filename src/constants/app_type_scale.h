#pragma once

#include <QtGlobal>

// The type scale: the font sizes of the app's texts, in pixels. Screens and the kit take their
// sizes from here (a font, or a kit style's fontSize); a new size is added here, never written
// into a screen.
namespace AppTypeScale {

inline constexpr int size11 = 11;
inline constexpr qreal size11_5 = 11.5;
inline constexpr int size12 = 12;
inline constexpr qreal size12_5 = 12.5;
inline constexpr int size13 = 13;
inline constexpr int size14 = 14;
inline constexpr qreal size14_5 = 14.5;
inline constexpr int size15 = 15;
inline constexpr int size16 = 16;
inline constexpr int size17 = 17;
inline constexpr int size18 = 18;
inline constexpr int size20 = 20;
inline constexpr int size22 = 22;
inline constexpr int size23 = 23;
inline constexpr int size24 = 24;
inline constexpr int size26 = 26;
inline constexpr int size28 = 28;
inline constexpr int size30 = 30;
inline constexpr int size32 = 32;
inline constexpr int size48 = 48;

} // namespace AppTypeScale
