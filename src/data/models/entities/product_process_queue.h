#pragma once

#include "data/models/entities/product_process_entry.h"

#include <QList>

#include <utility>

// The work items of the image-and-guide stage, in the order of the fetched products they were made
// for. The set-up makes them in parts, side by side, and they stay in those parts: a list of ten
// thousand items gathered into one would be made twice.
class ProductProcessQueue final {
public:
    // Where an item lies: its part and its place there.
    using Place = std::pair<qsizetype, qsizetype>;

    ProductProcessQueue() = default;
    // The items of those parts in the order the places give.
    ProductProcessQueue(QList<QList<ProductProcessEntry>> parts, QList<Place> order)
        : m_parts(std::move(parts)), m_order(std::move(order))
    {
    }

    [[nodiscard]] qsizetype size() const { return m_order.size(); }
    [[nodiscard]] bool isEmpty() const { return m_order.isEmpty(); }
    [[nodiscard]] const ProductProcessEntry &at(qsizetype i) const
    {
        const Place &place = m_order.at(i);
        return m_parts.at(place.first).at(place.second);
    }
    void clear()
    {
        m_parts.clear();
        m_order.clear();
    }

private:
    QList<QList<ProductProcessEntry>> m_parts;
    QList<Place> m_order;
};
