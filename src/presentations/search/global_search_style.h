#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"
#include "widgets/base/vd_flag_size.h"

// Every size of the app-wide search: the bar, the result areas' dots, flags and cells, the
// matrices' rows, their loader and the info card beside them.
struct GlobalSearchStyle final : VDStyleDefaults<GlobalSearchStyle> {
    // The bar: its glyphs and the gap above it; the results' width, half the window's within
    // its least and most.
    int barIcon = 20;
    int barTop = 60;
    int dialogMinimumWidth = 700;
    int dialogMaximumWidth = 1000;
    // A result area's header, and a hit's picture.
    int areaHeaderHeight = 44;
    int hitPicture = 60;
    // The gallery's tiles as the results show them: a video's height and most width, and the
    // most size an image's tile is made with.
    int videoTileHeight = 115;
    int videoTileWidth = 300;
    int imageTileSize = 300;

    // The products' and price lists' areas: a product's flag, its stock dot, the stock cell and
    // the documents' column's least width; the dot between a price-list line's stock and price.
    VDFlagSize productFlag{26, 16, AppSpacing::textGap};
    int stockDot = 8;
    int stockCellWidth = 100;
    int stockCellHeight = 70;
    int documentColumnWidth = 120;
    int myPriceDot = 5;
    int myPriceDotRadius = 2;

    // A matrix's row: its flag and the dot between its manager and date, and the loader's bars
    // in their place (the title, the amount, the country and the manager).
    VDFlagSize matrixFlag{22, 14, AppSpacing::textGap};
    int matrixDot = 4;
    int matrixDotRadius = 2;
    int loaderTitleBar = 220;
    int loaderAmountBar = 70;
    int loaderCountryBar = 160;
    int loaderManagerBar = 60;

    // The info card: its least and most width, its margin above and below, the slide it comes
    // in with, its corner, the height of its loading and failed states, the progress ring, its
    // glyphs, and a line's status dot and the dot's corner.
    int cardMinimumWidth = 300;
    int cardMaximumWidth = 360;
    int cardVerticalMargin = 100;
    int cardSlide = 10;
    int cardRadius = 10;
    int cardStateHeight = 260;
    int cardProgressSize = 28;
    int cardIcon = 16;
    int cardLineDot = 8;
    int cardLineDotRadius = 4;
};
