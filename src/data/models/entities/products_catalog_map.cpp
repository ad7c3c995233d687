/*
 * Holds the catalog's products in encoded form: one byte buffer, a list of entries (id, offset,
 * length) in catalog order, and an index from model id to position in that list. A product is
 * encoded at the buffer's end and then placed; a known model id keeps its position and gets the
 * new entry, while the old bytes stay behind, counted as unused, until a compaction drops them.
 * Reads decode a product, or some of its properties, from its stretch of the buffer. The held
 * bytes follow one layout, catalogMapTables(), so stored bytes in another layout are decoded and
 * encoded again.
 */
#include "products_catalog_map.h"

#include "data/store/object_reader.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"
#include "data/store/object_writer.h"
#include "data/store/offset_tables.h"
#include "data/store/record_schema.h"

#include "core/parallel_parts.h"

#include <cstring>
#include <exception>

namespace {

// The layout of the held products: the one a new store gives, whatever the store on disk holds.
const OffsetTables &catalogMapTables()
{
    // Built once at first use and kept for the whole run: bytes written early must still be
    // readable by the same tables later.
    static const OffsetTables tables = OffsetTables::compact({&ProductLocalModelV2::storeSchema()});
    return tables;
}

// The key as a text of its own: a decoded text may share its memory with many others, which a
// key held as long as the catalog would keep alive.
QString catalogMapKey(const QString &modelId)
{
    return QString(modelId.constData(), modelId.size());
}

using CatalogData = ProductsCatalogMap::Data;
using CatalogEntry = ProductsCatalogMap::Entry;

// Whether the buffer is to be written again: once the unused bytes outweigh the used ones.
bool wastefulBytes(const CatalogData &data, qsizetype placed)
{
    // Both limits must hold, so a small buffer is not rewritten for a few bytes. `placed` counts
    // the unused bytes too, so half of it means that they are at least as many as the used ones:
    // with 20,000 placed, 10,000 unused are enough and 9,999 are not.
    return data.unused >= 4096 && data.unused >= placed / 2;
}

// Writes the buffer again with the products' bytes alone, in catalog order. The bytes from
// `placed` on, of products not yet placed, follow them as they are; gives where those now begin.
qsizetype compactBefore(CatalogData &data, qsizetype placed)
{
    QByteArray bytes;
    bytes.reserve(data.bytes.size() - data.unused);
    for (CatalogEntry &entry : data.entries) {
        const qsizetype offset = bytes.size();
        // Copied from the old offset before the entry is given its new one. The old buffer must
        // stay until the pending bytes are copied as well, which is why it is replaced last.
        bytes.append(data.bytes.constData() + entry.offset, entry.length);
        entry.offset = offset;
    }
    const qsizetype pending = bytes.size();
    bytes.append(data.bytes.constData() + placed, data.bytes.size() - placed);
    data.bytes = std::move(bytes);
    data.unused = 0;
    return pending;
}

// Puts the entry of a product in its model id's place, or last; the buffer's bytes from `placed`
// on are of products not yet placed. Gives how far those bytes moved (by a compaction) or 0.
qsizetype placeBefore(CatalogData &data, const QString &modelId, const CatalogEntry &entry, qsizetype placed)
{
    // A new model id goes last and leaves no unused bytes, so only a replacement can lead to a
    // compaction.
    const auto found = data.index.constFind(modelId);
    if (found == data.index.cend()) {
        data.index.insert(catalogMapKey(modelId), data.entries.size());
        data.entries.append(entry);
        return 0;
    }
    CatalogEntry &replaced = data.entries[*found];
    data.unused += replaced.length;
    // Set before the compaction, which copies what the entries point at: the new product's bytes
    // are kept and the replaced ones dropped.
    replaced = entry;
    if (!wastefulBytes(data, placed))
        return 0;
    // Negative, for the caller to add to its offsets: with 10,200 bytes placed and 5,200 of them
    // unused, the pending bytes now begin at 5,000 and the result is -5,200.
    return compactBefore(data, placed) - placed;
}

} // namespace

