#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"

#include <QMargins>

// The sizes of the quote tool's screens: the title bar, the side column and the band that holds
// the bulk field, the customer and the settings, the settings' blocks, the products table and
// its cells, the bulk addition dialog, the history tooltip and the product popup. A screen
// copies the defaults and changes a member.
struct QuoteToolStyle : VDStyleDefaults<QuoteToolStyle> {
    // The title bar: its height, its padding (more at the start), the gap between its parts, the
    // refresh glyph and the gap after the date.
    int barHeight = 48;
    QMargins barPadding{AppSpacing::sectionGap, 0, AppSpacing::controlPadding, 0};
    int barGap = AppSpacing::controlPadding;
    int barIcon = 24;
    int dateGap = AppSpacing::inlineGap;
    // The quote date: the gap between its texts and its button, the button with its glyph, and
    // the button's thin border.
    int dateTextGap = AppSpacing::gap;
    int dateButton = 36;
    int dateIcon = 20;
    double dateBorder = 0.5;
    // The export button: the gap between its main part and its menu.
    int exportGap = AppSpacing::textGap;

    // Wide, a side column holds the bulk field, the customer and the settings; narrow, a band
    // over the table holds them side by side, the bulk field at most a width.
    int sideColumnWidth = 290;
    int sideBulkHeight = 360;
    int sideColumnEnd = AppSpacing::pagePadding;
    int bandHeight = 340;
    int bandBulkWidth = 360;
    // The settings: a block's padding, the gap inside the type block, a field's suffix inset, a
    // field's caption gap, the gaps around "OR" and the least width side by side.
    QMargins blockPadding{AppSpacing::controlPadding, AppSpacing::gap, AppSpacing::controlPadding, AppSpacing::gap};
    int typeGap = AppSpacing::inlineGap;
    QMargins suffixPadding{AppSpacing::itemGap, 0, AppSpacing::itemGap, 0};
    int captionGap = AppSpacing::textGap;
    int orBefore = AppSpacing::itemGap;
    int orAfter = AppSpacing::controlPadding;
    int settingsWideWidth = 420;

    // The products table: its top inset and the gap under its title row, the title row's padding
    // and gap, the header's height (two tiers while the stock shows regions) and a header
    // section's padding, and the width of a field's focus border.
    int tableTop = AppSpacing::textGap;
    int tableGap = AppSpacing::inlineGap;
    QMargins titleRowPadding{AppSpacing::controlPadding, 0, AppSpacing::controlPadding, 0};
    int titleRowGap = AppSpacing::itemGap;
    int headerHeight = 44;
    int stockHeaderHeight = 60;
    int headerPadding = AppSpacing::inlineGap;
    int editBorder = 2;
    // A cell's mark beside its word (with the gap between them and the room after), and the
    // round menu button of a line with its glyph and rounding.
    int markSize = 16;
    int markGap = AppSpacing::itemGap;
    int markEnd = AppSpacing::groupGap;
    int menuButton = 24;
    int menuGlyph = 16;
    int menuRadius = AppSpacing::itemGap;
    // A line's menu: a level's tick and the gap before its amount.
    int levelTick = 20;
    int levelAmountGap = AppSpacing::gap;
    // The grand total's cells: their least height, and the room at the grid's end.
    int totalCellHeight = 34;
    int totalsEnd = AppSpacing::controlPadding;
    // The rounding of the customer's failure box.
    int customerFailureRadius = AppSpacing::itemGap;

