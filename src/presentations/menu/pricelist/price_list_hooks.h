#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>

#include <functional>

class QWidget;

// What the Price List hands to other sections' screens, set by its section's registerSection():
// the multi-product editor (opened for ProductsController's products selected for editing) and
// the "Add to Quote" dialog for several products. Unset hooks do nothing.
namespace PriceListHooks {

using EditorOpener = std::function<void(QWidget *context)>;
using QuoteOpener = std::function<void(QWidget *context, const QList<ProductLocalModelV2> &products)>;

struct Hooks {
    EditorOpener openProductsEditor{};
    QuoteOpener openAddToQuote{};
};
void setHooks(Hooks hooks);
void openProductsEditor(QWidget *context);
void openAddToQuote(QWidget *context, const QList<ProductLocalModelV2> &products);

} // namespace PriceListHooks
