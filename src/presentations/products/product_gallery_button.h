#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QWidget>

class ProductActionIconButton;

// The series page's way to the gallery videos of its products: disabled while a synchronisation
// runs; pressed, it shows the gallery's Videos tab with the series' products pinned.
class ProductGalleryButton final : public QWidget {
    Q_OBJECT
public:
    ProductGalleryButton(int categoryIndex, QList<ProductLocalModelV2> products, QWidget *parent = nullptr);

    [[nodiscard]] ProductActionIconButton *button() const { return m_button; }
    void press();

private:
    int m_categoryIndex;
    QList<ProductLocalModelV2> m_products;
    ProductActionIconButton *m_button;
};
