#pragma once

#include "widgets/base/vd_style_defaults.h"

// The sizes of the download-price page's buttons that no spacing role names. A screen copies the
// defaults and changes a member.
struct DownloadPriceStyle : VDStyleDefaults<DownloadPriceStyle> {
    // The room between a download kind's title and its sub-menu arrow.
    int kindTitleGap = 14;
    // The upload button: its glyph and its height.
    int uploadIcon = 18;
    int uploadHeight = 36;
};
