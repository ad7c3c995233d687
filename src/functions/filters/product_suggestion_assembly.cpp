/*
 * Keeps product suggestions ready between keystrokes by splitting the work in two. The setters
 * store their input, pins with their folded codes, and mark the ordered list stale; the next call
 * of suggestions rebuilds it once, however many setters ran before. Hits are places in one
 * combined numbering, pins first and ordered candidates after them, and the last hits are kept so
 * that a longer query can scan those alone. The returned List holds the same lists its places
 * refer to, so its hits stay readable after later changes.
 */
#include "product_suggestion_assembly.h"

#include "functions/product_priority_order.h"
#include "functions/string_advanced_contains.h"
#include "functions/text_folding.h"

#include <QSet>

#include <algorithm>

namespace {

QStringList pooledChoices(const ProductFacetPools::FacetMap &map)
{
    QStringList out;
    for (const QStringList &values : map)
        out += values;
    return out;
}

bool pooledHas(const QStringList &pool, const std::optional<QString> &value)
{
    return value && pool.contains(*value);
}

QString suggestionFold(const QString &code)
{
    return TextFolding::searchCopy(code).trimmed();
}

} // namespace

ProductFacetPools ProductFacetPools::pool(const FacetMap &type, const FacetMap &series, const FacetMap &poe,
                                          const FacetMap &port, const FacetMap &powerBudget, const FacetMap &speed,
                                          const FacetMap &distance)
{
    ProductFacetPools pools;
    pools.typeOrSeries = pooledChoices(type) + pooledChoices(series);
    pools.poe = pooledChoices(poe);
    pools.port = pooledChoices(port);
    pools.powerBudget = pooledChoices(powerBudget);
    pools.speed = pooledChoices(speed);
    pools.distance = pooledChoices(distance);
    return pools;
}

bool ProductFacetPools::isEmpty() const
{
    return typeOrSeries.isEmpty() && poe.isEmpty() && port.isEmpty() && powerBudget.isEmpty() && speed.isEmpty()
           && distance.isEmpty();
}

bool ProductFacetPools::accepts(const ProductLocalModelV2 &product) const
{
    // With no choice made, even a product without filter data passes; once a pool holds a value,
    // such a product fails.
    if (isEmpty())
        return true;
    if (!product.filter)
        return false;
    const ProductFilterLocalModel &f = *product.filter;
    // One of the two is enough, as both share a pool: with "A" and "B" pooled, a product of type
    // "X" and series "B" passes.
    if (!typeOrSeries.isEmpty() && !pooledHas(typeOrSeries, f.type) && !pooledHas(typeOrSeries, f.series))
        return false;
    if (!poe.isEmpty() && !pooledHas(poe, f.poe))
        return false;
    if (!port.isEmpty() && !pooledHas(port, f.port))
        return false;
    if (!powerBudget.isEmpty() && !pooledHas(powerBudget, f.powerBudget))
        return false;
    if (!distance.isEmpty() && !pooledHas(distance, f.distance))
        return false;
    if (!speed.isEmpty()) {
        const QStringList speeds = f.speed.value_or(QStringList());
        // A product has several speeds and one shared value is enough: speeds "1G" and "10G" pass
        // a pool of "10G". none_of is true for an empty list, so a product without speeds fails.
        if (std::none_of(speeds.cbegin(), speeds.cend(), [this](const QString &s) { return speed.contains(s); }))
            return false;
    }
    return true;
}

void ProductSuggestionAssembly::setCandidates(const QList<ProductLocalModelV2> &products)
{
    m_candidates = products;
    m_dirty = true;
}

void ProductSuggestionAssembly::setPins(const QList<ProductLocalModelV2> &pins)
{
    m_pins.clear();
    m_pins.reserve(pins.size());
    for (const ProductLocalModelV2 &p : pins)
        m_pins.append(FoldedPin{p, suggestionFold(p.partcode)});
    // Pins decide both which candidates are left out and where the candidates' places begin, so a
    // change needs a rebuild.
    m_dirty = true;
}

void ProductSuggestionAssembly::setFacets(const ProductFacetPools &facets, bool applyFilters)
{
    // Setting equal facets again does not mark the list stale, so the ordered list and the last
    // hits stay usable for narrowing.
    if (facets == m_facets && applyFilters == m_applyFilters)
        return;
    m_facets = facets;
    m_applyFilters = applyFilters;
    m_dirty = true;
}

