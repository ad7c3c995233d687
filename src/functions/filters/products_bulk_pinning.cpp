/*
 * Replaces a page's pins with the products that a pasted list of codes names. The text is cut into
 * codes first, then one hash built over the catalog answers each code in turn, so the catalog is
 * scanned once and not once per code. A result left without pins says that nothing changes. In the
 * other direction, prefill writes pins out as text.
 */
#include "products_bulk_pinning.h"

#include <QHash>

namespace ProductsBulkPinning {

Result apply(const QString &text, const QList<ProductLocalModelV2> &catalog,
             const std::optional<ProductSidebarEntity> &tree, const PinnedMap &current)
{
    Result result;
    QStringList codes;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString code = line.trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    if (codes.isEmpty()) {
        bool anyPinned = false;
        for (const auto &pins : current)
            anyPinned = anyPinned || !pins.isEmpty();
        // Lists that are all empty already count as no change; otherwise each category keeps its
        // key with an empty list.
        if (anyPinned) {
            PinnedMap emptied = current;
            for (auto it = emptied.begin(); it != emptied.end(); ++it)
                it->clear();
            result.pins = emptied;
        }
        return result;
    }
    if (!tree)
        return result;
    // The first product of each code, folded once for the whole paste.
    QHash<QString, qsizetype> byCode;
    for (qsizetype i = 0; i < catalog.size(); ++i) {
        const QString folded = catalog.at(i).partcode.toCaseFolded();
        // The first product of a code wins, and an empty part code is left out of the hash.
        if (!folded.isEmpty() && !byCode.contains(folded))
            byCode.insert(folded, i);
    }
    PinnedMap pins;
    // Each category of the tree gets a list up front, even when no code falls in it.
    for (int i = 0; i < tree->categoryFilters.size(); ++i)
        pins.insert(i, {});
    for (const QString &code : std::as_const(codes)) {
        const auto found = byCode.constFind(code.toCaseFolded());
        if (found == byCode.constEnd()) {
            result.unmatched << code;
            continue;
        }
        const ProductLocalModelV2 &product = catalog.at(*found);
        const std::optional<QString> category = product.filter ? product.filter->category : std::nullopt;
        const qsizetype index = category ? tree->categoryFilters.indexOf(*category) : -1;
        // A code whose product has no category in the tree is neither pinned nor listed as
        // unmatched.
        if (index >= 0)
            pins[int(index)].append(product);
    }
    result.pins = pins;
    return result;
}

QString prefill(const PinnedMap &pins)
{
    QStringList lines;
    // A part code holding line breaks becomes several lines, because apply reads one line as one
    // code.
    for (const auto &list : pins)
        for (const ProductLocalModelV2 &product : list)
            for (const QString &line : product.partcode.split(QLatin1Char('\n')))
                if (!line.isEmpty())
                    lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace ProductsBulkPinning
