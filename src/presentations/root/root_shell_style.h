#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"

#include <QMargins>
#include <QSize>

// Every size of the shell's own screens: the application's style sheet, the bottom bar and its
// sync panel, the side bar, the welcome page, the profile menu's header and a section's stand-in.
struct RootShellStyle final : VDStyleDefaults<RootShellStyle> {
    // The application's style sheet: the tooltip's corner and padding, a flat or segmented
    // button's padding, a segment's corner and hair-thin border, a menu's corner, padding and its
    // items' padding.
    int tooltipRadius = 14;
    QMargins tooltipPadding{18, 9, 18, 8};
    QSize buttonPadding{AppSpacing::cardPadding, AppSpacing::itemGap};
    int segmentRadius = 16;
    qreal segmentBorder = 0.5;
    int menuRadius = 9;
    int menuPadding = AppSpacing::itemGap;
    QSize menuItemPadding{AppSpacing::cardPadding, AppSpacing::gap};

    // The bottom bar: its height, an entry's side inset and the gap between its glyph and caption, the bar's
    // start inset and the version's padding.
    int barHeight = 26;
    int barEntryInset = AppSpacing::gap;
    int barEntryGap = AppSpacing::inlineGap;
    int barInsetStart = AppSpacing::itemGap;
    int versionPadding = AppSpacing::gap;
    // The sync panel above it: its width, its gap to the status, corner, padding and the gap
    // between its parts and its controls; the progress bar, rounded at half its height.
    int syncPanelWidth = 260;
    int syncPanelOffset = 4;
    int syncPanelRadius = 10;
    QMargins syncPanelPadding{AppSpacing::cardPadding, AppSpacing::groupGap, AppSpacing::cardPadding,
                              AppSpacing::groupGap};
    int syncPanelGap = AppSpacing::gap;
    int syncControlsGap = AppSpacing::controlPadding;
    QSize syncProgress{140, 12};

    // A side bar button: its width, the glyph's box (its top and height) and its hover box's
    // corner, the label's side inset, the padding under it and the button's least height.
    int sideBarButtonWidth = 102;
    int sideBarGlyphTop = AppSpacing::gap;
    int sideBarGlyphHeight = 28;
    qreal sideBarButtonRadius = 10;
    int sideBarLabelInset = AppSpacing::inlineGap;
    int sideBarBottomPadding = AppSpacing::itemGap;
    int sideBarButtonMinHeight = 64;

    // The side bar: the room at each side of its buttons, the list's top inset, the gap after the favourites and after
    // another entry, the gap around the foot; a dialog's stand-in page and its corner.
    int sideBarMargin = AppSpacing::itemGap;
    int sideBarTop = AppSpacing::iconGap;
    int favoritesGap = AppSpacing::controlPadding;
    int entryGap = AppSpacing::chipInset;
    int sideBarFootGap = AppSpacing::iconGap;
    QSize placeholderDialog{640, 420};
    int placeholderDialogRadius = 14;
    // The window a dialog takes its size from while it has none to cover.
    QSize dialogFallbackWindow{1280, 800};

    // The welcome page: its inset, the extra room at its trailing side, the gaps above and under
    // the logo, under the tag line and under the tiles; a tile's width, picture and the gap under
    // it; the greeting's two letter spacings.
    int welcomeInset = AppSpacing::cardPadding;
    int welcomeTrailingRoom = 90;
    int welcomeLogoTop = AppSpacing::cardPadding;
    int welcomeLogoGap = AppSpacing::pagePadding;
    int welcomeTagLineGap = 90;
    int welcomeEnd = AppSpacing::sectionBreak;
    int tileWidth = 300;
    QSize tilePicture{180, 160};
    int tilePictureGap = AppSpacing::controlPadding;
    qreal greetingSpacing = 1;
    qreal companySpacing = 1.2;

    // The profile menu's header: its padding and the picture; a section's stand-in page padding.
    int profileHeaderAvatar = 70;
    QMargins profileHeaderPadding{AppSpacing::cardPadding, AppSpacing::controlPadding, AppSpacing::cardPadding,
                                  AppSpacing::itemGap};
    QMargins placeholderPadding{AppSpacing::panelPadding, AppSpacing::fieldGap, AppSpacing::panelPadding,
                                AppSpacing::fieldGap};

    // Where a side bar button's label starts: just under the glyph's box.
    [[nodiscard]] int sideBarLabelTop() const { return sideBarGlyphTop + sideBarGlyphHeight + AppSpacing::textGap; }
};
