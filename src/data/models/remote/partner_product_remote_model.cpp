/*
 * Reads one product of the partner's own price list from a JSON object, with three degrees of
 * strictness: the ids fall back to an empty text, the part code is demanded, and the rest may be
 * absent but not of another kind.
 */
#include "partner_product_remote_model.h"

#include "data/models/remote/catalog/catalog_wire_fields.h"
#include "data/models/remote/reply_reader.h"

PartnerProductRemoteModel PartnerProductRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    PartnerProductRemoteModel product;
    // A number or null under one of these three ids gives "" and the product is still read, so
    // callers must be ready for empty ids.
    product.partnerProductId = CatalogWireFields::textOrEmpty(map, "partner_product_id");
    product.partnerId = CatalogWireFields::textOrEmpty(map, "partner_id");
    product.modelId = CatalogWireFields::textOrEmpty(map, "model_id");
    // The one key whose absence fails the product.
    product.partcode = ReplyReader::requiredText(map, QStringLiteral("product_code"));
    product.country = text(map, QStringLiteral("product_country"));
    product.currency = text(map, QStringLiteral("product_currency"));
    product.price = text(map, QStringLiteral("product_price"));
    product.stock = text(map, QStringLiteral("product_stock"));
    product.category = text(map, QStringLiteral("category"));
    product.type = text(map, QStringLiteral("type"));
    product.series = text(map, QStringLiteral("series"));
    product.onelineDescription = text(map, QStringLiteral("one_line_des"));
    product.status = text(map, QStringLiteral("status"));
    product.updatedDate = text(map, QStringLiteral("updated_date"));
    product.symbol = text(map, QStringLiteral("symbol"));
    return product;
}
