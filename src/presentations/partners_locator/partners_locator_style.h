#pragma once

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QColor>

// The partner locator's sizes and colours, in one place.
struct PartnersLocatorStyle {
    int cardWidthForColumns = 420; // the window's width over this gives the grid's columns
    int gridSpacing = 30;
    int gridMargin = 30;
    int logoHeight = 100;
    int flagWidth = 36;
    int flagHeight = 24;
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
    int filterButtonSize = 26;
    int loaderCards = 6;
    int loaderHeight = 360;
    int estimatedCardHeight = 360;
    QColor specializationColor = styles().colors().warningColor;
    QColor expertiseColor = styles().colors().accentColor;
    QColor industryColor = styles().colors().darkBlueColor;
    QColor partnershipColor = styles().colors().successColor;
    QColor addressColor = styles().colors().textColor;
    QColor hoverBorderColor = styles().colors().successColor;

    [[nodiscard]] static const PartnersLocatorStyle &defaults()
    {
        static const PartnersLocatorStyle style;
        return style;
    }
};
