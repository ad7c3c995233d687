#include "product_cli_guide_button.h"

#include "widgets/products/guides_navigation_function.h"

ProductCLIGuideButton::ProductCLIGuideButton(ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_product(std::move(product))
{
    connect(this, &QToolButton::clicked, this, [this] { onTapCLIGuide(this, m_product.modelId, m_product.partcode); });
}
