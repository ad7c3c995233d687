#pragma once

// The object database: one SQLite file per instance, one table per collection (`id INTEGER
// PRIMARY KEY`, the encoded object as a BLOB, one UNIQUE text column per unique index holding the
// key itself), WAL journal, the size limit through max_page_count. Slot offsets of every record
// type are kept in the file, so a property keeps its slot from run to run and a property added
// later gets a slot at or beyond the static size of the objects stored before.
//
// One instance per name per process, found again by name. Writes run only inside writeTxn
// (BEGIN IMMEDIATE; any failure rolls back and is rethrown; nesting is refused). Every failure is
// an ObjectStoreError; a damaged file gives one whose isCorruption() is true.
//
//     auto store = ObjectStore::require(QStringLiteral("VANTORIX Desk"));
//     auto items = store->collection<ItemLocalModel>();
//     store->writeTxn([&] { items.put(item); });      // item.id is set when it held autoIncrement
//     const QList<ItemLocalModel> all = items.findAll();  // in id order

#include "data/store/offset_tables.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class QThreadPool;
class SchemaInfo;
template<class T>
class ObjectCollection;

// Which stored objects an operation concerns.
struct ObjectQuery {
    enum class Kind { All, Id, IndexKey, PropertyEquals };
    Kind kind = Kind::All;
    qint64 id = 0;
    int index = -1;      // position in SchemaInfo::indexes(), for IndexKey
    int propertyId = -1; // a text property, for PropertyEquals
    QString value;       // the key or the text compared with (case-sensitive)

    static ObjectQuery all() { return {}; }
    static ObjectQuery byId(qint64 id) { return {Kind::Id, id, -1, -1, {}}; }
    static ObjectQuery byIndex(int index, const QString &key) { return {Kind::IndexKey, 0, index, -1, key}; }
    static ObjectQuery byText(int propertyId, const QString &value)
    {
        return {Kind::PropertyEquals, 0, -1, propertyId, value};
    }
};

// One encoded object of a batch: its id (or autoIncrement), where its bytes lie in the batch
// buffer, and its key text per unique index (none stores NULL).
struct EncodedObject {
    qint64 id = 0;
    qsizetype offset = 0;
    qsizetype length = 0;
    QList<std::optional<QString>> keys;
};

// Encoded objects in one buffer: what ObjectCollection::encode makes and putEncoded stores, and
// what readEncoded copies out of the file for decode.
struct EncodedBatch {
    QByteArray buffer;
    QList<EncodedObject> objects;
};

class ObjectStore final {
public:
    struct Options {
        QString name;
        QString directory;
        QList<const SchemaInfo *> collections;
        qint64 maxSizeMiB = 10240;
    };

    // The id that asks the store for the next id above any ever used in the collection.
    static constexpr qint64 autoIncrement = std::numeric_limits<qint64>::min();

    // Opens and registers the instance. Fails with "Instance has already been opened." when one
    // of that name is open, and with "Instance names must not be empty or start with \"_\"."
    static std::shared_ptr<ObjectStore> open(const Options &options);
    // The open instance of that name, or null.
    static std::shared_ptr<ObjectStore> instance(const QString &name);
    // The open instance of that name; throws ObjectStoreError when there is none.
    static std::shared_ptr<ObjectStore> require(const QString &name);

    ~ObjectStore();
    ObjectStore(const ObjectStore &) = delete;
    ObjectStore &operator=(const ObjectStore &) = delete;

    // Closes the file and drops the instance from the look-up; later calls fail. Work queued on
    // the worker connection is waited for first.
    void close();

