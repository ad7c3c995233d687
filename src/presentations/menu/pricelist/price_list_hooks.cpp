#include "price_list_hooks.h"

namespace PriceListHooks {

namespace {
EditorOpener &priceListEditorOpener()
{
    static EditorOpener opener;
    return opener;
}

QuoteOpener &priceListQuoteOpener()
{
    static QuoteOpener opener;
    return opener;
}
} // namespace

void setProductsEditorOpener(EditorOpener opener)
{
    priceListEditorOpener() = std::move(opener);
}

void setAddToQuoteOpener(QuoteOpener opener)
{
    priceListQuoteOpener() = std::move(opener);
}

void openProductsEditor(QWidget *context)
{
    if (priceListEditorOpener())
        priceListEditorOpener()(context);
}

void openAddToQuote(QWidget *context, const QList<ProductLocalModelV2> &products)
{
    if (priceListQuoteOpener())
        priceListQuoteOpener()(context, products);
}

} // namespace PriceListHooks
