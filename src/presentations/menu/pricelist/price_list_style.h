#pragma once

// The sizes of the price list's page that no spacing role names. A screen copies the defaults and
// changes a member.
struct PriceListStyle {
    // The glyph of the button that adds the pinned products to a quote.
    int pinnedToQuoteIcon = 20;

    [[nodiscard]] static const PriceListStyle &defaults()
    {
        static const PriceListStyle style;
        return style;
    }
};
