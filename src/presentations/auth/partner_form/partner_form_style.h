#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_style_defaults.h"

// The sizes of the partner application's controls: one place for them, named by their role.
struct PartnerFormStyle : VDStyleDefaults<PartnerFormStyle> {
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
    // The partnership type's least width.
    int typeWidth = 220;
    // A multi-choice selector: its height, the search field's height and the room its glyphs
    // take beside that field, and the rounding of its open panel.
    int multiSelectorHeight = 46;
    int multiSearchHeight = 30;
    int multiSearchInset = 40;
    int multiPanelRadius = 14;
    // An option's row in the open panel: where its text starts after the tick and the room at its
    // end; the closed pill's text: the room at its start and, for the chevron, at its end.
    int multiOptionTextStart = 40;
    int multiOptionTextEnd = AppSpacing::gap;
    int multiPillTextStart = AppSpacing::sectionGap;
    int multiPillTextEnd = 34;
    // The rounding of a chosen option's chip and of the certificates' frame, and a cell's
    // padding in the certificates' table.
    int chipRadius = 16;
    int certificatesRadius = 16;
    int certificatesCellPadding = AppSpacing::gap;
    // The room around a control for its glow.
    int glowMargin = AppSpacing::iconGap;
    // The glow's frame drawn in from the control's edge by its least pen width, and the cancel
    // button's border.
    qreal glowFrameInset = 1.5;
    qreal cancelBorder = 0.75;
    // The tick box.
    int tickBox = 24;
    // The certificates: the title's letter spacing and the least width of the number column.
    double certificatesTitleLetterSpacing = 0.9;
    int certificatesNumberWidth = 70;
    // A drop-down selector's height, and the height of the page's cancel button.
    int dropDownHeight = 46;
    int cancelHeight = 48;
    // A multi-choice selector's open panel's shadow.
    VDShadowStyle multiPanelShadow{28, AppSpacing::itemGap, 0.25};
    // A text area: its rounding and the room around its text; the glyph that removes a chosen
    // option's chip.
    int textAreaRadius = AppSpacing::cardPadding;
    int textAreaPadding = AppSpacing::fieldGap;
    int chipRemoveIcon = 16;
};
