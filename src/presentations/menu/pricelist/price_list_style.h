#pragma once

#include "widgets/base/vd_style_defaults.h"

// The sizes of the price list's page that no spacing role names. A screen copies the defaults and
// changes a member.
struct PriceListStyle : VDStyleDefaults<PriceListStyle> {
    // The glyph of the button that adds the pinned products to a quote.
    int pinnedToQuoteIcon = 20;
};
