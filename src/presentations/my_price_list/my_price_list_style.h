#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/buttons/vd_icon_button_size.h"

// The sizes of the partner price list that no spacing role names: its table's rows, icons and
// scrollbars, the edit button and the dialog that edits the chosen products. A screen copies the
// defaults and changes a member.
struct MyPriceListStyle : VDStyleDefaults<MyPriceListStyle> {
    // The table: a product row's height and a label row's; the Pin and Copy buttons' icons and a
    // label row's icon; the side of a row's actions button.
    int rowHeight = 46;
    int labelRowHeight = 60;
    int pinIcon = 24;
    int copyIcon = 22;
    int labelIcon = 22;
    int actionsButton = 36;
    // The table's scrollbars, always shown: the horizontal one a little thicker; their corners.
    int horizontalBar = 14;
    int verticalBar = 12;
    int barRadius = 10;
    // The edit button: its glyph and its height.
    int editIcon = 18;
    int editHeight = 36;
    // The edit dialog: the gap between its table's columns and the width of the "#" column.
    int editColumnGap = 12;
    int editNumberWidth = 80;
    // The download button: its glyph and its height; the home page's bar: the refresh button and
    // its glyph, and the gap between the switch and its caption.
    int downloadIcon = 22;
    int downloadHeight = 44;
    VDIconButtonSize refresh;
    int switchGap = AppSpacing::inlineGap;
};
