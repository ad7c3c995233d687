#pragma once

#include "data/store/record_schema.h"

#include <QByteArray>

class ObjectStore;
class OffsetTables;
struct EncodedBatch;

// The typed view of one collection of an open ObjectStore. Reads return records in id order;
// writes (put, remove, clear) need the store's write transaction.
template<class T>
class ObjectCollection final {
public:
    ObjectCollection(ObjectStore &store, const CollectionSchema<T> &schema) : m_store(store), m_schema(schema) {}

    // Stores one record; a record holding ObjectStore::autoIncrement gets the next free id, and a
    // record whose unique key is already stored replaces the stored one. Returns the id used.
    qint64 put(T &record);
    // Stores a batch encoded into one buffer; nothing of it is stored when one record fails.
    QList<qint64> putAll(QList<T> &records);

    // The two halves of putAll and findAll for large batches. Encoding and decoding touch no store
    // state, so given a copy of this store's offset tables they can run in a worker thread on
    // copied records, leaving only the file work to the store's own thread.
    [[nodiscard]] static EncodedBatch encode(const QList<T> &records, const OffsetTables &tables);
    [[nodiscard]] static QList<T> decode(const EncodedBatch &batch, const OffsetTables &tables);
    // Stores a batch that encode made with this store's tables, all or nothing; returns the ids.
    QList<qint64> putEncoded(const EncodedBatch &batch);
    // Every stored object's bytes in id order, for decode.
    [[nodiscard]] EncodedBatch readEncoded();

    [[nodiscard]] std::optional<T> get(qint64 id) { return first(ObjectQuery::byId(id)); }
    [[nodiscard]] std::optional<T> getByIndex(const QString &index, const QString &key)
    {
        return first(ObjectQuery::byIndex(indexPosition(index), key));
    }
    [[nodiscard]] QList<T> findAll() { return find(ObjectQuery::all()); }
    // Every record in id order with only the named properties and the id read; the others hold
    // their defaults on reading. Fails on an unknown property name.
    [[nodiscard]] QList<T> findAllOnly(const QStringList &properties);
    [[nodiscard]] std::optional<T> findFirst() { return first(ObjectQuery::all()); }
    // Records whose text property equals the value (case-sensitive).
    [[nodiscard]] QList<T> findWhere(const QString &property, const QString &value)
    {
        return find(ObjectQuery::byText(textProperty(property), value));
    }
    [[nodiscard]] qint64 count();
    // The id that autoIncrement would give the next record put (ObjectStore::nextId).
    [[nodiscard]] qint64 nextId();
    [[nodiscard]] qint64 countWhere(const QString &property, const QString &value);

    bool remove(qint64 id);
    qint64 removeAll(const QList<qint64> &ids);
    bool removeByIndex(const QString &index, const QString &key);
    qint64 removeWhere(const QString &property, const QString &value);
    void clear();

    [[nodiscard]] const CollectionSchema<T> &schema() const { return m_schema; }

private:
    QList<T> find(const ObjectQuery &query, qsizetype limit = -1);
    std::optional<T> first(const ObjectQuery &query);
    int indexPosition(const QString &index) const;
    int textProperty(const QString &property) const;

    ObjectStore &m_store;
    const CollectionSchema<T> &m_schema;
};
