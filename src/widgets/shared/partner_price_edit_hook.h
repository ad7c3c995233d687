#pragma once

#include "data/models/local/catalog/partner_product_local_model.h"

#include <functional>

class QWidget;

// How a product page opens the partner price-list editor for one partner product; set by the
// My Price List section when it lands. Unset, it does nothing.
namespace PartnerPriceEditHook {

using Opener = std::function<void(QWidget *context, const PartnerProductLocalModel &product)>;

void setOpener(Opener opener);
[[nodiscard]] bool isSet();
void open(QWidget *context, const PartnerProductLocalModel &product);

} // namespace PartnerPriceEditHook
