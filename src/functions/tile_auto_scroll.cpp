/*
 * Compares tile and viewport in global coordinates, so the tile may be nested at any depth, then
 * moves the vertical scroll bar once.
 */
#include "tile_auto_scroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

void TileAutoScroll::autoScrollTileInParentBox(QAbstractScrollArea *box, QWidget *tile, int margin)
{
    if (!box || !tile || !box->isVisible() || !tile->isVisible())
        return;
    QWidget *viewport = box->viewport();
    const int boxTop = viewport->mapToGlobal(QPoint(0, 0)).y();
    const int boxHeight = viewport->height();
    const int tileTop = tile->mapToGlobal(QPoint(0, 0)).y();
    const int tileHeight = tile->height();

    double alignment = -1;
    if (tileTop < boxTop + margin)
        alignment = 0.025;
    else if (tileTop + tileHeight + margin > boxTop + boxHeight)
        alignment = 0.975;
    if (alignment < 0)
        return;
    // The tile's top lands at alignment × (box height − tile height) below the box's top.
    const int wanted = int(std::lround(alignment * (boxHeight - tileHeight)));
    QScrollBar *bar = box->verticalScrollBar();
    // With 160 free, wanted is 4 at the top. A tile 20 above the box takes the bar from 100 to 76;
    // setValue() keeps the result in range.
    bar->setValue(bar->value() + (tileTop - boxTop) - wanted);
}
