#pragma once

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"

#include <QColor>
#include <QSize>

// The profile section's sizes and colours, in one place.
struct ProfileStyle {
    int sidebarWidth = 320;
    int pictureDiameter = 200;
    int pictureIconSize = 90;
    int uploadButtonSize = 44;
    int uploadButtonInset = 6;
    int uploadIconSize = 30;
    int pagePadding = 20;
    int fieldWidth = 500;
    int gridCellWidth = 560;
    int gridSpacing = 20;
    int titleSize = AppTypeScale::headline;
    int headingSize = AppTypeScale::dialogTitle;
    int sectionSize = AppTypeScale::sectionTitle;
    int labelSize = AppTypeScale::body;
    int captionSize = AppTypeScale::body;
    int buttonTextSize = AppTypeScale::subtitle;
    int logoutHeight = 46;
    // The access-level editor's loading outline and failure panel.
    QSize loaderHeader{460, 54};
    int loaderHeaderCircle = 50;
    QSize loaderBlockTitle{200, 40};
    int loaderCheckCircle = 36;
    QSize loaderCheckPill{100, 36};
    QSize loaderPriceTitle{140, 30};
    QSize loaderPriceBar{200, 36};
    QSize loaderButton{120, 60};
    int loaderRowGap = 20;
    int loaderItemGap = 30;
    int accessFailureWidth = 500;
    // The editor's boxes: side by side in a section, wrapping; the module rows' label column.
    int accessBoxGap = 30;
    int accessLineGap = 20;
    int accessModuleLabelWidth = 260;
    int accessFailureImage = 180;
    QColor updateColor = styles().colors().accentColor;
    QColor pictureRing = styles().colors().mutedTextColor;
    QColor pictureIcon = styles().colors().textColor;

    [[nodiscard]] static const ProfileStyle &defaults()
    {
        static const ProfileStyle style;
        return style;
    }
};
