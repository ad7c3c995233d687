#pragma once

#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// A page's pinned products by category index. Rows and the pinned block go by part code, so a
// pin made before a catalog reload still shows, and unpins, as the same product.
namespace ProductPins {

using PinnedMap = QMap<int, QList<ProductLocalModelV2>>;

// The product's category index in the tree: the first category whose name is its filter
// category; none without a tree, a filter category or such a category.
[[nodiscard]] std::optional<int> categoryIndex(const ProductLocalModelV2 &product,
                                               const std::optional<ProductSidebarEntity> &tree);
// Appends the product to its category's list (made when missing); none when it has no category.
[[nodiscard]] std::optional<PinnedMap> pin(const PinnedMap &pins, const ProductLocalModelV2 &product,
                                           const std::optional<ProductSidebarEntity> &tree);
// Removes from every category the first product with that part code; none when none has it.
[[nodiscard]] std::optional<PinnedMap> unpin(const PinnedMap &pins, const QString &partcode);
[[nodiscard]] bool isPinned(const PinnedMap &pins, const QString &partcode);
// Every pinned product, in category order.
[[nodiscard]] QList<ProductLocalModelV2> flatten(const PinnedMap &pins);
[[nodiscard]] int count(const PinnedMap &pins);
// A pin badge's count in the interface's digits; empty for none, so the badge hides.
[[nodiscard]] QString countText(qsizetype count);
// Every category kept, each with an empty list.
[[nodiscard]] PinnedMap cleared(const PinnedMap &pins);

} // namespace ProductPins
