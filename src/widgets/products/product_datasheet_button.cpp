#include "product_datasheet_button.h"

#include "widgets/products/guides_navigation_function.h"

ProductDatasheetButton::ProductDatasheetButton(ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_product(std::move(product))
{
    connect(this, &QToolButton::clicked, this, [this] { onTapDatasheet(this, m_product.modelId, m_product.partcode); });
}
