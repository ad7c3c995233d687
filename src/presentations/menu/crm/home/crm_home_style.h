#pragma once

#include <QMargins>

// Every size of the CRM home that no spacing role names: the tool bar's buttons and upload
// progress, the tab bar, the customer list's header and rows, the filters panel, the lead import
// dialog and the like-duplicate list. A screen copies the defaults and changes a member.
struct CRMHomeStyle {
    // The tool bar: refresh and settings; the running upload's box (it shrinks to its minimum
    // beside a long search bar) and its bar, rounded at half its height.
    int toolButton = 32;
    int uploadMinWidth = 80;
    int uploadMaxWidth = 180;
    int uploadHeight = 35;
    int uploadBarHeight = 6;
    // The tab bar, a tab in it, and a tab's title inset (a little lifted off the underline).
    int tabBarHeight = 30;
    int tabHeight = 28;
    QMargins tabPadding{14, 0, 14, 2};
    // The customer list: its header, a header cell's inset, the row's menu button, and the
    // little more before the labels selector in the sub-tab row.
    int listHeaderHeight = 40;
    int headerCellInset = 2;
    int rowMenuButton = 34;
    int labelsLead = 2;
    // The filters panel's head.
    int filtersHeadHeight = 58;
    // The lead import dialog: its width, the gap between its parts, the file card's width and
    // the upload bar's height.
    int importWidth = 640;
    int importGap = 14;
    int importCardWidth = 240;
    int importBarHeight = 16;
    // The like-duplicate list: its header and rows, the index and actions columns, and the least
    // a text cell shrinks to.
    int duplicateHeaderHeight = 40;
    int duplicateRowHeight = 44;
    int duplicateIndexWidth = 50;
    int duplicateActionsWidth = 90;
    int duplicateCellMinWidth = 10;

    [[nodiscard]] static const CRMHomeStyle &defaults()
    {
        static const CRMHomeStyle style;
        return style;
    }
};
