#pragma once

// The sizes of the quote tool's customer dialog and customer selector that no spacing role
// names. A screen copies the defaults and changes a member.
struct QuoteToolCustomerStyle {
    // The customer dialog's loading outline: a field's bar and its corners.
    int loaderBarHeight = 36;
    int loaderBarRadius = 18;
    // The corners of the selector's tooltips.
    int tooltipRadius = 4;

    [[nodiscard]] static const QuoteToolCustomerStyle &defaults()
    {
        static const QuoteToolCustomerStyle style;
        return style;
    }
};
