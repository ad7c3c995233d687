#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/popup_layout.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class PopUpTile;

// The action menu of a price-table row: a layer over the window (barrier #9B9BAF at 7.5 %) with a
// card of Pin or Unpin, Copy, Like or Unlike, Add to Quote (quote-tool access) and Share. Every
// entry closes the menu first, then acts. The pins are never changed here: a new list goes to
// `onPinnedProductsChanged`.
class PriceTableRowMenu final : public QWidget {
    Q_OBJECT
public:
    struct Params {
        ProductLocalModelV2 product;
        QList<ProductLocalModelV2> pinnedProducts;
        std::function<void(QList<ProductLocalModelV2>)> onPinnedProductsChanged;
        bool canAddToQuote = false;
    };

    // Covers `window`; place it with placeAt... then show it.
    PriceTableRowMenu(Params params, QWidget *window);

    // At the pointer: the card's corner on it, moved where it does not fit (getBoxPosition).
    void placeAtPointer(const QPoint &windowPos);
    // Under (or, without 220 of room below, above) the actions button of a row.
    void placeAtButton(const QRect &buttonInWindow);

    [[nodiscard]] QWidget *card() const { return m_card; }
    [[nodiscard]] QStringList captions() const;
    [[nodiscard]] PopUpTile *entry(const QString &caption) const;

    // The list a pin or unpin of `product` hands on: every entry of its model id removed when
    // it is pinned, else the product appended.
    [[nodiscard]] static QList<ProductLocalModelV2> togglePinned(const QList<ProductLocalModelV2> &pinned,
                                                                 const ProductLocalModelV2 &product);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addEntry(const QString &glyph, const QColor &iconColor, int iconSize, const QString &caption,
                  std::function<void()> action);
    void closeMenu();

    Params m_params;
    QWidget *m_card;
    QList<PopUpTile *> m_entries;
    bool m_closed = false;
};

// Likes or unlikes the product and then announces what the store did: the quoted part code and
// "Added to Favorites" / "Removed from Favorites", or the failure.
void togglePriceTableFavourite(const ProductLocalModelV2 &product);
