/*
 * Builds a page from a single label, whose text is read once at construction.
 */
#include "promotions_page.h"

#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_tile_style.h"
#include "constants/app_type_scale.h"

#include <QLabel>
#include <QVBoxLayout>

PromotionsPage::PromotionsPage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *label = PlainLabel::make(Tr::sidebarTilePromotions(), this);
    // The layout stretches the label over the page, so centring its text centres the title.
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ProductTileStyle::tileFont(AppTypeScale::dialogTitle, 500));
    column->addWidget(label);
}
