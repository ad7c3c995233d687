#pragma once

#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/buttons/vd_icon_button_size.h"

// The sizes of the quote and order matrix pages that no spacing role names. A page copies the
// defaults and changes a member.
struct QuoteOrderMatrixPageStyle : VDStyleDefaults<QuoteOrderMatrixPageStyle> {
    // The header's refresh button and its glyph, and the height of the scrolling row of filter
    // chips.
    VDIconButtonSize refresh{32, 22};
    int chipBarHeight = 56;
};
