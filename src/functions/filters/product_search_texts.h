#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QString>

#include <optional>

// The search copies (lower case, accents removed, trimmed) of the texts the product filter
// matches: the part code and the description, none when the product has none or was sent without
// one (stored as the text "null"). Made when a page's products change, so a keystroke folds only
// its query.
struct ProductSearchTexts final {
    QString partcode;
    std::optional<QString> description;

    [[nodiscard]] static ProductSearchTexts of(const ProductLocalModelV2 &product);
    // One per product, in the same order.
    [[nodiscard]] static QList<ProductSearchTexts> of(const QList<ProductLocalModelV2> &products);
    // The search copy of a typed query, as the texts above are compared with it.
    [[nodiscard]] static QString foldedQuery(const QString &query);
    // Whether the folded query (foldedQuery) matches the part code or the description.
    [[nodiscard]] bool matches(const QString &foldedQuery) const;
};