void ProductSuggestionAssembly::rebuildOrdered()
{
    // Pins and candidates are compared by their raw part codes here, not by the folded codes the
    // search uses.
    QSet<QString> pinned;
    for (const FoldedPin &p : std::as_const(m_pins))
        pinned.insert(p.product.partcode);
    QList<qsizetype> rest;
    rest.reserve(m_candidates.size());
    for (qsizetype i = 0; i < m_candidates.size(); ++i) {
        const ProductLocalModelV2 &p = m_candidates.at(i);
        if (!pinned.contains(p.partcode) && (!m_applyFilters || m_facets.accepts(p)))
            rest.append(i);
    }
    // The sort is stable, so candidates of equal priority keep their given order; without filters
    // the whole list keeps it.
    if (m_applyFilters)
        std::stable_sort(rest.begin(), rest.end(), [this](qsizetype a, qsizetype b) {
            return ProductPriorityOrder::lessThan(m_candidates.at(a), m_candidates.at(b));
        });
    m_ordered.clear();
    m_ordered.reserve(rest.size());
    for (const qsizetype i : std::as_const(rest))
        m_ordered.append(FoldedCandidate{suggestionFold(m_candidates.at(i).partcode), i});
    m_dirty = false;
}

const ProductLocalModelV2 &ProductSuggestionAssembly::List::at(qsizetype i) const
{
    // With 2 pins, hit 1 is the second pin, while hit 5 is m_ordered[3], whose source is the place
    // among the candidates.
    const qsizetype index = m_hits.at(i);
    return index < m_pins.size() ? m_pins.at(index).product
                                 : m_candidates.at(m_ordered.at(index - m_pins.size()).source);
}

qsizetype ProductSuggestionAssembly::List::sourceAt(qsizetype i) const
{
    const qsizetype index = m_hits.at(i);
    return index < m_pins.size() ? -1 : m_ordered.at(index - m_pins.size()).source;
}

ProductSuggestionAssembly::List ProductSuggestionAssembly::suggestions(const QString &query)
{
    if (m_dirty) {
        rebuildOrdered();
        // The old hits are places in the list just replaced; dropping the needle forces a scan of
        // everything.
        m_hitsNeedle.reset();
    }
    const QString needle = suggestionFold(query);
    const bool all = needle.isEmpty();
    const qsizetype pinCount = m_pins.size();
    auto code = [this, pinCount](qsizetype index) -> const QString & {
        return index < pinCount ? m_pins.at(index).code : m_ordered.at(index - pinCount).code;
    };
    // A query that only grew keeps a subset of the codes the shorter one kept (at the same word
    // starts): only those are looked at again.
    const bool narrowing = !all && m_hitsNeedle && !m_hitsNeedle->isEmpty() && needle.startsWith(*m_hitsNeedle);
    QList<qsizetype> hits;
    if (narrowing) {
        hits.reserve(m_hits.size());
        // Hits are stored in ascending order and filtered in that order, so pins stay ahead of
        // candidates. If "ab" kept places 0, 4 and 7, then "abc" tests just those three.
        for (const qsizetype index : std::as_const(m_hits))
            if (StringAdvancedContains::containsFoldedQuery(code(index), needle))
                hits.append(index);
    } else {
        const qsizetype total = pinCount + m_ordered.size();
        hits.reserve(total);
        for (qsizetype index = 0; index < pinCount; ++index)
            if (all || StringAdvancedContains::containsFoldedQuery(m_pins.at(index).code, needle))
                hits.append(index);
        for (qsizetype index = pinCount; index < total; ++index)
            if (all || StringAdvancedContains::containsFoldedQuery(m_ordered.at(index - pinCount).code, needle))
                hits.append(index);
    }
    // The assembly keeps its own hits for the next keystroke before the local list is moved into
    // the result.
    m_hits = hits;
    m_hitsNeedle = needle;
    List out;
    out.m_pins = m_pins;
    out.m_candidates = m_candidates;
    out.m_ordered = m_ordered;
    out.m_hits = std::move(hits);
    return out;
}
