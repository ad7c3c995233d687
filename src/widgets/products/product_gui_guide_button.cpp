#include "product_gui_guide_button.h"

#include "widgets/products/guides_navigation_function.h"

ProductGUIGuideButton::ProductGUIGuideButton(ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_product(std::move(product))
{
    connect(this, &QToolButton::clicked, this, [this] { onTapGUIGuide(this, m_product.modelId, m_product.partcode); });
}