ProductsCatalogMap::ProductsCatalogMap() : m_d(new Data) {}

ProductsCatalogMap::ProductsCatalogMap(const QList<ProductLocalModelV2> &products) : m_d(new Data)
{
    Data &data = *m_d;
    const auto &schema = ProductLocalModelV2::storeSchema();
    // The sizes are summed first so that the buffer is reserved once. What the estimate or
    // repeated model ids leave over is given back by the squeezes at the end.
    qsizetype estimate = 0;
    for (const auto &product : products)
        estimate += schema.estimateSize(product, catalogMapTables());
    data.bytes.reserve(estimate);
    data.entries.reserve(products.size());
    data.index.reserve(products.size());
    for (const auto &product : products)
        insert(product);
    data.bytes.squeeze();
    data.entries.squeeze();
}

bool ProductsCatalogMap::holdsCatalogLayout(const OffsetTables &tables)
{
    const OffsetTables &own = catalogMapTables();
    const SchemaInfo &product = ProductLocalModelV2::storeSchema();
    QList<const SchemaInfo *> schemas = product.embeddedSchemas();
    schemas.prepend(&product);
    // The product's schema and its embedded ones must all match, since the bytes hold embedded
    // records too and are later read through this catalog's own tables. One difference is enough
    // to refuse.
    for (const SchemaInfo *schema : std::as_const(schemas)) {
        if (!tables.contains(*schema) || tables.hasFormerSlots(*schema) || tables.of(*schema) != own.of(*schema))
            return false;
    }
    return true;
}

// Takes over bytes that are already in the catalog's layout. The two lists run side by side,
// modelIds[i] naming entries[i], and the ids must be distinct, because the index holds one
// position for each.
ProductsCatalogMap ProductsCatalogMap::ofEncoded(QByteArray bytes, QList<Entry> entries, const QStringList &modelIds)
{
    ProductsCatalogMap catalog;
    Data &data = *catalog.m_d;
    data.bytes = std::move(bytes);
    data.entries = std::move(entries);
    data.index.reserve(modelIds.size());
    qsizetype used = 0;
    for (qsizetype i = 0; i < modelIds.size(); ++i) {
        data.index.insert(catalogMapKey(modelIds.at(i)), i);
        used += data.entries.at(i).length;
    }
    data.unused = data.bytes.size() - used;
    compactIfWasteful(data);
    return catalog;
}

ProductsCatalogMap ProductsCatalogMap::ofStored(EncodedBatch batch, const OffsetTables &tables)
{
    // Checked for the whole batch before anything is read, since the readers below get bare
    // pointers into the buffer. In a buffer of 100 bytes, offset 90 with length 20 ends at 110 and
    // throws.
    for (const EncodedObject &object : std::as_const(batch.objects)) {
        if (object.offset < 0 || object.length < 0 || object.offset + object.length > batch.buffer.size())
            throw ObjectStoreError(QStringLiteral("Encoded object lies outside its batch"),
                                   ObjectStoreError::Kind::Range);
    }
    const auto &schema = ProductLocalModelV2::storeSchema();
    ProductsCatalogMap catalog;
    Data &data = *catalog.m_d;
    data.entries.reserve(batch.objects.size());
    data.index.reserve(batch.objects.size());
    if (!holdsCatalogLayout(tables)) {
        // In another layout the bytes cannot be kept: each object is read with the store's tables,
        // and insert() encodes it again with the catalog's.
        for (const EncodedObject &object : std::as_const(batch.objects))
            catalog.insert(schema.deserialize(
                object.id, ObjectReader(batch.buffer.constData() + object.offset, object.length), tables));
        data.bytes.squeeze();
        return catalog;
    }
    // The stored bytes become the catalog's: only the model ids are read.
    const QList<int> keyField{schema.propertyId(u"modelId")};
    batch.buffer.squeeze();
    // Moved before the loop, so the readers must point into data.bytes; the offsets are the same
    // in both.
    data.bytes = std::move(batch.buffer);
    qsizetype used = 0;
    for (const EncodedObject &object : std::as_const(batch.objects)) {
        const Entry entry{object.id, object.offset, object.length};
        const QString modelId =
            schema
                .deserializeOnly(object.id, ObjectReader(data.bytes.constData() + object.offset, object.length), tables,
                                 keyField)
                .modelId;
        used += object.length;
        const auto found = data.index.constFind(modelId);
        // A later object with a known model id takes over the earlier one's position. With lengths
        // 100 and 120, `used` goes from 100 to 220 and back to 120.
        if (found != data.index.cend()) {
            used -= data.entries.at(*found).length;
            data.entries[*found] = entry;
            continue;
        }
        data.index.insert(catalogMapKey(modelId), data.entries.size());
        data.entries.append(entry);
    }
    // Whatever no entry points at counts as unused: the bytes of replaced objects and any gaps
    // between objects in the batch.
    data.unused = data.bytes.size() - used;
    compactIfWasteful(data);
    return catalog;
}

