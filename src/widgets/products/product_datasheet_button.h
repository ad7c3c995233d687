#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QToolButton>

// The datasheet button of one product: a muted icon button with its tooltip, always enabled; pressing it
// opens the product's stored guide (onTapDatasheet).
class ProductDatasheetButton final : public QToolButton {
    Q_OBJECT
public:
    explicit ProductDatasheetButton(ProductLocalModelV2 product, QWidget *parent = nullptr);

    [[nodiscard]] const ProductLocalModelV2 &product() const { return m_product; }

private:
    ProductLocalModelV2 m_product;
};
