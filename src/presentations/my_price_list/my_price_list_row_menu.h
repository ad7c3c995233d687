#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"
#include "widgets/shared/row_actions_menu.h"

#include <QList>

#include <functional>

// The action menu of a partner price-list row: Pin or Unpin and Copy. The pins are never
// changed here: a new list goes to `onPinnedProductsChanged` once the menu has gone.
class MyPriceListRowMenu final : public RowActionsMenu {
    Q_OBJECT
public:
    struct Params {
        PartnerProductLocalModel product;
        QList<PartnerProductLocalModel> pinnedProducts;
        std::function<void(QList<PartnerProductLocalModel>)> onPinnedProductsChanged;
    };

    // Covers `window`; place it with placeAt... then open it.
    MyPriceListRowMenu(Params params, QWidget *window);
};
