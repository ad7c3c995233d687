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
                                                const FacetMap &port, const FacetMap &powerBudget,
                                                const FacetMap &speed, const FacetMap &distance);
    [[nodiscard]] bool isEmpty() const;
    // The product passes every pool that holds a value (exact text, a missing value fails).
    [[nodiscard]] bool accepts(const ProductLocalModelV2 &product) const;
    bool operator==(const ProductFacetPools &) const = default;
};

// The suggestions of the product search field: the pinned products first, then the page's own
// products without the pinned codes, narrowed by the facets and in catalog priority order when
// the page asks for it, each kept when its code matches the typed text. Part codes are folded
// once per change of the products or pins, and the narrowed, ordered list (the candidates' places,
// no copies of them) is kept until the products or facets change, so a keystroke only scans (only the last hits when
// the query grew) and hands back the places it kept, not copies of the products.
class ProductSuggestionAssembly final {
    struct FoldedPin {
        ProductLocalModelV2 product;
        QString code;
    };
    // A candidate kept by the facets, read in place among the candidates.
    struct FoldedCandidate {
        QString code;
        qsizetype source = 0;
    };

public:
    // The kept products of one query, in order, read in place from the lists they were kept
    // from (which the list shares, so a later change of the assembly leaves it as it was).
    class List final {
    public:
        class const_iterator final {
        public:
            using value_type = ProductLocalModelV2;
            using difference_type = qsizetype;
            const ProductLocalModelV2 &operator*() const { return m_list->at(m_index); }
            const ProductLocalModelV2 *operator->() const { return &m_list->at(m_index); }
            const_iterator &operator++()
            {
                ++m_index;
                return *this;
            }
            bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

        private:
            friend class List;
            const_iterator(const List *list, qsizetype index) : m_list(list), m_index(index) {}
            const List *m_list;
            qsizetype m_index;
        };

        [[nodiscard]] qsizetype size() const { return m_hits.size(); }
        [[nodiscard]] bool isEmpty() const { return m_hits.isEmpty(); }
        [[nodiscard]] const ProductLocalModelV2 &at(qsizetype i) const;
        [[nodiscard]] const ProductLocalModelV2 &first() const { return at(0); }
        // The place of the i-th kept product among the candidates (setCandidates); -1 for a pin.
        [[nodiscard]] qsizetype sourceAt(qsizetype i) const;
        [[nodiscard]] const_iterator begin() const { return {this, 0}; }
        [[nodiscard]] const_iterator end() const { return {this, m_hits.size()}; }

    private:
        friend class ProductSuggestionAssembly;
        QList<FoldedPin> m_pins;
        QList<ProductLocalModelV2> m_candidates;
        QList<FoldedCandidate> m_ordered;
        // Places in the pins, then (after the pins) in the ordered list.
        QList<qsizetype> m_hits;
    };

    void setCandidates(const QList<ProductLocalModelV2> &products);
    void setPins(const QList<ProductLocalModelV2> &pins);
    // With `applyFilters` the facets narrow the candidates and the priority orders them.
    void setFacets(const ProductFacetPools &facets, bool applyFilters);

    // The suggestions for the typed text (trimmed; blank keeps all).
    [[nodiscard]] List suggestions(const QString &query);

private:
    void rebuildOrdered();

    QList<ProductLocalModelV2> m_candidates;
    QList<FoldedPin> m_pins;
    ProductFacetPools m_facets;
    bool m_applyFilters = false;
    bool m_dirty = true;
    // The candidates' places, narrowed and ordered, with their folded codes: no product is copied.
    QList<FoldedCandidate> m_ordered;
    // The last query's folded text and the places (pins first, then the ordered list) it kept.
    std::optional<QString> m_hitsNeedle;
    QList<qsizetype> m_hits;
};
