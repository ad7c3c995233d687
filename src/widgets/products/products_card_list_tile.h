#pragma once

#include "widgets/products/products_card_tile_base.h"

#include <functional>
#include <optional>

// A category or series card of the catalog home and card pages as a list row: the image in a
// 140 box, the title and the subtitle beside it.
class ProductsCardListTile final : public ProductsCardTileBase {
    Q_OBJECT
public:
    ProductsCardListTile(QWidget *image, const QString &title, const std::optional<QString> &subtitle,
                         std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const QString &title, const std::optional<QString> &subtitle, int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    bool m_hovered = false;
};
