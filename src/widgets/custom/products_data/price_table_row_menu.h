#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"
#include "widgets/shared/row_actions_menu.h"

#include <QList>

#include <functional>

// The action menu of a price-table row: Pin or Unpin, Copy, Like or Unlike, Add to Quote
// (quote-tool access) and Share, highlighted in the accent tint. The pins are never changed
// here: a new list goes to `onPinnedProductsChanged`.
class PriceTableRowMenu final : public RowActionsMenu {
    Q_OBJECT
public:
    struct Params {
        ProductLocalModelV2 product;
        QList<ProductLocalModelV2> pinnedProducts;
        std::function<void(QList<ProductLocalModelV2>)> onPinnedProductsChanged;
        bool canAddToQuote = false;
    };

    // Covers `window`; place it with placeAt... then open it.
    PriceTableRowMenu(Params params, QWidget *window);

    [[nodiscard]] static QList<ProductLocalModelV2> togglePinned(const QList<ProductLocalModelV2> &pinned,
                                                                 const ProductLocalModelV2 &product)
    {
        return RowActionsMenu::togglePinned(pinned, product);
    }

private:
    Params m_params;
};

// Likes or unlikes the product and then announces what the store did: the quoted part code and
// "Added to Favorites" / "Removed from Favorites", or the failure.
void togglePriceTableFavourite(const ProductLocalModelV2 &product);
