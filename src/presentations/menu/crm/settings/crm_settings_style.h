#pragma once

#include "widgets/base/vd_style_defaults.h"

#include <QSize>

// Every size of the CRM settings that no spacing role names: the dialog's bars and the lock
// limits' count fields. A screen copies the defaults and changes a member.
struct CRMSettingsStyle : VDStyleDefaults<CRMSettingsStyle> {
    // The window the dialog takes its size from when it has none; the height of its title bar
    // and of the lock limits' action bar.
    QSize fallbackWindow{1200, 800};
    int barHeight = 70;
    // The title bar's close glyph.
    int closeIcon = 34;
    // A lock count field: the least it shrinks to, and its corners.
    int countMinWidth = 56;
    int countRadius = 6;
    // The width of the lock limits' first column.
    int limitsFirstColumn = 50;
};
