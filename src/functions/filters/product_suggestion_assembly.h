#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <optional>
#include <QMap>
#include <QStringList>

// The facet choices of a page pooled over every category: type and series as one list.
struct ProductFacetPools {
    using FacetMap = QMap<int, QStringList>;

    QStringList typeOrSeries;
    QStringList poe;
    QStringList port;
    QStringList powerBudget;
    QStringList speed;
    QStringList distance;

    [[nodiscard]] static ProductFacetPools pool(const FacetMap &type, const FacetMap &series, const FacetMap &poe,
                                                const FacetMap &port, const FacetMap &powerBudget, const FacetMap &speed,
                                                const FacetMap &distance);
    [[nodiscard]] bool isEmpty() const;
    // The product passes every pool that holds a value (exact text, a missing value fails).
    [[nodiscard]] bool accepts(const ProductLocalModelV2 &product) const;
    bool operator==(const ProductFacetPools &) const = default;
};

// The suggestions of the product search field: the pinned products first, then the page's own
// products without the pinned codes, narrowed by the facets and in catalog priority order when
// the page asks for it, each kept when its code matches the typed text. Part codes are folded
// once per change of the products or pins, and the narrowed, ordered list is kept until the
// products or facets change, so a keystroke only scans (only the last hits when the query grew).
class ProductSuggestionAssembly final {
public:
    void setCandidates(const QList<ProductLocalModelV2> &products);
    void setPins(const QList<ProductLocalModelV2> &pins);
    // With `applyFilters` the facets narrow the candidates and the priority orders them.
    void setFacets(const ProductFacetPools &facets, bool applyFilters);

    // The suggestions for the typed text (trimmed; blank keeps all).
    [[nodiscard]] QList<ProductLocalModelV2> suggestions(const QString &query);

private:
    struct Folded {
        ProductLocalModelV2 product;
        QString code;
    };
    void rebuildOrdered();

    QList<ProductLocalModelV2> m_candidates;
    QList<Folded> m_pins;
    ProductFacetPools m_facets;
    bool m_applyFilters = false;
    bool m_dirty = true;
    QList<Folded> m_ordered;
    // The last query's folded text and the places (pins first, then the ordered list) it kept.
    std::optional<QString> m_hitsNeedle;
    QList<qsizetype> m_hits;
};
