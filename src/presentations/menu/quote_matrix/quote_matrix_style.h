#pragma once

#include "widgets/base/vd_style_defaults.h"

// The sizes of the quote matrix's pages that no spacing role names. A page copies the defaults and
// changes a member.
struct QuoteMatrixStyle : VDStyleDefaults<QuoteMatrixStyle> {
    // The window width from which the quotes list shows its wide columns; the badge beside a
    // partner's company name.
    int wideFrom = 1300;
    int partnerBadge = 16;
    // The other-data rows: the height of a row, the "#" column's width and a range caption's side
    // inset (the columns' gaps and inset are the list rows' own).
    int otherRowHeight = 46;
    int otherNumberWidth = 60;
    int otherRowInset = 14;
    // A loading row's pills (round: half the height for corner) and the line under a row.
    int otherLoaderPill = 26;
    double otherRowLine = 0.325;
};
