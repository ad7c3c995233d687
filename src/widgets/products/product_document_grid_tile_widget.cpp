/*
 * Passes true for the grid tile's documentButtons argument, which adds the product's document
 * buttons below its main row.
 */
#include "product_document_grid_tile_widget.h"

ProductDocumentGridTileWidget::ProductDocumentGridTileWidget(const ProductLocalModelV2 &product,
                                                             std::function<void()> onTap, int width, QWidget *parent)
    : ProductGridTileWidget(product, std::move(onTap), width, true, parent)
{
}
