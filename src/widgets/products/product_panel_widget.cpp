/*
 * Stores the product and sets up the column layout that must exist before a subclass first
 * rebuilds.
 */
#include "product_panel_widget.h"

#include <QVBoxLayout>

ProductPanelWidget::ProductPanelWidget(ProductLocalModelV2 product, const QString &objectName, QWidget *parent)
    : QWidget(parent), m_product(std::move(product))
{
    setObjectName(objectName);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}
