/*
 * Sets up a tool button whose click starts the CLI guide opener as a detached task, passing the
 * button as context with the model id and part code from its own product copy.
 */
#include "product_cli_guide_button.h"

#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/products/guides_navigation_function.h"
#include "widgets/products/product_guide_button_look.h"

ProductCLIGuideButton::ProductCLIGuideButton(ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_product(std::move(product))
{
    ProductGuideButtonLook::apply(this, styles().icons().guide, Tr::buttonCLIGuide());
    connect(this, &QToolButton::clicked, this, [this] {
        launchDetached(onTapCLIGuide(this, m_product.modelId, m_product.partcode),
                       QStringLiteral("product_cli_guide_button"), QStringLiteral("onTapCLIGuide"));
    });
}
