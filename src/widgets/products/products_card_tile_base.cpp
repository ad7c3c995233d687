/*
 * Turns on Qt's hover handling, which repaints on enter and leave.
 */
#include "products_card_tile_base.h"

ProductsCardTileBase::ProductsCardTileBase(std::function<void()> onTap, QWidget *parent)
    : VDClickArea(std::move(onTap), parent)
{
    setAttribute(Qt::WA_Hover);
}