// Copies the held bytes of the given products into a batch without encoding them again. The id and
// index keys come from the given records but the bytes from the catalog, so both must describe the
// same state of a product. Products that the catalog does not hold are left out.
EncodedBatch ProductsCatalogMap::encodedOf(const QList<ProductLocalModelV2> &products) const
{
    const auto &schema = ProductLocalModelV2::storeSchema();
    const int indexCount = int(schema.indexes().size());
    EncodedBatch batch;
    batch.objects.reserve(products.size());
    qsizetype bytes = 0;
    for (const ProductLocalModelV2 &product : products) {
        const auto found = m_d->index.constFind(product.modelId);
        if (found != m_d->index.cend())
            bytes += m_d->entries.at(*found).length;
    }
    batch.buffer.reserve(bytes);
    for (const ProductLocalModelV2 &product : products) {
        const auto found = m_d->index.constFind(product.modelId);
        if (found == m_d->index.cend())
            continue;
        const Entry &entry = m_d->entries.at(*found);
        // The buffer's size is taken before the append below, so it is the offset at which this
        // product's bytes will begin.
        EncodedObject object{schema.getId(product), batch.buffer.size(), entry.length, {}};
        object.keys.reserve(indexCount);
        for (int i = 0; i < indexCount; ++i)
            object.keys.append(schema.indexKey(product, i));
        batch.buffer.append(m_d->bytes.constData() + entry.offset, entry.length);
        batch.objects.append(std::move(object));
    }
    return batch;
}

EncodedBatch ProductsCatalogMap::encodedAll() const
{
    const auto &schema = ProductLocalModelV2::storeSchema();
    const int indexCount = int(schema.indexes().size());
    QList<int> keyProperties;
    bool keysReadable = true;
    for (const StoredIndex &index : schema.indexes()) {
        // An index without a property id has a key that cannot be had by reading single
        // properties. One such index makes the loop below decode every product in full.
        keysReadable &= index.propertyId >= 0;
        keyProperties.append(index.propertyId);
    }
    EncodedBatch batch;
    // Shares the whole buffer instead of copying the products one by one. The entries' offsets
    // stay valid for it, and unused bytes travel along without an object that points at them.
    batch.buffer = m_d->bytes;
    batch.objects.reserve(m_d->entries.size());
    for (qsizetype i = 0; i < m_d->entries.size(); ++i) {
        const Entry &entry = m_d->entries.at(i);
        const ProductLocalModelV2 keys = keysReadable ? valueOnly(i, keyProperties) : decode(*m_d, i);
        EncodedObject object{schema.getId(keys), entry.offset, entry.length, {}};
        object.keys.reserve(indexCount);
        for (int k = 0; k < indexCount; ++k)
            object.keys.append(schema.indexKey(keys, k));
        batch.objects.append(std::move(object));
    }
    return batch;
}

