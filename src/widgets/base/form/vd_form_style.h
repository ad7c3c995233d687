#pragma once

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QColor>

// Every size, gap and colour of a form view; a screen copies the defaults and changes a member.
struct VDFormStyle {
    int pagePadding = AppSpacing::blockGap;
    int fieldGap = AppSpacing::blockGap;
    int labelGap = AppSpacing::iconGap;
    // One column per this width of the form, at least one.
    int columnWidth = 560;
    int sectionTextSize = AppTypeScale::sectionTitle;
    int labelTextSize = AppTypeScale::body;
    QColor labelColor = styles().colors().mutedTextColor;
    // The scroll to a section's heading when its tab is chosen.
    int sectionScrollMs = 400;
    // Laid straight into a page that scrolls itself: no scroll area and no section tabs.
    bool embedded = false;

    [[nodiscard]] static const VDFormStyle &defaults()
    {
        static const VDFormStyle style;
        return style;
    }
};
