#pragma once

#include "widgets/products/product_action_icon_button.h"

// The series page's favourites switch: the filled heart while only favourites are listed, the
// outline heart otherwise; a press flips the catalog's favourites-only switch.
class ProductsFavoritesToggleButton final : public QWidget {
    Q_OBJECT
public:
    explicit ProductsFavoritesToggleButton(QWidget *parent = nullptr);
    [[nodiscard]] ProductActionIconButton *button() const { return m_button; }

private:
    ProductActionIconButton *m_button;
};
