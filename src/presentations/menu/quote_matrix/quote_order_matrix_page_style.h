#pragma once

// The sizes of the quote and order matrix pages that no spacing role names. A page copies the
// defaults and changes a member.
struct QuoteOrderMatrixPageStyle {
    // The header's refresh button and its glyph, and the height of the scrolling row of filter
    // chips.
    int refreshButton = 32;
    int refreshIcon = 22;
    int chipBarHeight = 56;

    [[nodiscard]] static const QuoteOrderMatrixPageStyle &defaults()
    {
        static const QuoteOrderMatrixPageStyle style;
        return style;
    }
};
