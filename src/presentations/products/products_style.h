#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/vd_style_defaults.h"

#include <QMargins>
#include <QSize>

// The sizes of the catalog's screens: the pages' title bars, the product page with its price and
// stock panel, its related videos and the catalog's side bar. A screen copies the defaults and
// changes a member.
struct ProductsStyle : VDStyleDefaults<ProductsStyle> {
    // The Products page's title bar, a catalog page's title bar and the Documents and Favorites
    // pages' title bar, each with the gap between the title and its actions; the latter's tabs.
    QMargins productsBarPadding{AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::sectionGap,
                                AppSpacing::groupGap};
    int productsBarGap = AppSpacing::sectionGap;
    QMargins pageBarPadding{AppSpacing::panelPadding, AppSpacing::controlPadding, AppSpacing::sectionGap,
                            AppSpacing::controlPadding};
    int pageBarGap = AppSpacing::gap;
    QMargins tabsBarPadding{AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::controlPadding,
                            AppSpacing::itemGap};
    int tabsBarGap = AppSpacing::controlPadding;
    int tabsHeight = 50;
    // A series page's actions, side by side.
    int seriesActionsGap = AppSpacing::inlineGap;
    // The catalog's side bar: its inset and the gap between its rows.
    int sideBarInset = AppSpacing::gap;
    int sideBarRowGap = AppSpacing::textGap;

    // The product page: its inset, the app bar's padding (a little more at the start) and the gap
    // between its buttons, the gap between the picture and the texts, and the round button that
    // scrolls back to the top.
    QMargins highlightPadding{AppSpacing::sectionBreak, AppSpacing::pagePadding, AppSpacing::sectionBreak,
                              AppSpacing::pagePadding};
    QMargins highlightBarPadding{AppSpacing::sectionGap, AppSpacing::gap, AppSpacing::cardPadding, AppSpacing::gap};
    int highlightBarGap = AppSpacing::inlineGap;
    int highlightHeaderGap = AppSpacing::sectionBreak;
    int toTopButton = 50;
    // The page's width, less its side padding, from which the picture and the texts stand side
    // by side.
    int wideHeaderFrom = 900;
    // The header's text column: under the part code, under the subtitle, between the document
    // and the showcase buttons, and under a row's caption.
    int subtitleGap = AppSpacing::cardPadding;
    int headerButtonsGap = AppSpacing::sectionBreak;
    int showcaseGap = AppSpacing::fieldGap;
    int buttonsCaptionGap = AppSpacing::controlPadding;

    // The price and stock panel under the header: its distance from the header, the gap before
    // the partner's block, the views' selector's width, a cell's least width, the gaps between
    // the weight selector, the chooser and the edit button (and above them when narrow), above
    // a view's body, and the partner's table with its rounded frame.
    int detailsTop = 60;
    int partnerBlockGap = AppSpacing::sectionBreak;
    int viewSelectorWidth = 320;
    int cellWidth = 90;
    int selectorsGap = AppSpacing::controlPadding;
    int editGap = AppSpacing::gap;
    int narrowRowGap = AppSpacing::groupGap;
    int viewBodyGap = AppSpacing::blockGap;
    int partnerTableWidth = 540;
    int partnerTableRadius = 14;

    // The related videos: the section's distance above and below, the gap between its header and
    // the tiles and in the header, the channel's button, the grid's gap, and a tile's gaps under
    // the picture and beside the title (the title's lines are the gallery's video title's).
    QMargins videosPadding{0, AppSpacing::pageBreak, 0, AppSpacing::sectionBreak};
    int videosGap = AppSpacing::gap;
    int videosHeaderGap = AppSpacing::cardPadding;
    int channelIconWidth = 40;
    int channelIconHeight = 34;
    int videosGridGap = AppSpacing::blockGap;
    int videoTileGap = AppSpacing::itemGap;
    int videoTitleGap = AppSpacing::inlineGap;
    // The dialog of all related videos: its padding, the search field's width and the gaps
    // beside it, and its header's elevation once the grid has scrolled that far.
    QMargins videosDialogPadding{26, AppSpacing::blockGap, 26, AppSpacing::blockGap};
    int videosSearchWidth = 280;
    int videosSearchGap = AppSpacing::blockGap;
    int videosCloseGap = AppSpacing::controlPadding;
    int videosHeaderElevation = 6;
    int videosHeaderRaisedFrom = 5;

    // The grid of tiles: the room around it, smaller while placeholders stand in, and the extra
    // room under a tab's grid.
    int gridPadding = AppSpacing::blockGap;
    int loaderGridPadding = AppSpacing::cardPadding;
    int tabsGridEnd = AppSpacing::blockGap;
    // A related video's tile: its height and its picture's height, the picture being as wide as
    // 16:9 of the tile's height; the play logo shown under the pointer.
    int videoTileHeight = 155;
    int videoThumbnailHeight = 135;
    QSize videoPlayLogo{20, 17};
    // A related video's menu: the kit's popup, raised higher and less tall.
    VDPopupBox::Look videoMenu{.elevation = 14, .maxHeight = 120};
    // The ring of a datasheet's download button, and the glyph of a button of the highlight page.
    int datasheetRing = 44;
    // The datasheet ring's stroke, drawn in from the button's edge by its own width.
    qreal datasheetRingStroke = 2;
    // The highlight page's picture: its width, its corner and the picture of a failed load; the
    // picture shown when the product has none.
    int highlightImageWidth = 460;
    int highlightImageRadius = 14;
    int highlightErrorImage = 200;
    int highlightNoImage = 240;
    int highlightButtonIcon = 22;

    [[nodiscard]] qreal videoThumbnailWidth() const { return videoTileHeight * 16.0 / 9; }
};