    // Long work (bulk writes, whole-collection reads) runs on one worker thread with a connection
    // of its own to the same file, so the UI thread never waits on it: WAL lets that writer work
    // beside the readers of the main connection. worker() is that connection, made on first use;
    // call it and use what it returns only on workerThread(). Within a worker, worker() is itself.
    [[nodiscard]] static QThreadPool &workerThread();
    [[nodiscard]] ObjectStore &worker();
    // Copies the pages of the write-ahead log into the database file as far as no reader holds
    // them back. Commits ask for this on their own (on the worker thread, once the log has grown):
    // a committing call never does it.
    void checkpoint();
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] const QString &name() const;
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] const OffsetTables &offsetTables() const;
    [[nodiscard]] const QList<const SchemaInfo *> &collections() const;
    // The registered collection of that name, or null.
    [[nodiscard]] const SchemaInfo *collectionNamed(const QString &name) const;

    // The typed collection of a record type registered with this instance.
    template<class T>
    ObjectCollection<T> collection();

    // Runs body in one write transaction and returns its result.
    template<class F>
    decltype(auto) writeTxn(F &&body);
    [[nodiscard]] bool inWriteTxn() const;

    // Untyped operations under the typed collections. Writes need a write transaction.
    QList<qint64> putObjects(const SchemaInfo &collection, const char *buffer, const QList<EncodedObject> &objects);
    // Stores `count` objects that `encode` gives one at a time: it fills in object i's id, length
    // and keys and returns where its bytes lie, typically written into the reused buffer. A large
    // batch thus touches one small buffer instead of one as large as the batch.
    using ObjectEncoder = std::function<const char *(qsizetype i, QByteArray &buffer, EncodedObject &object)>;
    QList<qint64> putEach(const SchemaInfo &collection, qsizetype count, const ObjectEncoder &encode);
    void readObjects(const SchemaInfo &collection, const ObjectQuery &query,
                     const std::function<void(qint64 id, const char *bytes, qsizetype size)> &visit,
                     qsizetype limit = -1);
    [[nodiscard]] qint64 countObjects(const SchemaInfo &collection, const ObjectQuery &query);
    // The id that the next object put with autoIncrement into the collection would get: one above
    // every id it has ever held. Within a write transaction no other writer can take it meanwhile.
    [[nodiscard]] qint64 nextId(const SchemaInfo &collection);
    // How many objects the query finds and their bytes together, read from the rows' headers
    // without their bytes: what a reader of them all reserves before it reads.
    struct StoredExtent {
        qint64 count = 0;
        qint64 bytes = 0;
    };
    [[nodiscard]] StoredExtent storedExtent(const SchemaInfo &collection, const ObjectQuery &query);
    qint64 deleteObjects(const SchemaInfo &collection, const ObjectQuery &query);
    // Empties the given collections in one write transaction of their own.
    void clearCollections(const QStringList &names);
    // Drops the tables of the given collections and makes them again, empty, in one write
    // transaction of their own: the repair of damaged tables.
    void recreateCollections(const QStringList &names);

    struct Private; // the SQLite side, in the .cpp

private:
    explicit ObjectStore(std::unique_ptr<Private> d);
    void beginWrite();
    void commitWrite();
    void rollbackWrite() noexcept;
    void endWrite() noexcept;
    const SchemaInfo &registered(const SchemaInfo &schema) const;

    std::unique_ptr<Private> d;
};

#include "data/store/object_collection.h"

template<class T>
ObjectCollection<T> ObjectStore::collection()
{
    const auto &schema = T::storeSchema();
    registered(schema);
    return ObjectCollection<T>(*this, schema);
}

template<class F>
decltype(auto) ObjectStore::writeTxn(F &&body)
{
    beginWrite();
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            commitWrite();
        } else {
            auto result = body();
            commitWrite();
            return result;
        }
    } catch (...) {
        rollbackWrite();
        throw;
    }
}

// ObjectCollection's members, here because they call into ObjectStore.

template<class T>
qint64 ObjectCollection<T>::put(T &record)
{
    QList<T> batch{record};
    const qint64 id = putAll(batch).first();
    record = std::move(batch.first());
    return id;
}

