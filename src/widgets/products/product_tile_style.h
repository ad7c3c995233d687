#pragma once

#include "constants/app_type_scale.h"
#include "constants/app_fonts.h"

#include <QFont>

// The sizes of the catalog's tiles, rows and cards, and their fonts (sizes in pixels).
namespace ProductTileStyle {

inline constexpr int gridTileWidth = 560;
inline constexpr int cardWidth = 300;
inline constexpr int tileSpacing = 20;
inline constexpr int sidebarWidth = 320;

inline constexpr int gridTileRadius = 18;
inline constexpr int gridTileMargin = 10;
inline constexpr int gridImageWidth = 180;
inline constexpr int gridImageHeight = 140;
inline constexpr int gridImageGap = 16;
inline constexpr int gridLineHeight = 36;
inline constexpr int gridDescriptionGap = 6;

inline constexpr int rowImageSide = 120;
inline constexpr int rowPaddingX = 16;
inline constexpr int rowPaddingY = 12;
inline constexpr int rowImageGap = 16;
inline constexpr int rowTitleHeight = 40;

inline constexpr int cardRadius = 14;
inline constexpr int cardImageHeight = 160;
inline constexpr int cardListImageSide = 140;
inline constexpr int cardListGap = 36;

inline constexpr int partcodeSize = AppTypeScale::sectionTitle;
inline constexpr int descriptionSize = 15;
inline constexpr int actionIconSize = 22;

// The share of the muted colour behind a resting and a hovered tile.
inline constexpr double restingTint = 0.03125;
inline constexpr double hoveredTint = 0.10625;

[[nodiscard]] inline QFont tileFont(int pixelSize, int weight = 400)
{
    QFont f = AppFonts::uiFont(0, weight);
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace ProductTileStyle
