/*
 * Opens one product's GUI guide from a tool button: a click starts the opener as a detached task
 * with the model id and part code from the copy the button keeps.
 */
#include "product_gui_guide_button.h"

#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/products/guides_navigation_function.h"
#include "widgets/products/product_guide_button_look.h"

ProductGUIGuideButton::ProductGUIGuideButton(ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_product(std::move(product))
{
    ProductGuideButtonLook::apply(this, styles().icons().guide, Tr::buttonGUIGuide());
    connect(this, &QToolButton::clicked, this, [this] {
        launchDetached(onTapGUIGuide(this, m_product.modelId, m_product.partcode),
                       QStringLiteral("product_gui_guide_button"), QStringLiteral("onTapGUIGuide"));
    });
}
