/*
 * Converts a quote line to and from its snapshot form by copying its nine fields.
 */
#include "quote_single_product_model.h"

#include "quote_product_entity.h"

QuoteProductEntity QuoteSingleProductModel::toEntity() const
{
    // Values bind by position, so they must follow the members' declaration order.
    return QuoteProductEntity{modelId, partcode, title, qty, listPrice, unitPrice, discount, priceEdited, priceFormat};
}

QuoteSingleProductModel QuoteSingleProductModel::fromEntity(const QuoteProductEntity &e)
{
    return QuoteSingleProductModel{e.modelId,   e.partcode, e.title,       e.qty,        e.listPrice,
                                   e.unitPrice, e.discount, e.priceEdited, e.priceFormat};
}