// Makes a catalog of the products at the given positions, in that order. Positions not named drop
// their product, and a repeated one counts the first time: {2, 0, 2} gives the products 2 and 0.
ProductsCatalogMap ProductsCatalogMap::reordered(const QList<qsizetype> &positions) const
{
    // Fetched once, since keys() walks the whole index on every call.
    const QStringList ownKeys = keys();
    ProductsCatalogMap catalog;
    Data &data = *catalog.m_d;
    // The buffer is shared, so reordering moves no product bytes and the offsets hold as they are.
    // If the compaction below runs, it writes a new buffer for the new catalog, and this one keeps
    // its own.
    data.bytes = m_d->bytes;
    data.entries.reserve(positions.size());
    data.index.reserve(positions.size());
    qsizetype used = 0;
    for (const qsizetype position : positions) {
        const QString &key = ownKeys.at(position);
        if (data.index.contains(key))
            continue;
        const Entry &entry = m_d->entries.at(position);
        used += entry.length;
        data.index.insert(key, data.entries.size());
        data.entries.append(entry);
    }
    data.unused = data.bytes.size() - used;
    compactIfWasteful(data);
    return catalog;
}

// Reads just the named properties of the product at a position, which spares decoding the rest;
// callers should use no others from the result. The id comes from the entry, not from the bytes.
ProductLocalModelV2 ProductsCatalogMap::valueOnly(qsizetype position, const QList<int> &propertyIds) const
{
    const Entry &entry = m_d->entries.at(position);
    return ProductLocalModelV2::storeSchema().deserializeOnly(
        entry.id, ObjectReader(m_d->bytes.constData() + entry.offset, entry.length), catalogMapTables(), propertyIds);
}

std::optional<ProductFilterLocalModel> ProductsCatalogMap::filterOnly(qsizetype position,
                                                                      const QList<int> &propertyIds) const
{
    const auto &product = ProductLocalModelV2::storeSchema();
    // Looked up once; it can be kept because the tables stay the same for the whole run.
    static const int filterSlot = catalogMapTables().slot(product, product.propertyId(u"filter"));
    const Entry &entry = m_d->entries.at(position);
    // Goes straight to the filter inside the product's bytes without decoding the product around
    // it. A product without a filter gives none.
    const std::optional<ObjectReader> filter =
        ObjectReader(m_d->bytes.constData() + entry.offset, entry.length).readEmbedded(filterSlot);
    if (!filter)
        return std::nullopt;
    return ProductFilterLocalModel::storeSchema().deserializeOnly(0, *filter, catalogMapTables(), propertyIds);
}

// Appends one product's encoding and returns its length. It touches nothing but the given buffer,
// which lets insertAll run it on several threads, each with a buffer of its own.
qsizetype ProductsCatalogMap::encodeAtEnd(QByteArray &bytes, const ProductLocalModelV2 &product)
{
    const auto &schema = ProductLocalModelV2::storeSchema();
    const OffsetTables &tables = catalogMapTables();
    const qsizetype start = bytes.size();
    const qsizetype room = schema.estimateSize(product, tables);
    // At least doubles the capacity when it runs out, so that many single inserts do not copy the
    // buffer each time: with 1,000 bytes of capacity, 990 used and 50 needed, 2,000 are reserved.
    if (bytes.capacity() < start + room)
        bytes.reserve(qMax(start + room, 2 * bytes.capacity()));
    bytes.resize(start + room);
    ObjectWriter writer(bytes.data() + start, room, tables.staticSize(schema));
    try {
        schema.serialize(product, writer, tables);
    } catch (...) {
        // Back to the old length, so that a product that fails to encode leaves no partial bytes
        // behind.
        bytes.truncate(start);
        throw;
    }
    // The estimate may be larger than the result: with room for 300 bytes and 240 written, the
    // last 60 are cut off, and the next product begins right after this one.
    bytes.truncate(start + writer.position());
    return writer.position();
}

