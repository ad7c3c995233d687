#pragma once

class QAbstractScrollArea;
class QWidget;

// Keeps a tile of a suggestion list visible inside the list's box.
class TileAutoScroll final {
public:
    // When the tile's top is above the box's top plus `margin`, scrolls so that the tile sits near
    // the top (0.025 of the free height); when its bottom plus `margin` is below the box's bottom,
    // near the bottom (0.975); otherwise nothing. Immediate; nothing for a hidden box or tile.
    static void autoScrollTileInParentBox(QAbstractScrollArea *box, QWidget *tile, int margin);
};
