#pragma once

#include "widgets/base/vd_style_defaults.h"

// The sizes of the price list's category tabs that no spacing role names. A screen copies the
// defaults and changes a member.
struct PriceListTabsStyle : VDStyleDefaults<PriceListTabsStyle> {
    // The strip's height and a tab's, the gap between two tabs, a tab's side inset and the
    // current tab's underline.
    int stripHeight = 30;
    int tabHeight = 28;
    int tabGap = 18;
    int tabInset = 2;
    int underline = 2;
};
