/*
 * Sets up a tool button whose click starts the datasheet opener as a detached task; the button
 * keeps its own product copy, so the ids remain available however long after construction the
 * click comes.
 */
#include "product_datasheet_button.h"

#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "widgets/products/guides_navigation_function.h"
#include "widgets/products/product_guide_button_look.h"

ProductDatasheetButton::ProductDatasheetButton(ProductLocalModelV2 product, QWidget *parent)
    : QToolButton(parent), m_product(std::move(product))
{
    ProductGuideButtonLook::apply(this, styles().icons().document, Tr::buttonDatasheet());
    connect(this, &QToolButton::clicked, this, [this] {
        launchDetached(onTapDatasheet(this, m_product.modelId, m_product.partcode),
                       QStringLiteral("product_datasheet_button"), QStringLiteral("onTapDatasheet"));
    });
}
