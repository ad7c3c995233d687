#pragma once

#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

// What the bulk product search's Apply makes of the pasted part codes.
namespace ProductsBulkPinning {

using PinnedMap = QMap<int, QList<ProductLocalModelV2>>;

struct Result {
    // The page's new pins; none when nothing changes.
    std::optional<PinnedMap> pins;
    // The lines no catalog product has as its part code, in order.
    QStringList unmatched;
};

// One line per code, trimmed, blank lines dropped. Each code pins the first catalog product whose
// part code it equals, ignoring case, under the product's category of the tree; the new pins
// replace the old ones. A blank text unpins everything; without a tree nothing changes.
[[nodiscard]] Result apply(const QString &text, const QList<ProductLocalModelV2> &catalog,
                           const std::optional<ProductSidebarEntity> &tree, const PinnedMap &current);

// The codes of the pins, one per line in category order (the panel's first text).
[[nodiscard]] QString prefill(const PinnedMap &pins);

} // namespace ProductsBulkPinning
