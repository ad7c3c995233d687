#pragma once

#include "constants/app_spacing.h"

// The sizes of the partner application's controls: one place for them, named by their role.
struct PartnerFormStyle {
    // Corner radius of a glow around a pill control (the pill's own rounding) and around a box.
    qreal pillGlowRadius = 1000;
    qreal boxGlowRadius = AppSpacing::cardPadding;
    // Widths of the brand, company type and product family selectors and of a figure's menu.
    int brandSelectorWidth = 260;
    int typeSelectorWidth = 240;
    int productSelectorWidth = 280;
    int figureSelectorWidth = 260;
    // Heights of the company brief and of the reason for "Other".
    int briefHeight = 240;
    int otherReasonHeight = 200;
    // The website's scheme prefix: its side padding and its width.
    int schemePadding = AppSpacing::cardPadding;
    int schemeWidth = 52;

    [[nodiscard]] static const PartnerFormStyle &defaults()
    {
        static const PartnerFormStyle style;
        return style;
    }
};
