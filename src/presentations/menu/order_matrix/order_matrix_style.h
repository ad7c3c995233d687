#pragma once

#include "widgets/base/vd_style_defaults.h"

// The sizes of the order matrix's pages that no spacing role names. A page copies the defaults and
// changes a member.
struct OrderMatrixStyle : VDStyleDefaults<OrderMatrixStyle> {
    // The window width from which the orders list shows its wide columns, and the glyph of an
    // order's actions.
    int wideFrom = 1300;
    int actionsIcon = 26;
    // The badge beside a partner's company name.
    int partnerBadge = 20;
    // An order's status: the dot, and where the general status's chip starts beside it.
    int statusDot = 16;
    int statusChipIndent = 24;
    // The other-data rows: a row's height, the header's height and the date range's caption
    // above it.
    int otherRowHeight = 46;
    int otherHeaderHeight = 36;
    int otherCaptionHeight = 36;
};
