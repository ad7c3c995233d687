#pragma once

// The spacing scale, in logical pixels: every margin, gap and padding of a screen is one of
// these steps (none is written as 0). Each token is named after its step so that a screen reads
// as what it gets; a new step is added here, never written into a screen.
namespace AppSpacing {

inline constexpr int space1 = 1;
inline constexpr int space2 = 2;
inline constexpr int space3 = 3;
inline constexpr int space4 = 4;
inline constexpr int space5 = 5;
inline constexpr int space6 = 6;
inline constexpr int space8 = 8;
inline constexpr int space10 = 10;
inline constexpr int space12 = 12;
inline constexpr int space14 = 14;
inline constexpr int space16 = 16;
inline constexpr int space18 = 18;
inline constexpr int space20 = 20;
inline constexpr int space22 = 22;
inline constexpr int space24 = 24;
inline constexpr int space28 = 28;
inline constexpr int space30 = 30;
inline constexpr int space32 = 32;
inline constexpr int space40 = 40;
inline constexpr int space50 = 50;

} // namespace AppSpacing
