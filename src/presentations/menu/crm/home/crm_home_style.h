#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"
#include "widgets/base/buttons/vd_icon_button_size.h"

#include <QMargins>
#include <QSize>

// Every size of the CRM home that no spacing role names: the tool bar's buttons and upload
// progress, the tab bar, the customer list's header and rows, the filters panel, the lead import
// dialog, the like-duplicate list and the settings dialog. A screen copies the defaults and changes a member.
struct CRMHomeStyle : VDStyleDefaults<CRMHomeStyle> {
    // The tool bar: refresh and settings (a side and a glyph); the running upload's box (it
    // shrinks to its minimum beside a long search bar) and its bar, rounded at half its height.
    VDIconButtonSize tool{32, 22};
    int uploadMinWidth = 80;
    int uploadMaxWidth = 180;
    int uploadHeight = 35;
    int uploadBarHeight = 6;
    // The tab bar, a tab in it, and a tab's title inset (a little lifted off the underline).
    int tabBarHeight = 30;
    int tabHeight = 28;
    QMargins tabPadding{14, 0, 14, 2};
    // The customer list: its header, a header cell's inset, the row's menu button (its side and
    // glyph), and the little more before the labels selector in the sub-tab row.
    int listHeaderHeight = 40;
    int headerCellInset = 2;
    VDIconButtonSize rowMenu{34, 22};
    int labelsLead = 2;
    // A customer row: its height and side padding; a country's flag; the partner badge beside
    // the company, the reminder's dot and its inset from the row's end, the note and lock icons.
    int listRowHeight = 44;
    int listSidePadding = 16;
    VDFlagSize tileFlag;
    int tilePartnerIcon = 16;
    int tileReminderDot = 20;
    int tileReminderInset = 15;
    int tileNoteIcon = 24;
    int tileLockIcon = 18;
    // The lock glyph drawn while the row has no lock card.
    int tileLockGlyph = 18;
    // The strip of label dots under the company: its lift below the company's middle, its inset
    // from the cell's edge, its height and widest; a dot, the step between two overlapping dots,
    // and the width each dot and the strip's end take in the strip.
    int labelStripLift = 8;
    int labelStripInset = 2;
    double labelStripHeight = 10.5;
    double labelStripMaxWidth = 135;
    double labelDot = 8.5;
    double labelDotStep = 6.25;
    double labelDotRoom = 8.5;
    double labelStripEnd = 4.25;
    // A close glyph of the filters panel and the lead import dialog.
    int closeIcon = 22;
    // The shadow under the list's header once rows scroll under it: its blur and drop.
    int headerShadowBlur = 8;
    int headerShadowDrop = 2;
    // The current tab's underline: its inset from the tab's sides and its thickness.
    int tabUnderlineInset = 8;
    int tabUnderline = 3;
    // The lead import drop zone's card: its size and corners, the Excel glyph, and the boxes of
    // the glyph and the title inside the card.
    QSize dropCard{280, 220};
    int dropCardRadius = 20;
    int dropGlyph = 72;
    QMargins dropGlyphBox{0, 20, 0, 80};
    QMargins dropTitleBox{10, 140, 10, 20};
    // The range selector: a status dot, a tick's box and glyph, the arrow and the button's height.
    int rangeDot = 12;
    int rangeTickBox = 18;
    int rangeTick = 20;
    int rangeArrow = 18;
    int rangeButtonHeight = 36;
    // The like-duplicate list's add and remove glyphs.
    int duplicateActionIcon = 22;
    // The filters panel's head.
    int filtersHeadHeight = 58;
    // The lead import dialog: its width, the gap between its parts, the file card's width and
    // the upload bar's height.
    int importWidth = 640;
    int importGap = 14;
    int importCardWidth = 240;
    int importBarHeight = 16;
    // The spreadsheet icon of the lead import dialog's file card.
    int importFileIcon = 40;
    // The like-duplicate list: its header and rows, the index and actions columns, and the least
    // a text cell shrinks to.
    int duplicateHeaderHeight = 40;
    int duplicateRowHeight = 44;
    int duplicateIndexWidth = 50;
    int duplicateActionsWidth = 90;
    int duplicateCellMinWidth = 10;
    // The search bar: its width, and its filters panel's least and most width.
    int searchWidth = 280;
    int searchFiltersMinWidth = 260;
    int searchFiltersMaxWidth = 360;
    // A row's painted cells: the room at each side of a cell's text, at each side of a status
    // chip's label, the band under the name that the label dots take, and the stroke of a
    // label's round mark (drawn in by half of it).
    int cellTextInset = AppSpacing::textGap;
    int chipLabelInset = AppSpacing::itemGap;
    int labelDotsBand = AppSpacing::groupGap;
    qreal labelMarkStroke = 1.5;
    // The settings dialog the tool bar opens: the window it takes its size from when it has none;
    // the height of its title bar and of the lock limits' action bar; its close glyph.
    QSize settingsFallbackWindow{1200, 800};
    int settingsBarHeight = 70;
    int settingsCloseIcon = 34;
    // A lock count field: the least it shrinks to, and its corners; the width of the lock limits'
    // first column.
    int lockCountMinWidth = 56;
    int lockCountRadius = 6;
    int lockLimitsFirstColumn = 50;
};
