#pragma once

// The spacing scale, in logical pixels: every margin, gap, padding and fixed bar height of a screen
// is one of these roles (none is written as 0). A screen names the role a space plays, never its
// size; a space with a new role gets a role here. Two roles may share a size.
namespace AppSpacing {

inline constexpr int hairline = 1;        // a border's inset, a line between two parts
inline constexpr int textGap = 2;         // a text and its sub-text, stacked
inline constexpr int chipInset = 3;       // inside a chip or a small badge
inline constexpr int inlineGap = 4;       // an icon beside its text, items of a chip row
inline constexpr int iconGap = 5;         // a glyph and its label, a loading line
inline constexpr int itemGap = 6;         // items of a small row or column
inline constexpr int gap = 8;             // the default gap between two parts
inline constexpr int controlPadding = 10; // inside a control, between controls of a row
inline constexpr int groupGap = 12;       // between the groups of a panel, a row's side padding
inline constexpr int cardPadding = 14;    // inside a card or a tile
inline constexpr int sectionGap = 16;     // between the sections of a panel
inline constexpr int fieldGap = 18;       // between the fields of a form
inline constexpr int blockGap = 20;       // between the blocks of a page
inline constexpr int dialogPadding = 22;  // inside a dialog's edges
inline constexpr int panelPadding = 24;   // inside a panel's or a sheet's edges
inline constexpr int headerGap = 28;      // under a page's header
inline constexpr int pagePadding = 30;    // a page's side margins
inline constexpr int barHeight = 32;      // the height of a small bar or row
inline constexpr int sectionBreak = 40;   // a wide break between a page's sections
inline constexpr int pageBreak = 50;      // the widest break, at a page's end

} // namespace AppSpacing
