#pragma once

#include "widgets/products/products_card_tile_base.h"

#include <functional>
#include <optional>

class QVariantAnimation;

// A category or series card of the catalog home and card pages, in grid form: the page's image
// on top, the title centred under it and the subtitle when there is one; it lifts while the
// pointer is over it.
class ProductsCardGridTile final : public ProductsCardTileBase {
    Q_OBJECT
public:
    ProductsCardGridTile(QWidget *image, const QString &title, const std::optional<QString> &subtitle,
                         std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] static int heightFor(const QString &title, const std::optional<QString> &subtitle, int width);
    [[nodiscard]] qreal lift() const { return m_lift; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void hoverChanged(bool hovered) override;

private:
    QVariantAnimation *m_hover;
    qreal m_lift = 0;
};