void ProductsCatalogMap::place(Data &data, const QString &modelId, const Entry &entry)
{
    // The entry's bytes must already be in the buffer. Nothing is pending behind them, so the
    // whole buffer counts as placed and the returned shift is of no use here.
    placeBefore(data, modelId, entry, data.bytes.size());
}

void ProductsCatalogMap::insert(const ProductLocalModelV2 &product)
{
    Data &data = *m_d;
    const qsizetype start = data.bytes.size();
    // Encoded before the entries and the index are touched: if this throws, the catalog still
    // holds what it held.
    const qsizetype length = encodeAtEnd(data.bytes, product);
    place(data, product.modelId, Entry{product.id, start, length});
}

namespace {

// The encodings of consecutive products made on one thread, one after the other in one buffer,
// up to the first that failed to encode.
struct EncodedPart {
    QByteArray bytes;
    QList<qsizetype> lengths;
    std::exception_ptr failure;
};

// Products of one part of a list encoded on one thread.
constexpr qsizetype kEncodedPart = 256;

} // namespace

// Encodes the products in parts side by side, then places them in list order on the calling
// thread, which alone changes the catalog. A given serverUpdatedAt is written into the encodings;
// the caller's products stay as they are.
void ProductsCatalogMap::insertAll(const QList<ProductLocalModelV2> &products,
                                   const std::optional<QDateTime> &serverUpdatedAt)
{
    const QList<EncodedPart> parts =
        ParallelParts::run(products.size(), kEncodedPart, [&](qsizetype from, qsizetype to) {
            EncodedPart part;
            part.lengths.reserve(to - from);
            try {
                for (qsizetype i = from; i < to; ++i) {
                    if (!serverUpdatedAt) {
                        part.lengths.append(encodeAtEnd(part.bytes, products.at(i)));
                        continue;
                    }
                    ProductLocalModelV2 stamped = products.at(i);
                    stamped.serverUpdatedAt = *serverUpdatedAt;
                    part.lengths.append(encodeAtEnd(part.bytes, stamped));
                }
            } catch (...) {
                // Kept in the part instead of leaving the worker, so that the products before the
                // failing one can still be placed before the exception is thrown on.
                part.failure = std::current_exception();
            }
            return part;
        });
    if (parts.isEmpty())
        return;
    // Placed one after the other as insert() places them, so that the catalog ends as it would.
    Data &data = *m_d;
    qsizetype bytes = 0;
    for (const EncodedPart &part : parts)
        bytes += part.bytes.size();
    data.bytes.reserve(data.bytes.size() + bytes);
    // Runs on across the parts, matching each length to its product. This needs the parts in list
    // order and without gaps; a part cut short by a failure ends the loop before the count could
    // slip.
    qsizetype i = 0;
    for (const EncodedPart &part : parts) {
        // A part's bytes are taken at once; its products are placed in order after them.
        qsizetype start = data.bytes.size();
        data.bytes.append(part.bytes);
        for (const qsizetype length : part.lengths) {
            const ProductLocalModelV2 &product = products.at(i++);
            // A compaction moves the rest of the part, so `start` has to follow. With start
            // 10,000, length 200 and 5,200 bytes dropped, the shift is -5,200: `start` becomes
            // 4,800, and the next product begins at 5,000.
            start += placeBefore(data, product.modelId, Entry{product.id, start, length}, start + length);
            start += length;
        }
        // Thrown after the part's good products are in place, and later parts are dropped, just as
        // single inserts would stop at the first failure.
        if (part.failure)
            std::rethrow_exception(part.failure);
    }
}

