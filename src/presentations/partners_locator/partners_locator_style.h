#pragma once

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/buttons/vd_icon_button_size.h"
#include "widgets/base/vd_flag_size.h"

#include <QColor>
#include <QMargins>

// The partner locator's sizes and colours, in one place.
struct PartnersLocatorStyle : VDStyleDefaults<PartnersLocatorStyle> {
    int cardWidthForColumns = 420; // the window's width over this gives the grid's columns
    int gridSpacing = 30;
    int gridMargin = 30;
    int logoHeight = 100;
    VDFlagSize flag{36, 24, 4};
    int nameSize = AppTypeScale::panelTitle;
    int textSize = AppTypeScale::bodyLarge;
    int titleSize = AppTypeScale::note;
    int infoIconSize = 26;
    int addressIconSize = 20;
    int cardPadding = 18;
    int cardRadius = 12;
    int searchWidth = 320;
    int searchHeight = 44;
    int filtersWidth = 380;
    int filtersTitleSize = AppTypeScale::pageTitle;
    int filterLabelSize = AppTypeScale::bodyLarge;
    int filterDropDownWidth = 340;
    VDIconButtonSize filterButton{26, 22};
    // The search's suggestions: their most height, the room they leave in the window, and their
    // frame above and below the rows.
    int suggestionsMaxHeight = 400;
    int suggestionsWindowRoom = 200;
    int suggestionsFrame = AppSpacing::inlineGap;
    // The page's refresh glyph and the filters panel's close glyph.
    int refreshIconSize = 24;
    int filtersCloseIconSize = 30;
    // The filters panel: its padding (more at the start), its header's height, the gap under
    // each filter, and the failure's distance from the header and from its Retry button.
    QMargins filtersPadding{20, 0, AppSpacing::controlPadding, 20};
    int filtersHeaderHeight = 70;
    int filterGap = AppSpacing::sectionGap;
    int filtersFailureTop = 50;
    int filtersRetryGap = AppSpacing::sectionBreak;
    // A card: the gap between its parts, half its padding, and between an info row's title and
    // its text.
    int cardGap = 9;
    int infoTextGap = AppSpacing::itemGap;
    int loaderCards = 6;
    int loaderHeight = 360;
    QColor specializationColor = styles().colors().warningColor;
    QColor expertiseColor = styles().colors().accentColor;
    QColor industryColor = styles().colors().darkBlueColor;
    QColor partnershipColor = styles().colors().successColor;
    QColor addressColor = styles().colors().textColor;
    QColor hoverBorderColor = styles().colors().successColor;

    // The picture shown when no partner matches the filters.
    int noPartnersImage = 160;
};
