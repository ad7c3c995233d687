#pragma once

#include "widgets/base/vd_style_defaults.h"

#include <QSize>

// The sizes of the downloads page that no spacing role names. A screen copies the defaults and
// changes a member.
struct DownloadsStyle : VDStyleDefaults<DownloadsStyle> {
    // The height of the tab bar over the software lists.
    int tabBarHeight = 50;
    // A software placeholder's height in the grid and in the list; the corners of a grid
    // placeholder and of its blocks.
    int gridLoaderHeight = 230;
    int rowLoaderHeight = 92;
    int gridLoaderRadius = 18;
    int loaderBlockRadius = 8;
    // A grid placeholder's blocks: the title and the sub-title (the two lines under them fill the
    // card's width and give only a height).
    QSize gridLoaderTitle{220, 28};
    QSize gridLoaderSubtitle{140, 18};
    int gridLoaderLine = 22;
    // A list placeholder's blocks: the title, the sub-title and each of the two buttons.
    QSize rowLoaderTitle{260, 26};
    QSize rowLoaderSubtitle{180, 20};
    QSize rowLoaderButton{200, 40};
};
