#pragma once

#include <QSize>

// The sizes of the settings dialog that no spacing role names: its side bar and tiles, the
// general page's switch and the texts' letter spacing. A screen copies the defaults and changes
// a member.
struct SettingsStyle {
    // The window the dialog takes its size from before it is shown over one; its corners.
    QSize fallbackWindow{1280, 800};
    int dialogRadius = 14;
    // The side bar's width and its heading's letter spacing.
    int sideBarWidth = 260;
    qreal headingLetterSpacing = 1.25;
    // A side bar tile: its least height, its corners, and the glyph's box.
    int tileMinHeight = 44;
    int tileRadius = 9;
    int tileGlyphWidth = 22;
    // The general page: the presentation mode caption's letter spacing and its switch's width.
    qreal captionLetterSpacing = 0.35;
    qreal presentationSwitchWidth = 48;

    [[nodiscard]] static const SettingsStyle &defaults()
    {
        static const SettingsStyle style;
        return style;
    }
};
