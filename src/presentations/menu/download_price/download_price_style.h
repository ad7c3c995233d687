#pragma once

// The sizes of the download-price page's buttons that no spacing role names. A screen copies the
// defaults and changes a member.
struct DownloadPriceStyle {
    // The room between a download kind's title and its sub-menu arrow.
    int kindTitleGap = 14;
    // The upload button: its glyph and its height.
    int uploadIcon = 18;
    int uploadHeight = 36;

    [[nodiscard]] static const DownloadPriceStyle &defaults()
    {
        static const DownloadPriceStyle style;
        return style;
    }
};
