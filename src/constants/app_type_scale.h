#pragma once

#include <QString>
#include <QtGlobal>

// The type scale: the font size of each role a text plays on a screen, in pixels. Screens and the
// kit take their sizes from here (a font, or a kit style's fontSize) by the role of the text, never
// by its size; a text with a new role gets a role here. Two roles may share a size.
namespace AppTypeScale {

// Titles, from the largest.
inline constexpr int display = 48;      // one large figure that fills a picker or a panel
inline constexpr int heroTitle = 32;    // the heading of a sign-in or sign-up page
inline constexpr int headline = 30;     // a greeting or the title of an announcement
inline constexpr int pageTitle = 28;    // the title of a page or of a confirmation
inline constexpr int appBarTitle = 26;  // the title in a page's bar, a large glyph
inline constexpr int dialogTitle = 24;  // the title of a dialog or of a section's empty page
inline constexpr int stepTitle = 23;    // the title of one step of a flow
inline constexpr int panelTitle = 22;   // the title of a side panel or of a tool dialog
inline constexpr int sectionTitle = 20; // the title of a section of a page, a tile's title
inline constexpr int subtitle = 18;     // the line under a title, a form's lead text
inline constexpr int lead = 17;         // a dialog's message, a figure in a tooltip

// Running text and controls.
inline constexpr int control = 16;           // buttons, tabs, switch rows and field labels
inline constexpr qreal emphasis = 15.75;     // a name set off inside a running text
inline constexpr qreal figure = 15.5;        // totals and figures inside a summary
inline constexpr int bodyLarge = 15;         // messages, menu options, list entries
inline constexpr qreal optionRow = 15.25;    // the rows of a list of options to switch
inline constexpr qreal toggle = 14.5;        // the labels of a view toggle and its headers
inline constexpr int body = 14;              // the app's running text and field text
inline constexpr qreal sideMenuItem = 13.75; // the options of a side bar's menus
inline constexpr qreal tableHeader = 13.5;   // the column heads of a table or an editor
inline constexpr int note = 13;              // notes, day names and small captions
inline constexpr qreal tooltip = 12.75;      // the lines of a hover card
inline constexpr qreal chipCount = 12.5;     // the count inside a chip
inline constexpr int caption = 12;           // captions under a value or an icon
inline constexpr qreal iconCaption = 11.5;   // the caption under an icon button
inline constexpr int badge = 11;             // a badge's number, the smallest text

// The font size of a role in a style sheet or an HTML style, "font-size: 14px;". Screens write
// sizes into their sheets through these, never as a number of their own.
[[nodiscard]] inline QString fontSizeCss(qreal pixelSize)
{
    return QStringLiteral("font-size: %1px;").arg(pixelSize);
}
// The same in points, for rich texts laid out in points.
[[nodiscard]] inline QString fontSizePointsCss(qreal pointSize)
{
    return QStringLiteral("font-size: %1pt;").arg(pointSize);
}

} // namespace AppTypeScale
