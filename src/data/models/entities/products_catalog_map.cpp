#include "products_catalog_map.h"

ProductsCatalogMap::ProductsCatalogMap(const QList<ProductLocalModelV2> &products)
{
    m_items.reserve(products.size());
    for (const auto &product : products)
        insert(product);
}

void ProductsCatalogMap::insert(const ProductLocalModelV2 &product)
{
    const auto found = m_index.constFind(product.modelId);
    if (found != m_index.cend()) {
        m_items[*found] = product;
        return;
    }
    m_index.insert(product.modelId, m_items.size());
    m_items.append(product);
}

void ProductsCatalogMap::remove(const QString &modelId)
{
    const auto found = m_index.constFind(modelId);
    if (found == m_index.cend())
        return;
    m_items.removeAt(*found);
    reindex();
}

std::optional<ProductLocalModelV2> ProductsCatalogMap::value(const QString &modelId) const
{
    const auto found = m_index.constFind(modelId);
    if (found == m_index.cend())
        return std::nullopt;
    return m_items.at(*found);
}

QStringList ProductsCatalogMap::keys() const
{
    QStringList keys;
    keys.reserve(m_items.size());
    for (const auto &product : m_items)
        keys.append(product.modelId);
    return keys;
}

void ProductsCatalogMap::reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_index.insert(m_items.at(i).modelId, i);
}
