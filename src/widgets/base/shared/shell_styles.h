#pragma once

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QColor>
#include <QFont>
#include <QString>

// Short reads of the app's styles for the shell's views and the shared widgets they hold.
namespace ShellStyles {

inline const AppColors &colors()
{
    return styles().colors();
}
inline QColor backgroundColor()
{
    return colors().backgroundColor;
}
inline QColor textColor()
{
    return colors().textColor;
}
inline QColor mutedTextColor()
{
    return colors().mutedTextColor;
}
inline QColor lightTextColor()
{
    return colors().lightTextColor;
}
inline QColor accentColor()
{
    return colors().accentColor;
}
inline QColor darkBlueColor()
{
    return colors().darkBlueColor;
}
inline QColor successColor()
{
    return colors().successColor;
}
inline QColor errorColor()
{
    return colors().errorColor;
}
inline QColor hoverColor()
{
    return colors().hoverColor;
}
inline QColor disabledColor()
{
    return colors().disabledColor;
}
inline QColor selectedColor()
{
    return colors().selectedColor;
}
inline QColor accentTintColor()
{
    return colors().accentTintColor;
}
inline QColor dividerColor()
{
    return colors().themeDividerColor;
}
inline QColor tooltipColor()
{
    return colors().themeTooltipColor;
}
inline QColor white()
{
    return colors().white;
}

inline QColor withOpacity(const QColor &color, double opacity)
{
    return AppColors::withOpacity(color, opacity);
}
inline QString css(const QColor &color)
{
    return AppColors::toCss(color);
}

inline QString fontFamily()
{
    return QString::fromLatin1(AppFonts::uiFamily);
}
inline QFont iconFont(int pixelSize)
{
    return AppFonts::iconFont(pixelSize);
}

// How a text of the shell looks in the UI font: size in pixels, weight and letter spacing. The
// views take their style sheets from these (fontCss), and start-up opens the fonts of the first
// window from the same looks while it waits anyway (VantorixDeskApp::firstWindowFonts).
struct TextLook {
    int pixelSize;
    int weight = QFont::Normal;
    qreal letterSpacing = 0;
};

namespace Looks {
inline constexpr TextLook barCaption{AppTypeScale::caption, QFont::Normal, 0.35};
inline constexpr int barGlyphSize = AppTypeScale::bodyLarge;
inline constexpr TextLook sideBarLabel{AppTypeScale::caption, QFont::DemiBold};
inline constexpr int sideBarGlyphSize = AppTypeScale::dialogTitle;
inline constexpr TextLook greeting{AppTypeScale::headline, QFont::Medium};
inline constexpr TextLook tagLine{AppTypeScale::subtitle};
inline constexpr TextLook tileTitle{AppTypeScale::sectionTitle, QFont::DemiBold};
inline constexpr TextLook tileDescription{AppTypeScale::body};
inline constexpr int tileGlyphSize = 72;
inline constexpr int welcomeLogoSize = 120;
} // namespace Looks

// The look's part of a style sheet: its size, the letter spacing, and the weight only when it is
// not the normal one.
inline QString fontCss(const TextLook &look)
{
    QString css = AppTypeScale::fontSizeCss(look.pixelSize);
    if (look.weight != QFont::Normal)
        css += QStringLiteral(" font-weight: %1;").arg(look.weight);
    if (look.letterSpacing != 0)
        css += QStringLiteral(" letter-spacing: %1px;").arg(look.letterSpacing);
    return css;
}

inline QFont lookFont(const TextLook &look)
{
    QFont font(fontFamily());
    font.setPixelSize(look.pixelSize);
    font.setWeight(QFont::Weight(look.weight));
    if (look.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, look.letterSpacing);
    return font;
}

// Glyphs of the outline icon font: the named icons, and a few pictures of the shell's own.
namespace Icons {
inline QString home()
{
    return styles().icons().home.glyph();
}
inline QString grid()
{
    return styles().icons().grid.glyph();
}
inline QString products()
{
    return styles().icons().products.glyph();
}
inline QString book()
{
    return styles().icons().book.glyph();
}
inline QString document()
{
    return styles().icons().document.glyph();
}
inline QString downloadPrice()
{
    return styles().icons().downloadPrice.glyph();
}
inline QString people()
{
    return styles().icons().people.glyph();
}
inline QString orders()
{
    return styles().icons().orders.glyph();
}
inline QString quotes()
{
    return styles().icons().quotes.glyph();
}
inline QString edit()
{
    return styles().icons().edit.glyph();
}
inline QString gallery()
{
    return styles().icons().gallery.glyph();
}
inline QString download()
{
    return styles().icons().download.glyph();
}
inline QString location()
{
    return styles().icons().location.glyph();
}
inline QString heart()
{
    return styles().icons().heart.glyph();
}
inline QString login()
{
    return styles().icons().login.glyph();
}
inline QString logout()
{
    return styles().icons().logout.glyph();
}
inline QString user()
{
    return styles().icons().user.glyph();
}
inline QString search()
{
    return styles().icons().search.glyph();
}
inline QString settings()
{
    return styles().icons().settings.glyph();
}
inline QString refresh()
{
    return styles().icons().refresh.glyph();
}
inline QString warning()
{
    return styles().icons().warning.glyph();
}
inline QString tickCircle()
{
    return styles().icons().tickCircle.glyph();
}
inline QString partnerBadge()
{
    return styles().icons().partnerBadge.glyph();
}
inline QString back()
{
    return styles().icons().back.glyph();
}
// The list glyph of the icon font (U+EA18 is not in this font's version; view_list serves).
inline QString list()
{
    return QString(QChar(0xE8EF));
}
inline QString logo()
{
    return QString(QChar(0xE335));
} // device_hub
inline QString video()
{
    return QString(QChar(0xE02C));
} // movie
inline QString support()
{
    return QString(QChar(0xF0E2));
} // support_agent
inline QString partners()
{
    return QString(QChar(0xE80B));
} // public
} // namespace Icons

// Style sheet of a label that draws an icon glyph (the app sheet's font family would win over
// a font set in code).
inline QString glyphCss(int pixelSize, const QColor &color)
{
    return QStringLiteral("font-family: \"%1\"; %2 color: %3; background: transparent;")
        .arg(AppFonts::iconFamily(), AppTypeScale::fontSizeCss(pixelSize), css(color));
}

} // namespace ShellStyles
