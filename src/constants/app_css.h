#pragma once

#include <QString>

// Lengths in a style sheet. A sheet takes each length from a spacing role or a style struct's
// member and writes it through these, so that no sheet holds a number of its own.
namespace AppCss {

// "8px".
inline QString px(int pixels)
{
    return QString::number(pixels) + QStringLiteral("px");
}

// "1.05px", for a fractional length such as a letter spacing.
inline QString px(double pixels)
{
    return QString::number(pixels) + QStringLiteral("px");
}

} // namespace AppCss
