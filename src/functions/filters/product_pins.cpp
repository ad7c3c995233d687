/*
 * Answers questions about a page's pins and makes changed copies of them, leaving the map it was
 * given as it was. A pin or unpin hands back the whole new map, and an empty optional tells the
 * caller that nothing changed. Pinning finds its list through the category index, while unpinning
 * and lookup go through the lists by exact part code, so they need no tree.
 */
#include "product_pins.h"

#include "functions/format_text.h"

namespace ProductPins {

std::optional<int> categoryIndex(const ProductLocalModelV2 &product, const std::optional<ProductSidebarEntity> &tree)
{
    if (!tree || !product.filter || !product.filter->category)
        return std::nullopt;
    // indexOf gives -1 for an unknown category; that becomes no index, so -1 is not used as a map
    // key.
    const qsizetype index = tree->categoryFilters.indexOf(*product.filter->category);
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

std::optional<PinnedMap> pin(const PinnedMap &pins, const ProductLocalModelV2 &product,
                             const std::optional<ProductSidebarEntity> &tree)
{
    const std::optional<int> index = categoryIndex(product, tree);
    if (!index)
        return std::nullopt;
    PinnedMap out = pins;
    // The subscript makes an empty list when the category has no entry yet, so the first pin needs
    // no special case.
    out[*index].append(product);
    return out;
}

std::optional<PinnedMap> unpin(const PinnedMap &pins, const QString &partcode)
{
    PinnedMap out = pins;
    bool removed = false;
    for (auto it = out.begin(); it != out.end(); ++it) {
        for (qsizetype i = 0; i < it->size(); ++i) {
            if (it->at(i).partcode == partcode) {
                it->removeAt(i);
                removed = true;
                // The list has just shifted, so its scan stops here and the search goes on with
                // the next category.
                break;
            }
        }
    }
    return removed ? std::optional<PinnedMap>(out) : std::nullopt;
}

bool isPinned(const PinnedMap &pins, const QString &partcode)
{
    for (const auto &list : pins)
        for (const ProductLocalModelV2 &p : list)
            if (p.partcode == partcode)
                return true;
    return false;
}

QList<ProductLocalModelV2> flatten(const PinnedMap &pins)
{
    QList<ProductLocalModelV2> out;
    for (const auto &list : pins)
        out += list;
    return out;
}

int count(const PinnedMap &pins)
{
    int n = 0;
    for (const auto &list : pins)
        n += int(list.size());
    return n;
}

PinnedMap cleared(const PinnedMap &pins)
{
    PinnedMap out = pins;
    for (auto it = out.begin(); it != out.end(); ++it)
        it->clear();
    return out;
}

QString countText(qsizetype count)
{
    if (count == 0)
        return {};
    FormatTextOptions options;
    options.decimalRange = 0;
    return formatText(QString::number(count), options);
}

} // namespace ProductPins
