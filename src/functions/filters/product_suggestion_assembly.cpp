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
    return typeOrSeries.isEmpty() && poe.isEmpty() && port.isEmpty() && powerBudget.isEmpty() && speed.isEmpty() &&
           distance.isEmpty();
}

bool ProductFacetPools::accepts(const ProductLocalModelV2 &product) const
{
    if (isEmpty())
        return true;
    if (!product.filter)
        return false;
    const ProductFilterLocalModel &f = *product.filter;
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
        m_pins.append(Folded{p, suggestionFold(p.partcode)});
    m_dirty = true;
}

void ProductSuggestionAssembly::setFacets(const ProductFacetPools &facets, bool applyFilters)
{
    if (facets == m_facets && applyFilters == m_applyFilters)
        return;
    m_facets = facets;
    m_applyFilters = applyFilters;
    m_dirty = true;
}

void ProductSuggestionAssembly::rebuildOrdered()
{
    QSet<QString> pinned;
    for (const Folded &p : std::as_const(m_pins))
        pinned.insert(p.product.partcode);
    QList<ProductLocalModelV2> rest;
    rest.reserve(m_candidates.size());
    for (const ProductLocalModelV2 &p : std::as_const(m_candidates))
        if (!pinned.contains(p.partcode) && (!m_applyFilters || m_facets.accepts(p)))
            rest.append(p);
    if (m_applyFilters)
        std::stable_sort(rest.begin(), rest.end(), &ProductPriorityOrder::lessThan);
    m_ordered.clear();
    m_ordered.reserve(rest.size());
    for (const ProductLocalModelV2 &p : std::as_const(rest))
        m_ordered.append(Folded{p, suggestionFold(p.partcode)});
    m_dirty = false;
}

QList<ProductLocalModelV2> ProductSuggestionAssembly::suggestions(const QString &query)
{
    if (m_dirty) {
        rebuildOrdered();
        m_hitsNeedle.reset();
    }
    const QString needle = suggestionFold(query);
    const bool all = needle.isEmpty();
    const qsizetype pinCount = m_pins.size();
    auto folded = [this, pinCount](qsizetype index) -> const Folded & {
        return index < pinCount ? m_pins.at(index) : m_ordered.at(index - pinCount);
    };
    // A query that only grew keeps a subset of the codes the shorter one kept (at the same word
    // starts): only those are looked at again.
    const bool narrowing = !all && m_hitsNeedle && !m_hitsNeedle->isEmpty() && needle.startsWith(*m_hitsNeedle);
    QList<qsizetype> hits;
    if (narrowing) {
        for (const qsizetype index : std::as_const(m_hits))
            if (StringAdvancedContains::containsFoldedQuery(folded(index).code, needle))
                hits.append(index);
    } else {
        const qsizetype total = pinCount + m_ordered.size();
        for (qsizetype index = 0; index < total; ++index)
            if (all || StringAdvancedContains::containsFoldedQuery(folded(index).code, needle))
                hits.append(index);
    }
    QList<ProductLocalModelV2> out;
    out.reserve(hits.size());
    for (const qsizetype index : std::as_const(hits))
        out.append(folded(index).product);
    m_hits = std::move(hits);
    m_hitsNeedle = needle;
    return out;
}
