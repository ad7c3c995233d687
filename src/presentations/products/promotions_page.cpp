#include "promotions_page.h"

#include "l10n/text_accessors.h"
#include "widgets/products/product_tile_style.h"

#include <QLabel>
#include <QVBoxLayout>

PromotionsPage::PromotionsPage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    auto *label = new QLabel(Tr::sidebarTilePromotions(), this);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(ProductTileStyle::tileFont(24, 500));
    column->addWidget(label);
}
