#pragma once

#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"

// The sizes of the settings dialog that no spacing role names: its side bar and tiles, the
// general page's switch and the texts' letter spacing. A screen copies the defaults and changes
// a member.
struct SettingsStyle : VDStyleDefaults<SettingsStyle> {
    // The dialog's corners.
    int dialogRadius = 14;
    // The close button's glyph, and the height of every page's title bar.
    int closeIcon = 24;
    int appBarHeight = 60;
    // The side bar's width and its heading's letter spacing.
    int sideBarWidth = 260;
    qreal headingLetterSpacing = 1.25;
    // A side bar tile: its least height, its corners, and the glyph's box.
    int tileMinHeight = 44;
    int tileRadius = 9;
    int tileGlyphWidth = 22;
    int tileGlyphSize = 20;
    // The general page: the presentation mode caption's letter spacing and its switch's width.
    qreal captionLetterSpacing = 0.35;
    qreal presentationSwitchWidth = 48;
    // The update page: the progress bar's width and height (round: half the height for corner),
    // the spinner and its stroke, the glyph of a button that checks again.
    int updateProgressWidth = 400;
    int updateProgressHeight = 14;
    int updateSpinner = 50;
    int updateSpinnerStroke = 4;
    int updateButtonIcon = 20;
    // The dialog that offers a downloaded build: its width, corners and shadow's elevation, its
    // close glyph, its title's letter spacing, and how far its buttons lift their labels.
    int installDialogWidth = 550;
    int installDialogRadius = 14;
    int installDialogElevation = 14;
    int installCloseIcon = 24;
    qreal installTitleLetterSpacing = 0.55;
    int installLabelLift = 3;
    // The language page: a language's flag, its width, height and corner.
    VDFlagSize languageFlag{42, 26, 6};
};
