#pragma once

#include "widgets/products/product_grid_tile_widget.h"

// The documents section's grid tile: the catalog's grid tile with the product's document
// buttons (Data Sheet, CLI Guide, GUI Guide) wrapping under the picture and text.
class ProductDocumentGridTileWidget final : public ProductGridTileWidget {
    Q_OBJECT
public:
    ProductDocumentGridTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, int width = 560,
                                  QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const ProductLocalModelV2 &product, int width)
    {
        return documentsHeightFor(product, width);
    }
};
