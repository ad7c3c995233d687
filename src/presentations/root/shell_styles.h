#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The shell's colours, fonts and icon glyphs in one place until the app-wide styles serve them.
namespace ShellStyles {

inline QColor backgroundColor() { return QColor(0xFC, 0xFC, 0xFF); }
inline QColor textColor() { return QColor(0x42, 0x42, 0x50); }
inline QColor mutedTextColor() { return QColor(0x9B, 0x9B, 0xAF); }
inline QColor lightTextColor() { return QColor(0xF6, 0xF6, 0xF6); }
inline QColor accentColor() { return QColor(0x1D, 0xA1, 0xF2); }
inline QColor darkBlueColor() { return QColor(0x00, 0x59, 0xC1); }
inline QColor successColor() { return QColor(0x4C, 0xAF, 0x50); }
inline QColor errorColor() { return QColor(0xDF, 0x51, 0x4C); }
inline QColor warningColor() { return QColor(0xFF, 0xCA, 0x00); }
inline QColor hoverColor() { return QColor(0xF5, 0xF5, 0xF5); }
inline QColor disabledColor() { return QColor(0xBD, 0xBD, 0xBD); }
inline QColor selectedColor() { return QColor(0xE0, 0xE0, 0xE0); }
inline QColor dividerColor() { return QColor(0xA9, 0xA9, 0xA9); }
inline QColor tooltipColor() { return QColor(0x75, 0x75, 0x75); }
inline QColor white() { return QColor(0xFF, 0xFF, 0xFF); }

// Colour at opacity p: alpha p x 255, halves away from zero.
inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlpha(int(opacity * 255.0 + 0.5));
    return color;
}

// "rgba(r, g, b, a)" for style sheets.
inline QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

inline QString fontFamily() { return QStringLiteral("VtxSans"); }
inline QString iconFontFamily() { return QStringLiteral("Material Icons"); }

// The outline icon font draws a glyph from its name.
namespace Icons {
inline QString home() { return QStringLiteral("home"); }
inline QString grid() { return QStringLiteral("grid_view"); }
inline QString products() { return QStringLiteral("inventory_2"); }
inline QString book() { return QStringLiteral("menu_book"); }
inline QString document() { return QStringLiteral("description"); }
inline QString downloadPrice() { return QStringLiteral("file_download"); }
inline QString people() { return QStringLiteral("people"); }
inline QString orders() { return QStringLiteral("receipt_long"); }
inline QString quotes() { return QStringLiteral("request_quote"); }
inline QString edit() { return QStringLiteral("edit"); }
inline QString gallery() { return QStringLiteral("photo_library"); }
inline QString location() { return QStringLiteral("location_on"); }
inline QString heart() { return QStringLiteral("favorite_border"); }
inline QString login() { return QStringLiteral("login"); }
inline QString logout() { return QStringLiteral("logout"); }
inline QString user() { return QStringLiteral("person"); }
inline QString search() { return QStringLiteral("search"); }
inline QString settings() { return QStringLiteral("settings"); }
inline QString refresh() { return QStringLiteral("refresh"); }
inline QString warning() { return QStringLiteral("warning"); }
inline QString tickCircle() { return QStringLiteral("check_circle"); }
inline QString partnerBadge() { return QStringLiteral("verified"); }
inline QString back() { return QStringLiteral("arrow_back"); }
inline QString list() { return QStringLiteral("view_list"); }
inline QString photo() { return QStringLiteral("image"); }
inline QString logo() { return QStringLiteral("hub"); }
inline QString video() { return QStringLiteral("smart_display"); }
inline QString support() { return QStringLiteral("support_agent"); }
inline QString partners() { return QStringLiteral("handshake"); }
} // namespace Icons

// The icon font at the pixel size.
inline QFont iconFont(int pixelSize)
{
    QFont font(iconFontFamily());
    font.setPixelSize(pixelSize);
    return font;
}

// Style sheet of a label that draws an icon glyph (the app sheet's font family would win over
// a font set in code).
inline QString glyphCss(int pixelSize, const QColor &color)
{
    return QStringLiteral("font-family: \"%1\"; font-size: %2px; color: %3; background: transparent;")
        .arg(iconFontFamily())
        .arg(pixelSize)
        .arg(css(color));
}

} // namespace ShellStyles
