#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>

#include <iterator>

class OffsetTables;
class ProductsCatalogValues;
struct EncodedBatch;

// The in-memory catalog: products keyed by model id, iterated in insertion order. Inserting a
// model id that is already present replaces that product in its place.
//
// The products are held encoded, in the store's object layout, in one buffer, and each is decoded
// when it is read: ten thousand decoded records take several times the memory of their encoded
// bytes. A product read back equals the one inserted. Copies share the buffer until one changes.
class ProductsCatalogMap final {
public:
    ProductsCatalogMap();
    // Keys the products in list order; a repeated model id keeps the later record in the
    // earlier one's place.
    explicit ProductsCatalogMap(const QList<ProductLocalModelV2> &products);

    // The stored objects in batch order, keyed by their model ids. Bytes in the catalog's own
    // layout are taken as they are, not decoded; others are decoded with the store's tables and
    // encoded again. Throws ObjectStoreError when an object lies outside the batch.
    [[nodiscard]] static ProductsCatalogMap ofStored(EncodedBatch batch, const OffsetTables &tables);
    // Whether objects written with those tables hold their product in the catalog's own layout.
    [[nodiscard]] static bool holdsCatalogLayout(const OffsetTables &tables);

    // The products at those positions, in that order, sharing this catalog's bytes; a position
    // given twice counts once.
    [[nodiscard]] ProductsCatalogMap reordered(const QList<qsizetype> &positions) const;
    // The product at that position with only the given properties read (ids as the store schema's
    // propertyId() gives them): for scans of a few fields over the whole catalog.
    [[nodiscard]] ProductLocalModelV2 valueOnly(qsizetype position, const QList<int> &propertyIds) const;
    // The filter of the product at that position with only the given of its properties read (ids
    // as the filter schema's propertyId() gives them), or none when the product has no filter:
    // for scans of the whole catalog by its facets.
    [[nodiscard]] std::optional<ProductFilterLocalModel> filterOnly(qsizetype position,
                                                                    const QList<int> &propertyIds) const;

    void insert(const ProductLocalModelV2 &product);
    // Inserts those products in list order, as insert() of one after the other does, each encoded
    // with `serverUpdatedAt` as its server update time when one is given. The products are encoded
    // side by side on the app's worker pool; when one fails to encode, those before it are in and what it
    // threw is rethrown.
    void insertAll(const QList<ProductLocalModelV2> &products,
                   const std::optional<QDateTime> &serverUpdatedAt = std::nullopt);
    void remove(const QString &modelId);

    [[nodiscard]] bool contains(const QString &modelId) const { return m_d->index.contains(modelId); }
    [[nodiscard]] std::optional<ProductLocalModelV2> value(const QString &modelId) const;
    [[nodiscard]] qsizetype size() const { return m_d->entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_d->entries.isEmpty(); }
    // The products in order, each decoded as it is reached; converts to a list of them.
    [[nodiscard]] ProductsCatalogValues values() const;
    [[nodiscard]] QStringList keys() const;
    // The held encoding of those products (found by model id, in that order; one not held is left
    // out) as the store takes it, with each one's store id and unique keys: for a store whose
    // layout is the catalog's own (holdsCatalogLayout), which then need not encode them again.
    [[nodiscard]] EncodedBatch encodedOf(const QList<ProductLocalModelV2> &products) const;
    // The held encoding of every product, in order, as encodedOf gives it: only the properties
    // that the store's unique keys are made of are read, and the bytes are shared, not copied.
    [[nodiscard]] EncodedBatch encodedAll() const;
    // The encoded bytes the catalog holds.
    [[nodiscard]] qsizetype encodedBytes() const { return m_d->bytes.size(); }

    bool operator==(const ProductsCatalogMap &other) const;

    // Where one product's bytes lie in the buffer, and its store id.
    struct Entry {
        qint64 id = 0;
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    struct Data : QSharedData {
        QByteArray bytes;
        QList<Entry> entries;
        QHash<QString, qsizetype> index;
        // Bytes of replaced or removed products still in the buffer.
        qsizetype unused = 0;
    };

    // The product of one entry of that data.
    [[nodiscard]] static ProductLocalModelV2 decode(const Data &data, qsizetype position);

    // Encodes the product in the catalog's own layout at the end of those bytes and gives its
    // length there; on a failure the bytes are as they were and what it threw passes on.
    static qsizetype encodeAtEnd(QByteArray &bytes, const ProductLocalModelV2 &product);
    // The catalog of products encoded in its own layout, in order: entries.at(i) says where in the
    // bytes product i lies and its store id, modelIds.at(i) is its model id. The model ids are
    // distinct; the bytes are taken as they are.
    [[nodiscard]] static ProductsCatalogMap ofEncoded(QByteArray bytes, QList<Entry> entries,
                                                      const QStringList &modelIds);
    // Where the product at that position lies in the catalog's bytes, and its store id.
    [[nodiscard]] const Entry &entryAt(qsizetype position) const { return m_d->entries.at(position); }
    // The catalog's bytes, in which entryAt() points.
    [[nodiscard]] const QByteArray &bytes() const { return m_d->bytes; }

private:
    // Puts the entry of a product whose bytes were just appended in its model id's place, or last.
    static void place(Data &data, const QString &modelId, const Entry &entry);
    // Writes the buffer again without the unused bytes once they outweigh the used ones.
    static void compactIfWasteful(Data &data);

    QSharedDataPointer<Data> m_d;
};

// The products of a catalog in order, decoded one at a time as they are reached. It keeps the
// catalog's bytes alive, so it stays valid when the catalog changes or goes.
class ProductsCatalogValues final {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ProductLocalModelV2;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = ProductLocalModelV2;

        const_iterator() = default;
        ProductLocalModelV2 operator*() const { return ProductsCatalogMap::decode(*m_d, m_position); }
        const_iterator &operator++()
        {
            ++m_position;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_position;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_position == other.m_position; }

    private:
        friend class ProductsCatalogValues;
        const_iterator(QExplicitlySharedDataPointer<const ProductsCatalogMap::Data> data, qsizetype position)
            : m_d(std::move(data)), m_position(position)
        {
        }
        QExplicitlySharedDataPointer<const ProductsCatalogMap::Data> m_d;
        qsizetype m_position = 0;
    };

    [[nodiscard]] const_iterator begin() const { return {m_d, 0}; }
    [[nodiscard]] const_iterator end() const { return {m_d, size()}; }
    [[nodiscard]] qsizetype size() const { return m_d->entries.size(); }
    [[nodiscard]] bool isEmpty() const { return m_d->entries.isEmpty(); }
    [[nodiscard]] ProductLocalModelV2 at(qsizetype position) const;
    [[nodiscard]] ProductLocalModelV2 first() const { return at(0); }
    [[nodiscard]] ProductLocalModelV2 last() const { return at(size() - 1); }
    [[nodiscard]] QList<ProductLocalModelV2> toList() const;
    operator QList<ProductLocalModelV2>() const { return toList(); }

private:
    friend class ProductsCatalogMap;
    explicit ProductsCatalogValues(QExplicitlySharedDataPointer<const ProductsCatalogMap::Data> data)
        : m_d(std::move(data))
    {
    }
    QExplicitlySharedDataPointer<const ProductsCatalogMap::Data> m_d;
};
