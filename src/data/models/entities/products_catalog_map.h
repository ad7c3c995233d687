#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QHash>
#include <QList>

// The in-memory catalog: products keyed by model id, iterated in insertion order. Inserting a
// model id that is already present replaces that product in its place.
class ProductsCatalogMap final {
public:
    ProductsCatalogMap() = default;
    // Keys the products in list order; a repeated model id keeps the later record in the
    // earlier one's place.
    explicit ProductsCatalogMap(const QList<ProductLocalModelV2> &products);

    void insert(const ProductLocalModelV2 &product);
    void remove(const QString &modelId);

    [[nodiscard]] bool contains(const QString &modelId) const { return m_index.contains(modelId); }
    [[nodiscard]] std::optional<ProductLocalModelV2> value(const QString &modelId) const;
    [[nodiscard]] qsizetype size() const { return m_items.size(); }
    [[nodiscard]] bool isEmpty() const { return m_items.isEmpty(); }
    [[nodiscard]] const QList<ProductLocalModelV2> &values() const { return m_items; }
    [[nodiscard]] QStringList keys() const;

    bool operator==(const ProductsCatalogMap &other) const { return m_items == other.m_items; }

private:
    void reindex();

    QList<ProductLocalModelV2> m_items;
    QHash<QString, qsizetype> m_index;
};
