#pragma once

#include "constants/app_spacing.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/base/vd_style_defaults.h"

#include <QMargins>

// The sizes of a product's guide: its header, the sections' side bar, a section's page and the
// search bar over it.
struct ProductGuideStyle : VDStyleDefaults<ProductGuideStyle> {
    // The header: its height, its padding (less at the start, where the back button is), the gap
    // between its parts and the search button's glyph.
    int headerHeight = 60;
    QMargins headerPadding{AppSpacing::controlPadding, 0, AppSpacing::blockGap, 0};
    int headerGap = AppSpacing::controlPadding;
    int searchIcon = 22;
    // The sections' side bar: its width, its inset and the gap between two sections.
    int sideBarWidth = 280;
    QMargins sideBarPadding{AppSpacing::itemGap, AppSpacing::controlPadding, AppSpacing::itemGap,
                            AppSpacing::controlPadding};
    int sideBarGap = AppSpacing::textGap;
    // A section's page: more room at the start than at the end, which a right-to-left layout
    // mirrors.
    QMargins sectionPadding{AppSpacing::blockGap, AppSpacing::controlPadding, AppSpacing::controlPadding, 0};
    // The search bar: its distance from the page's top, its padding and the thin busy line
    // under it.
    int searchBarTop = AppSpacing::blockGap;
    QMargins searchPadding{AppSpacing::gap, AppSpacing::inlineGap, AppSpacing::gap, AppSpacing::inlineGap};
    int busyLineHeight = 3;
    // The search bar's width, and its shadow.
    int searchBarWidth = 480;
    VDShadowStyle searchBarShadow{12, AppSpacing::textGap, 0.3};

    // The loading page: the logo and the progress bar under it, as wide as the logo.
    int loadingLogo = 200;
    int loadingBarHeight = 6;
    // The glyphs of the search bar's buttons.
    int searchBarIcon = 20;
    // A section's tile in the side bar: its preferred width, the padding around its text, and its
    // ground's inset and rounding.
    int tileWidth = 200;
    int tilePadding = AppSpacing::groupGap;
    QMargins tileInset{AppSpacing::inlineGap, AppSpacing::textGap, AppSpacing::inlineGap, AppSpacing::textGap};
    qreal tileRadius = AppSpacing::gap;
};
