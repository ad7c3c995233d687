#pragma once

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/form/vd_form_style.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"

#include <QMargins>

// Every size of the order-matrix editors: the side column's tab bars, the icon buttons, the gaps
// between the side column's fields and around the lines, the lines' tables, the serial numbers'
// card and the loaders shown while an editor fetches. An editor copies the defaults and changes a
// member.
struct OrderMatrixEditorStyle : VDStyleDefaults<OrderMatrixEditorStyle> {
    // The side column's tab bars: their width, and the little padding that lets four labels fit.
    int sideTabsWidth = 228;
    QMargins sideTabsPadding{AppSpacing::inlineGap, AppSpacing::chipInset, AppSpacing::inlineGap,
                             AppSpacing::chipInset};
    // Under a side column's field; between two fields that belong together (the e-mails, a
    // divider and what follows it); under the column's last field.
    int fieldGap = AppSpacing::groupGap;
    int pairGap = AppSpacing::gap;
    int columnEnd = 60;
    // The side column's width, its inset, and the gap between a caption and its control and
    // between the column's parts.
    int sideWidth = 260;
    int sideInset = AppSpacing::sectionGap;
    int sideGap = AppSpacing::itemGap;
    // The title bar: its height and side inset, the gap after the title, the number field's
    // width, the gaps before the date and before the close button, and the close glyph.
    int titleBarHeight = 60;
    int titleInset = AppSpacing::dialogPadding;
    int titleGap = AppSpacing::fieldGap;
    int numberWidth = 230;
    int dateGap = AppSpacing::controlPadding;
    int closeGap = AppSpacing::sectionGap;
    int closeIcon = 30;
    // The title bar's date button and the room after it at the number field's end, the AM
    // field's person glyph and the save button's glyph.
    int dateIcon = 19;
    int dateButtonEnd = AppSpacing::gap;
    int amIcon = 18;
    int saveIcon = 18;
    // The lines' tools: select and delete, and add.
    int toolIcon = 20;
    int addIcon = 24;
    // Around the lines' tools and the lines.
    int linesInset = AppSpacing::groupGap;
    int toolsGap = AppSpacing::gap;
    int linesEnd = AppSpacing::sectionBreak;
    int areaTop = AppSpacing::itemGap;
    int totalsGap = AppSpacing::controlPadding;
    int totalsHeight = 92;

    // The lines' tables: a line's select box and its corner, the frame of a focused entry, the
    // VAT amount beside its field in the totals, and the room a quantity keeps at its end and the
    // glyph it shows in its place.
    int selectBox = 24;
    int selectBoxRadius = 4;
    int focusedCellBorder = 2;
    int vatAmountWidth = 80;
    int quantityEndSpace = 38;
    int quantityIcon = 18;
    // The totals' table: its rows' least height and its curved corner; its cells' side inset and
    // the gap between a sign and its amount.
    int totalsRowHeight = 46;
    qreal totalsCornerRadius = 18;
    int totalsInset = AppSpacing::cardPadding;
    int totalsSignGap = AppSpacing::textGap;
    // The discount's tab bar in the totals: its width and the room around a tab's label.
    int discountTabsWidth = 78;
    QMargins discountTabsPadding{AppSpacing::itemGap, AppSpacing::chipInset, AppSpacing::itemGap,
                                 AppSpacing::chipInset};

    // A failed fetch: the close glyph, and the width the message wraps at.
    int failureCloseIcon = 28;
    int failureWidth = 700;

    // The serial numbers' card: its corner, the close glyph, the number column and a row's height,
    // and the frame and corner of the entry being typed in.
    int serialCardRadius = 18;
    int serialCloseIcon = 26;
    int serialNumberColumn = 80;
    int serialRowHeight = 52;
    int serialFieldBorder = 2;
    int serialFieldRadius = 8;
    // The shadow under the serial numbers' card.
    VDShadowStyle serialCardShadow{40, AppSpacing::itemGap, 0.3};
    // The glyph of the button that creates a PO.
    int createPoIcon = 18;
    // The editor's card: its corner.
    int frameCardRadius = 18;
    // The selectors of a PO's customer and of its sender company: a row's flag (its width, height
    // and corner). Their lists and the picture of a failed load are the quote tool selectors'.
    VDFlagSize selectorFlag{24, 15, 3};
    // The flag beside a shipment's country, and the inset of a serial number's text in its entry.
    VDFlagSize shipmentFlag{24, 16, 4};
    int serialTextInset = AppSpacing::groupGap;

    // The loaders' placeholders: a cell's side inset, the gap between the title bar's blocks, the
    // gap under a side column's field, and the band of two fields above a PO's lines.
    int loaderCellInset = AppSpacing::blockGap;
    // The least width a placeholder block shrinks to in a narrow cell.
    int loaderBlockMinWidth = 12;
    int loaderTitleGap = AppSpacing::sectionGap;
    int loaderFieldGap = AppSpacing::fieldGap;
    QMargins loaderBandPadding{AppSpacing::groupGap, 17, AppSpacing::groupGap, 17};
    int loaderBandGap = AppSpacing::sectionGap;

    // The side column's form: one field under another, under small captions, ending well past
    // the last field.
    [[nodiscard]] VDFormStyle side() const
    {
        VDFormStyle s = VDFormStyle::defaults();
        s.width = sideWidth;
        s.padding = QMargins(sideInset, sideInset, sideInset, columnEnd);
        s.labelGap = sideGap;
        s.rowGap = sideGap + fieldGap;
        s.pairGap = sideGap + pairGap;
        s.labelTextSize = AppTypeScale::note;
        s.labelUiFont = true;
        s.labelColor = AppColors::withOpacity(styles().colors().textColor, 0.55);
        s.sectionTabs = false;
        s.tabsWidth = sideTabsWidth;
        s.tabsPadding = sideTabsPadding;
        s.glowRadiusFactor = 0.5;
        // The column stands at the card's edge: the card's own ground shows under it, so its
        // rounded corners and border are not squared off by the form's fill.
        s.clearBackground = true;
        return s;
    }
};