void ProductsCatalogMap::remove(const QString &modelId)
{
    const auto found = m_d->index.constFind(modelId);
    if (found == m_d->index.cend())
        return;
    Data &data = *m_d;
    const qsizetype position = *found;
    // The bytes stay in the buffer for now and are only counted; the length has to be read before
    // the entry is gone.
    data.unused += data.entries.at(position).length;
    data.entries.removeAt(position);
    data.index.erase(data.index.find(modelId));
    // The products after the removed one move up by one.
    for (auto it = data.index.begin(); it != data.index.end(); ++it) {
        // Keeps the index in step with the entries: removing position 2 of 5 turns 3 and 4 into 2
        // and 3. Each removal therefore walks the whole index.
        if (it.value() > position)
            --it.value();
    }
    compactIfWasteful(data);
}

void ProductsCatalogMap::compactIfWasteful(Data &data)
{
    // For callers with no pending bytes: the whole buffer counts as placed, so the returned start
    // is simply the new end.
    if (wastefulBytes(data, data.bytes.size()))
        compactBefore(data, data.bytes.size());
}

ProductLocalModelV2 ProductsCatalogMap::decode(const Data &data, qsizetype position)
{
    const Entry &entry = data.entries.at(position);
    return ProductLocalModelV2::storeSchema().deserialize(
        entry.id, ObjectReader(data.bytes.constData() + entry.offset, entry.length), catalogMapTables());
}

// Decodes anew on every call, so changes to the result do not reach the catalog until it is
// inserted again.
std::optional<ProductLocalModelV2> ProductsCatalogMap::value(const QString &modelId) const
{
    const auto found = m_d->index.constFind(modelId);
    if (found == m_d->index.cend())
        return std::nullopt;
    return decode(*m_d, *found);
}

ProductsCatalogValues ProductsCatalogMap::values() const
{
    // Hands out the same data block, not a copy; products are decoded when at() or toList() asks
    // for them.
    return ProductsCatalogValues(QExplicitlySharedDataPointer<const Data>(m_d.constData()));
}

QStringList ProductsCatalogMap::keys() const
{
    // The keys in catalog order: the index is unordered, so each position is looked up.
    QStringList keys(m_d->entries.size());
    // Each position occurs once in the index, so every place of the list, made empty at first,
    // gets filled.
    for (auto it = m_d->index.cbegin(); it != m_d->index.cend(); ++it)
        keys[it.value()] = it.key();
    return keys;
}

bool ProductsCatalogMap::operator==(const ProductsCatalogMap &other) const
{
    // Catalogs that share one data block are equal without a look at the bytes.
    if (m_d == other.m_d)
        return true;
    const Data &a = *m_d;
    const Data &b = *other.m_d;
    if (a.entries.size() != b.entries.size())
        return false;
    for (qsizetype i = 0; i < a.entries.size(); ++i) {
        const Entry &x = a.entries.at(i);
        const Entry &y = b.entries.at(i);
        // Compares the encodings, which works because both sides use the same layout. Offsets are
        // left out, as equal catalogs may have different unused bytes. Order counts, and the model
        // ids are compared as part of the bytes.
        if (x.id != y.id || x.length != y.length
            || std::memcmp(a.bytes.constData() + x.offset, b.bytes.constData() + y.offset, size_t(x.length)) != 0)
            return false;
    }
    return true;
}

// The position must be below size(). Every call decodes the product again, so a caller that needs
// it repeatedly should keep the result.
ProductLocalModelV2 ProductsCatalogValues::at(qsizetype position) const
{
    return ProductsCatalogMap::decode(*m_d, position);
}

// Decodes the whole catalog into memory, in catalog order; at() is cheaper for a few products.
QList<ProductLocalModelV2> ProductsCatalogValues::toList() const
{
    QList<ProductLocalModelV2> list;
    list.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        list.append(ProductsCatalogMap::decode(*m_d, i));
    return list;
}
