/*
 * Keeps one shared set of callbacks in a function-local static, created on first use, and forwards
 * each open call to the matching one.
 */
#include "price_list_hooks.h"

namespace PriceListHooks {

namespace {
Hooks &priceListHooks()
{
    static Hooks hooks;
    return hooks;
}
} // namespace

void setHooks(Hooks hooks)
{
    // Replaces both hooks at once: one left empty in the argument is cleared, not kept.
    priceListHooks() = std::move(hooks);
}

void openProductsEditor(QWidget *context)
{
    if (const EditorOpener &open = priceListHooks().openProductsEditor)
        open(context);
}

void openAddToQuote(QWidget *context, const QList<ProductLocalModelV2> &products)
{
    if (const QuoteOpener &open = priceListHooks().openAddToQuote)
        open(context, products);
}

} // namespace PriceListHooks
