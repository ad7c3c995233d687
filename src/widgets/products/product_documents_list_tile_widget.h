#pragma once

#include "widgets/products/product_list_tile_widget.h"

// The documents section's list row: the catalog row with the product's document buttons at its
// end.
class ProductDocumentsListTileWidget final : public ProductListTileWidget {
    Q_OBJECT
public:
    ProductDocumentsListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap,
                                   QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const ProductLocalModelV2 &product, int width)
    {
        return documentsHeightFor(product, width);
    }
};
