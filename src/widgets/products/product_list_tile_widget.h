#pragma once

#include "widgets/products/product_tile_base.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class ProductDocumentButton;
class QLabel;
class QHBoxLayout;

// One catalog product as a list row: picture, part code and description with the page's search
// marked, and the actions Copy, Like or Unlike, Add to Quote (with the quote-tool right) and
// Share, shown while the pointer is over the row; a favourite keeps its filled heart at rest.
class ProductListTileWidget final : public ProductTileBase {
    Q_OBJECT
public:
    ProductListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, QWidget *parent = nullptr);
    // With `documentButtons`, the documents section's row: the product's document buttons at the
    // row's end (icons only in a window narrower than 1200), the description cut after three lines.
    ProductListTileWidget(const ProductLocalModelV2 &product, std::function<void()> onTap, bool documentButtons,
                          QWidget *parent);

    // The row's height at that width.
    [[nodiscard]] static int heightFor(const ProductLocalModelV2 &product, int width);
    // The documents row's height at that width.
    [[nodiscard]] static int documentsHeightFor(const ProductLocalModelV2 &product, int width);
    [[nodiscard]] const QList<ProductDocumentButton *> &documentButtons() const { return m_documentButtons; }

    static constexpr int compactWindowWidth = 1200;
    static constexpr int documentsDescriptionLines = 3;

    // The action icons now shown, by tooltip, in order.
    [[nodiscard]] QStringList visibleActions() const;

protected:
    void paintEvent(QPaintEvent *event) override;

    void updateActions() override;

private:
    QWidget *m_gap;
    QList<ProductDocumentButton *> m_documentButtons;
};
