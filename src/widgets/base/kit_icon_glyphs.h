#pragma once

#include <QChar>
#include <QFont>
#include <QString>

// Glyphs of the outline icon font the kit's second half draws, until the app-wide icon set is in reach.
namespace KitIconGlyphs {

inline QString fontFamily() { return QStringLiteral("Material Icons"); }
inline QFont font(qreal pixelSize)
{
    QFont f(fontFamily());
    f.setPixelSize(qRound(pixelSize));
    return f;
}
inline QString glyph(char16_t code) { return QString(QChar(code)); }

constexpr char16_t close = 0xE5CD;
constexpr char16_t chevronLeft = 0xE5CB;
constexpr char16_t chevronRight = 0xE5CC;
constexpr char16_t arrowRight = 0xE315;
constexpr char16_t arrowDropDown = 0xE5C5;
constexpr char16_t search = 0xE8B6;

} // namespace KitIconGlyphs
