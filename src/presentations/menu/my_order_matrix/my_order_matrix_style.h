#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/buttons/vd_icon_button_size.h"

#include <QSize>

// Every size of the My Order Matrix screens: the page's bar and tabs, the search field, the
// filters panel, the order's details (its bar, tabs, tables and failure) and the loader drawn in
// their place while they come.
struct MyOrderMatrixStyle final : VDStyleDefaults<MyOrderMatrixStyle> {
    // The page's title bar: its insets and the gap between its parts, the refresh button and its
    // glyph.
    int barInsetStart = AppSpacing::panelPadding;
    int barInsetTop = AppSpacing::groupGap;
    int barInsetEnd = AppSpacing::controlPadding;
    int barInsetBottom = AppSpacing::gap;
    int barGap = AppSpacing::controlPadding;
    VDIconButtonSize refresh;
    // The status tabs' row: its height and side insets.
    int tabRowHeight = 50;
    int tabRowInsetStart = AppSpacing::controlPadding;
    int tabRowInsetEnd = AppSpacing::panelPadding;

    // The search field, its glyph and the room before and after the glyph (as in the list pages'
    // search bar), and the inset of the actions inside it at its start and end.
    QSize searchField{320, 48};
    int searchIcon = 19;
    int searchIconStart = AppSpacing::groupGap;
    int searchIconEnd = AppSpacing::itemGap;
    int searchActionsStart = AppSpacing::groupGap;
    int searchActionsEnd = AppSpacing::itemGap;

    // The filters panel: its width, its gap under the filter button, its least height and the
    // room it leaves under it to the window's edge; its inset, the close button and its glyph,
    // the gap under the header and under the body, and the gap between the sort caption and the
    // chips.
    int filtersPanelWidth = 380;
    int filtersPanelDrop = AppSpacing::gap;
    int filtersPanelLeastHeight = 120;
    int filtersPanelWindowMargin = AppSpacing::pagePadding;
    int filtersInset = AppSpacing::blockGap;
    VDIconButtonSize filtersClose{32, 24};
    int filtersGap = AppSpacing::blockGap;
    int filtersSortGap = AppSpacing::groupGap;

    // The order's details: the title bar's height, insets and gap, the tab bar's height, the
    // close button and its glyph, the card's corner.
    int detailsBarHeight = 70;
    int detailsBarInsetStart = AppSpacing::panelPadding;
    int detailsBarInsetEnd = AppSpacing::blockGap;
    int detailsBarGap = AppSpacing::blockGap;
    int detailsTabBarHeight = 40;
    VDIconButtonSize detailsClose;
    qreal detailsCornerRadius = 18;
    // A failed fetch: its inset, the width the message wraps at and the gap before Retry.
    int failureInset = AppSpacing::blockGap;
    int failureWidth = 700;
    int failureGap = AppSpacing::pageBreak;
    // The details' body: its side inset, the space above a section's title and under it, the
    // gap before a table, and the end of the order's and of a shipment's column.
    int bodyInset = AppSpacing::panelPadding;
    int sectionTitleTop = 30;
    int sectionTitleGap = AppSpacing::controlPadding;
    int tableGap = AppSpacing::blockGap;
    int orderEnd = 30;
    int shipmentEnd = 100;
    // The picture shown when an order has no shipments, and the width of a table's lines around
    // its cells.
    int noShipmentsImage = 160;
    qreal tableLine = 0.5;
    // A table cell: its height and side padding, a country cell's gap between flag and name, and
    // the flag.
    int cellHeight = 42;
    int cellPadding = AppSpacing::groupGap;
    int cellGap = AppSpacing::controlPadding;
    QSize flag{36, 24};
    // The shipments' list beside a shipment: its width, inset and the gap between its tiles; the
    // shipment's header insets and gap.
    int shipmentListWidth = 240;
    int shipmentListInset = AppSpacing::groupGap;
    int shipmentListGap = AppSpacing::itemGap;
    int shipmentHeaderInset = AppSpacing::panelPadding;
    int shipmentHeaderPadding = AppSpacing::sectionGap;
    int shipmentHeaderGap = AppSpacing::blockGap;

    // The loader: its insets and the gaps between its rows, titles and tabs; a table's number
    // column; the line between its cells.
    int loaderInset = AppSpacing::panelPadding;
    int loaderPadding = AppSpacing::sectionGap;
    int loaderGap = AppSpacing::controlPadding;
    int loaderTitlesGap = AppSpacing::blockGap;
    int loaderTableGap = AppSpacing::blockGap;
    int loaderNumberWidth = 80;
    int loaderCellLine = AppSpacing::hairline;

    // An order's tile in the list: its status dot and the dot's inset from the cell's start.
    qreal dotSize = 20;
    qreal dotInset = 14;
};