template<class T>
EncodedBatch ObjectCollection<T>::encode(const QList<T> &records, const OffsetTables &tables)
{
    const CollectionSchema<T> &schema = T::storeSchema();
    EncodedBatch batch;
    batch.objects.reserve(records.size());
    const int staticSize = tables.staticSize(schema);
    const int indexCount = int(schema.indexes().size());
    // One buffer with room for every record's upper bound, taken at once: a buffer grown step by
    // step copies what it holds into fresh memory at each step, and the pages of fresh memory are
    // slow to come by. Room never written is never touched.
    qsizetype bound = 0;
    for (const T &record : records)
        bound += schema.estimateSize(record, tables);
    batch.buffer.resize(bound);
    qsizetype offset = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const T &record = records.at(i);
        ObjectWriter writer(batch.buffer.data() + offset, batch.buffer.size() - offset, staticSize);
        schema.serializeInBatch(records, i, writer, tables);
        if (writer.position() > ObjectWriter::maxU24)
            throw ObjectStoreError(QStringLiteral("Object exceeds the 24-bit limit of the object layout"),
                                   ObjectStoreError::Kind::Range);
        EncodedObject object{schema.getId(record), offset, writer.position(), {}};
        for (int i = 0; i < indexCount; ++i)
            object.keys.append(schema.indexKey(record, i));
        batch.objects.append(std::move(object));
        offset += writer.position();
    }
    batch.buffer.truncate(offset);
    return batch;
}

template<class T>
QList<T> ObjectCollection<T>::decode(const EncodedBatch &batch, const OffsetTables &tables)
{
    const CollectionSchema<T> &schema = T::storeSchema();
    QList<T> records;
    records.reserve(batch.objects.size());
    for (const EncodedObject &object : batch.objects) {
        if (object.offset < 0 || object.length < 0 || object.offset + object.length > batch.buffer.size())
            throw ObjectStoreError(QStringLiteral("Encoded object lies outside its batch"),
                                   ObjectStoreError::Kind::Range);
        T record = schema.deserialize(object.id, ObjectReader(batch.buffer.constData() + object.offset, object.length),
                                      tables);
        schema.attach(record, object.id);
        records.append(std::move(record));
    }
    return records;
}

template<class T>
QList<qint64> ObjectCollection<T>::putEncoded(const EncodedBatch &batch)
{
    return m_store.putObjects(m_schema, batch.buffer.constData(), batch.objects);
}

template<class T>
QList<qint64> ObjectCollection<T>::putAll(QList<T> &records)
{
    const OffsetTables &tables = m_store.offsetTables();
    const CollectionSchema<T> &schema = m_schema;
    const int staticSize = tables.staticSize(schema);
    const int indexCount = int(schema.indexes().size());
    const QList<qint64> ids =
        m_store.putEach(schema, records.size(), [&](qsizetype i, QByteArray &buffer, EncodedObject &object) {
            const T &record = records.at(i);
            const qsizetype estimate = schema.estimateSize(record, tables);
            if (buffer.size() < estimate)
                buffer.resize(qMax(estimate, 2 * buffer.size()));
            ObjectWriter writer(buffer.data(), buffer.size(), staticSize);
            schema.serializeInBatch(records, i, writer, tables);
            if (writer.position() > ObjectWriter::maxU24)
                throw ObjectStoreError(QStringLiteral("Object exceeds the 24-bit limit of the object layout"),
                                       ObjectStoreError::Kind::Range);
            object.id = schema.getId(record);
            object.length = writer.position();
            for (int k = 0; k < indexCount; ++k)
                object.keys.append(schema.indexKey(record, k));
            return buffer.constData();
        });
    for (qsizetype i = 0; i < records.size(); ++i)
        m_schema.attach(records[i], ids.at(i));
    return ids;
}

template<class T>
EncodedBatch ObjectCollection<T>::readEncoded()
{
    EncodedBatch batch;
    // Reserved at its final size: grown as it is read, the buffer would leave as much again of
    // spare room behind in the reading thread's heap, where it stays resident.
    const ObjectStore::StoredExtent extent = m_store.storedExtent(m_schema, ObjectQuery::all());
    batch.buffer.reserve(qsizetype(extent.bytes));
    batch.objects.reserve(qsizetype(extent.count));
    m_store.readObjects(m_schema, ObjectQuery::all(), [&](qint64 id, const char *bytes, qsizetype size) {
        batch.objects.append(EncodedObject{id, batch.buffer.size(), size, {}});
        batch.buffer.append(bytes, size);
    });
    return batch;
}

