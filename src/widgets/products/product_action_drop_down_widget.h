#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "widgets/shared/menu_card_layer.h"

#include <QPointer>

#include <functional>

// The product action menu of a catalog tile: a full-window layer over the tile's window with a
// card beside the tile's menu button, listing Copy, Like or Unlike, Add to Quote and Share as
// the opener's switches allow. A click on the layer, Escape or any entry asks the opener to
// close it through onClose; a menu whose button is gone closes at once.
class ProductActionDropDownWidget final : public MenuCardLayer {
    Q_OBJECT
public:
    struct Entries {
        bool showCopy = false;
        bool showShare = false;
        bool showAddToQuote = false;
        bool showLike = false;
    };

    // Covers the anchor's window; the caller shows it.
    ProductActionDropDownWidget(QWidget *anchor, std::function<void()> onClose, const ProductLocalModelV2 &product,
                                Entries entries, QWidget *window);

    // Places the card by the anchor: 6 below it (or above when there is no room), its left edge
    // on the anchor's left edge unless it would leave the window.
    void place();
    // The opener is going away: the menu closes without calling back.
    void detach();

    static constexpr int anchorGap = 6;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close();
    void addEntry(const QString &glyph, const QColor &iconColor, const QString &caption, std::function<void()> action);
    // An entry that closes the menu, then runs `action` on the product over the opener's window.
    using WindowAction = void (*)(QWidget *context, const ProductLocalModelV2 &product);
    void addWindowEntry(const QString &glyph, const QString &caption, WindowAction action);

    QPointer<QWidget> m_anchor;
    std::function<void()> m_onClose;
    ProductLocalModelV2 m_product;
    bool m_isFavourite;
    bool m_closed = false;
};
