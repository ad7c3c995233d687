/*
 * Passes the fixed argument true to the catalog row's constructor and leaves all other behaviour
 * to that base.
 */
#include "product_documents_list_tile_widget.h"

ProductDocumentsListTileWidget::ProductDocumentsListTileWidget(const ProductLocalModelV2 &product,
                                                               std::function<void()> onTap, QWidget *parent)
    : ProductListTileWidget(product, std::move(onTap), true, parent)
{
}
