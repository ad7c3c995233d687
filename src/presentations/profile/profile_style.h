#pragma once

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/vd_style_defaults.h"

#include <QColor>
#include <QPoint>
#include <QSize>

// The profile section's sizes and colours, in one place.
struct ProfileStyle : VDStyleDefaults<ProfileStyle> {
    int sidebarWidth = 320;
    int pictureDiameter = 200;
    int pictureIconSize = 90;
    int uploadButtonSize = 44;
    int uploadButtonInset = 6;
    int uploadIconSize = 30;
    int pagePadding = 20;
    int fieldWidth = 500;
    int gridSpacing = 20;
    int logoutHeight = 46;
    // The password's rules panel: its width, and its top-left corner from the field's.
    int passwordPanelWidth = 400;
    QPoint passwordPanelOffset{AppSpacing::controlPadding, 60};
    // The date picker of the users' list.
    QSize usersDatePicker{440, 540};
    // The picture of an empty or failed users' list.
    int usersEmptyImage = 180;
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
    // The sidebar: the gap between the picture, the menu and the button, and between the menu's
    // tiles.
    int sidebarGap = 10;
    int sidebarMenuGap = 5;
    // The security page: under the heading, and above the Update button.
    int securityHeadingGap = 24;
    int securityButtonGap = 30;
    // The mark inside a password field, and the rounding of the password rules' panel.
    int passwordMarkWidth = 24;
    int passwordRulesRadius = 10;
    // A password rule's mark, drawn as a ring or a ticked circle.
    int passwordRuleMark = 18;
    // The access-level editor's loading outline: a round box and its pill; the close glyph.
    int loaderCheckGap = 10;
    int accessCloseIcon = 24;
    // The close glyph of the team member form.
    int teamCloseIcon = 24;
    // The team page: the glyphs of a row's actions, of the refresh and search buttons and of
    // the dates button; the search field's width; the list's top inset; a loading row's height
    // and the gap under it; the actions and status columns.
    int usersActionIcon = 20;
    int usersToolIcon = 24;
    int usersDateIcon = 22;
    int usersSearchWidth = 300;
    int usersListTop = 10;
    int usersLoaderHeight = 40;
    int usersLoaderGap = 10;
    int usersActionsWidth = 160;
    int usersStatusWidth = 100;
    QColor updateColor = styles().colors().accentColor;
    QColor pictureRing = styles().colors().mutedTextColor;
    QColor pictureIcon = styles().colors().textColor;
};
