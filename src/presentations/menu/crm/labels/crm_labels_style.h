#pragma once

#include "widgets/base/vd_style_defaults.h"

// Every size of the CRM labels' screens that no spacing role names: the add-labels button and
// popup, the colour palette and the labels manager. A screen copies the defaults and changes a
// member.
struct CRMLabelsStyle : VDStyleDefaults<CRMLabelsStyle> {
    // The thin border of the popup and the palette; their corners; the round add button's corner.
    double line = 0.5;
    int popupRadius = 12;
    int paletteRadius = 10;
    int addButtonRadius = 16;
    // The widths of the colour palette and of the add-labels popup.
    int paletteWidth = 300;
    int popupWidth = 340;
    // The manager's colour dot beside a label (drawn at twice the pixels for a sharp edge).
    int managerDot = 10;
    // The manager: its side column, and the least and most the name and customer search fields
    // take.
    int sidebarWidth = 260;
    int nameMinWidth = 180;
    int searchMinWidth = 90;
    int fieldMaxWidth = 240;
    // The manager's "Global Label" switch.
    int globalSwitchWidth = 44;
};
