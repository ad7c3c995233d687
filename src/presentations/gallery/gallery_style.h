#pragma once

#include "data/models/general/gallery_tab_type.h"

#include "constants/app_spacing.h"
#include "widgets/base/vd_style_defaults.h"

#include <QEasingCurve>
#include <QMargins>
#include <QSize>

// The gallery screens' sizes: tiles, grids and placeholders.
struct GalleryStyle final : VDStyleDefaults<GalleryStyle> {
    int imageTileSize = 240;
    int videoTileHeight = 160;
    int videoTileWidth = 310;
    int cornerRadius = 14;
    int gridGap = 20;
    int videoColumnGap = 25;
    int videoRowGap = 40;
    int gridPadding = 20;
    // The window width the sidebar and margins take before columns are counted.
    int reservedWidth = 265;
    int imageColumnWidth = 240;
    int videoColumnWidth = 290;
    // The picture of a Home kind that has nothing to show.
    int homeEmptyImageSize = 96;
    int iconSize = 24;
    int channelIconSize = 34;
    int selectionMark = 44;
    int heartBadge = 30;
    int burstHeart = 60;
    int carouselBurstHeart = 200;
    int carouselBarHeight = 60;
    int carouselLogo = 240;
    int carouselBlurRadius = 7;
    int carouselStepMs = 400;
    int downloadRing = 40;
    // The download ring's stroke, drawn in from the button's edge by its own width.
    int downloadRingStroke = 3;
    // An image tile: the inset of its caption, and of the glyphs in its favourite badge and in
    // its selection mark; a video tile's picture of a failed load.
    int tileCaptionInset = AppSpacing::groupGap;
    int heartBadgeInset = AppSpacing::itemGap;
    int selectionMarkInset = 7;
    int videoErrorImage = 80;
    // The carousel's ring behind its Download button.
    int carouselDownloadRing = 46;
    qreal carouselDownloadRingStroke = 2;
    // The carousel's bar: its padding, more at the start than at the end, and the gap between
    // the name and the buttons.
    QMargins carouselBarPadding{20, 0, AppSpacing::controlPadding, 0};
    int carouselBarGap = AppSpacing::gap;
    // The bar under a selection: its padding and the gap between Clear all, the count and the
    // Download button.
    QMargins downloadBarPadding{20, AppSpacing::gap, 20, AppSpacing::gap};
    int downloadBarGap = AppSpacing::groupGap;
    // The home page's title bar: its padding and the gap between the title and its buttons.
    QMargins titleBarPadding{AppSpacing::panelPadding, AppSpacing::groupGap, AppSpacing::controlPadding,
                             AppSpacing::itemGap};
    int titleBarGap = AppSpacing::controlPadding;
    // The room at each side of a tab of the home page's tab bar.
    QMargins tabPadding{AppSpacing::cardPadding, 0, AppSpacing::cardPadding, 0};
    // A section's header on the home page, and the view-all page's header with its back button.
    QMargins sectionHeaderPadding{20, AppSpacing::controlPadding, 20, AppSpacing::itemGap};
    QMargins viewAllHeaderPadding{AppSpacing::cardPadding, AppSpacing::controlPadding, AppSpacing::cardPadding, 0};
    // The images tab's placeholder: the bar over the grid and the box at its end, one height.
    int loaderBarHeight = 40;
    int loaderSideWidth = 80;
    // A video tile: between the picture and the title row, and between the title and its menu.
    int videoTileGap = AppSpacing::gap;
    int videoTitleGap = AppSpacing::itemGap;
    // A video's title: at most two lines, and a little room under them (the product page's
    // related videos too).
    int videoTitleLines = 2;
    int videoTitleSlack = AppSpacing::textGap;

    // Whole columns of `columnWidth` in the window's width less the reserved part, at least one.
    [[nodiscard]] int columnsFor(int windowWidth, int columnWidth) const
    {
        return qMax(1, (windowWidth - reservedWidth) / columnWidth);
    }
    // The heart burst's scale over its 400 ms (t from 0 to 1): four eased steps of 50, 17, 13
    // and 20 hundredths.
    [[nodiscard]] static qreal heartBurstScale(qreal t)
    {
        struct Step {
            qreal weight, from, to;
        };
        static const Step steps[] = {
            {0.50, 0.0, 1.15}, {0.17, 1.15, 1.125}, {0.13, 1.125, 1.075}, {0.20, 1.075, 1.025}};
        const QEasingCurve curve(QEasingCurve::InSine);
        qreal start = 0;
        for (const Step &step : steps) {
            if (t <= start + step.weight)
                return step.from + (step.to - step.from) * curve.valueForProgress((t - start) / step.weight);
            start += step.weight;
        }
        return 1.025;
    }
    // The gallery placeholder's box for a tab at a size.
    [[nodiscard]] static QSize loaderSize(double size, GalleryTabType tab)
    {
        if (tab == GalleryTabType::ppt)
            return {310, 160};
        if (tab == GalleryTabType::whatsApp)
            return {int(size) + 40, 500};
        return {int(size) + 40, int(size)};
    }
};