template<class T>
QList<T> ObjectCollection<T>::find(const ObjectQuery &query, qsizetype limit)
{
    QList<T> records;
    const OffsetTables &tables = m_store.offsetTables();
    m_store.readObjects(
        m_schema, query,
        [&](qint64 id, const char *bytes, qsizetype size) {
            T record = m_schema.deserialize(id, ObjectReader(bytes, size), tables);
            m_schema.attach(record, id);
            records.append(std::move(record));
        },
        limit);
    return records;
}

template<class T>
QList<T> ObjectCollection<T>::findAllOnly(const QStringList &properties)
{
    QList<int> ids;
    for (const QString &property : properties) {
        const int id = m_schema.propertyId(property);
        if (id < 0)
            throw ObjectStoreError(QStringLiteral("Unknown property ") + property, ObjectStoreError::Kind::Argument);
        ids.append(id);
    }
    QList<T> records;
    const OffsetTables &tables = m_store.offsetTables();
    m_store.readObjects(m_schema, ObjectQuery::all(), [&](qint64 id, const char *bytes, qsizetype size) {
        T record = m_schema.deserializeOnly(id, ObjectReader(bytes, size), tables, ids);
        m_schema.attach(record, id);
        records.append(std::move(record));
    });
    return records;
}

template<class T>
std::optional<T> ObjectCollection<T>::first(const ObjectQuery &query)
{
    QList<T> records = find(query, 1);
    if (records.isEmpty())
        return std::nullopt;
    return std::move(records.first());
}

template<class T>
int ObjectCollection<T>::indexPosition(const QString &index) const
{
    const auto &indexes = m_schema.indexes();
    for (int i = 0; i < indexes.size(); ++i) {
        if (indexes.at(i).name == index)
            return i;
    }
    throw ObjectStoreError(QStringLiteral("Unknown index ") + index, ObjectStoreError::Kind::Argument);
}

template<class T>
int ObjectCollection<T>::textProperty(const QString &property) const
{
    const int id = m_schema.propertyId(property);
    if (id < 0 || m_schema.properties().at(id).type != StoredType::Text)
        throw ObjectStoreError(QStringLiteral("No text property ") + property, ObjectStoreError::Kind::Argument);
    return id;
}

template<class T>
qint64 ObjectCollection<T>::nextId()
{
    return m_store.nextId(m_schema);
}

template<class T>
qint64 ObjectCollection<T>::count()
{
    return m_store.countObjects(m_schema, ObjectQuery::all());
}

template<class T>
qint64 ObjectCollection<T>::countWhere(const QString &property, const QString &value)
{
    return m_store.countObjects(m_schema, ObjectQuery::byText(textProperty(property), value));
}

template<class T>
bool ObjectCollection<T>::remove(qint64 id)
{
    return m_store.deleteObjects(m_schema, ObjectQuery::byId(id)) > 0;
}

template<class T>
qint64 ObjectCollection<T>::removeAll(const QList<qint64> &ids)
{
    qint64 removed = 0;
    for (qint64 id : ids)
        removed += m_store.deleteObjects(m_schema, ObjectQuery::byId(id));
    return removed;
}

template<class T>
bool ObjectCollection<T>::removeByIndex(const QString &index, const QString &key)
{
    return m_store.deleteObjects(m_schema, ObjectQuery::byIndex(indexPosition(index), key)) > 0;
}

template<class T>
qint64 ObjectCollection<T>::removeWhere(const QString &property, const QString &value)
{
    return m_store.deleteObjects(m_schema, ObjectQuery::byText(textProperty(property), value));
}

template<class T>
void ObjectCollection<T>::clear()
{
    m_store.deleteObjects(m_schema, ObjectQuery::all());
}
