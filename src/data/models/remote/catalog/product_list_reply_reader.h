#pragma once

#include "products_list_remote_model.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The product list reply read with an on-demand JSON parser straight into the wire records: no
// tree of the whole reply (tens of megabytes for a large catalog) is built first. One scan of the
// reply's bytes finds each product, and the products are then parsed in place, side by side. The
// reading rules are those of ProductsListRemoteModel::fromMap, value for value.
//
// The fast pass takes only what it can read exactly as the standard reading would: a reply that
// is not a plain JSON object, that is not well-formed, or that breaks a reading rule gives none,
// and read() then hands the body to the standard reading, which raises the very failure it always
// raised (or reads a shape the fast pass leaves to it, such as a reply wrapped in a JSON text).
class ProductListReplyReader final {
public:
    // The reply's records, read with the fast pass when it takes the reply, else the standard way.
    // Throws ReplyFormatError exactly as ProductsListRemoteModel::fromMap(decodeReplyObject(body)).
    [[nodiscard]] static ProductsListRemoteModel read(const QByteArray &body);
    // The fast pass alone: the records, or none when the reply is left to the standard reading.
    [[nodiscard]] static std::optional<ProductsListRemoteModel> readFast(const QByteArray &body);
    // The texts of the products of the reply's "product_list", in order, as the fast pass finds
    // them before it parses any; none when its scan leaves the reply to be read whole.
    [[nodiscard]] static std::optional<QList<QByteArray>> productTexts(const QByteArray &body);
};