    // The bulk field: its toolbar's height, padding and the gap after the count; its suggestions'
    // rounding and inset above and below; the deprecation bubble's rounding and padding.
    int toolbarHeight = 40;
    QMargins toolbarPadding{AppSpacing::controlPadding, 0, AppSpacing::inlineGap, 0};
    int toolbarCountGap = AppSpacing::controlPadding;
    int suggestionsRadius = AppSpacing::groupGap;
    int suggestionsInset = AppSpacing::itemGap;
    int bubbleRadius = 20;
    int bubblePaddingV = AppSpacing::gap;
    int bubblePaddingH = AppSpacing::sectionGap;
    // The bulk addition dialog: its rounding and padding, the gap between its parts, the results
    // column (its gap, width, thin border, the empty text's padding, the list's inset and the
    // room under the buttons), and the dialog's share of the window between a least and a most
    // width.
    int dialogRadius = AppSpacing::cardPadding;
    QMargins dialogPadding{20, AppSpacing::cardPadding, 20, 0};
    int dialogGap = AppSpacing::cardPadding;
    int resultsGap = AppSpacing::gap;
    int resultsWidth = 260;
    double resultsBorder = 0.5;
    int resultsEmptyPadding = 20;
    int resultsInset = AppSpacing::itemGap;
    int resultsEnd = AppSpacing::controlPadding;
    int dialogWidthPercent = 65;
    int dialogHeightPercent = 85;
    int dialogMinWidth = 550;
    int dialogMaxWidth = 950;

    // The bulk field's suggestions: their width and most height, and their shadow; the letter
    // spacing of the owners written beside the bulk field's lines.
    int suggestionsWidth = 260;
    int suggestionsMaxHeight = 280;
    VDShadowStyle suggestionsShadow{20, AppSpacing::inlineGap, 0.25};
    qreal bulkOwnerLetterSpacing = -0.2;
    // The customer block: a row's height, a field's most width, the toolbar's glyphs and the room
    // a stacked column leaves for its captions.
    int customerRowHeight = 38;
    int customerFieldMaxWidth = 400;
    int customerToolbarIcon = 20;
    int customerColumnAllowance = 34;
    // The products table: the index column's width and a column's width while no weights are
    // known; a header's flag beside its region's name.
    int indexColumnWidth = 60;
    int fallbackColumnWidth = 80;
    VDFlagSize flag;
    int flagGap = AppSpacing::gap;
    // The history tooltip: the box's height while it loads or fails, its most width and height,
    // and a row's height.
    int historyBoxHeight = 275;
    int historyMaxWidth = 500;
    int historyMaxHeight = 360;
    int historyRowHeight = 30;
    // The history tooltip: its rounding, a cell's least width, the gap above Retry, and the
    // header's padding and gap.
    int historyRadius = AppSpacing::gap;
    int historyCellWidth = AppSpacing::controlPadding;
    int historyRetryGap = AppSpacing::cardPadding;
    QMargins historyHeaderPadding{AppSpacing::groupGap, AppSpacing::gap, AppSpacing::groupGap, AppSpacing::gap};
    int historyHeaderGap = AppSpacing::textGap;
    // The history tooltip: the letter spacing of a side's title (left to right only).
    qreal historySideTitleLetterSpacing = 1.25;
    // The picture of the history's failed or empty state.
    int historyStateImage = 100;
    // The room before a bulk line's number, and around the glyph of a quantity's eye.
    int bulkLineNumberInset = AppSpacing::inlineGap;
    int quantityEyeInset = AppSpacing::chipInset;
    // The history's loading outline: the header's width and its bar's top, the first row's top, a
    // bar's height and corner, and the inset at each side of a bar, twice that between two.
    int historyLoaderHeaderWidth = 240;
    int historyLoaderHeaderTop = 15;
    int historyLoaderTop = 62;
    int historyLoaderBar = 20;
    qreal historyLoaderBarRadius = 6;
    int historyLoaderInset = AppSpacing::groupGap;
    // The letter spacing of the quote date's caption, of the products table's caption and of the
    // grand total's headers.
    qreal dateCaptionLetterSpacing = 1.0;
    qreal productsCaptionLetterSpacing = 0.5;
    qreal grandTotalLetterSpacing = 1.0;
    // The product popup: its most width and its picture's height.
    int popupMaxWidth = 800;
    int popupImageHeight = 130;
    // The product popup: its rounding, padding and gaps, the room it leaves beside it in the
    // window and its least height.
    int popupRadius = AppSpacing::cardPadding;
    int popupPadding = 20;
    int popupGap = AppSpacing::cardPadding;
    int popupWindowMargin = 40;
    int popupMinHeight = 200;
};
