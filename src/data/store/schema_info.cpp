/*
 * Describes record types at run time and maps each one to the byte offsets of its property slots.
 * A schema sorts its properties by name, and a property's place in that list is the id by which
 * indexes, offset tables and former slots refer to it. Each schema object draws a serial from one
 * process-wide counter, which OffsetTables uses as a direct index into its lists. Properties have
 * to be set before indexes are added, because an index looks up its property id at that moment.
 */
#include "schema_info.h"

#include "data/store/object_store_error.h"
#include "data/store/offset_tables.h"
#include "data/store/schema_id.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <numeric>

namespace {
// Atomic, so schemas constructed on different threads still get distinct serials.
std::atomic<int> nextSerial{0};
}

int StoredProperty::slotWidthOf(StoredType type)
{
    switch (type) {
    case StoredType::Boolean:
    case StoredType::Byte: return 1;
    case StoredType::DateTime:
    case StoredType::Number: return 8;
    // Text, Record and both list types share this width, however long their content is.
    default: return 3;
    }
}

QString StoredProperty::typeWordOf(StoredType type, const SchemaInfo *embedded)
{
    switch (type) {
    case StoredType::Text: return QStringLiteral("text");
    case StoredType::Boolean: return QStringLiteral("boolean");
    case StoredType::DateTime: return QStringLiteral("date-time");
    case StoredType::Number: return QStringLiteral("floating-point number");
    case StoredType::Record: return QStringLiteral("record ") + (embedded ? embedded->name() : QString());
    case StoredType::RecordList: return QStringLiteral("list of ") + (embedded ? embedded->name() : QString());
    case StoredType::TextList: return QStringLiteral("list of texts");
    case StoredType::Byte: return QStringLiteral("byte");
    }
    return {};
}

// The id is computed from m_name because the parameter has been moved from by then; this relies on
// m_name being declared before m_id.
SchemaInfo::SchemaInfo(QString name, bool collection)
    : m_name(std::move(name)), m_id(schemaIdOf(m_name)), m_collection(collection), m_serial(nextSerial++)
{
}

int SchemaInfo::propertyId(QStringView name) const
{
    for (int i = 0; i < m_properties.size(); ++i) {
        if (m_properties.at(i).name == name)
            return i;
    }
    return -1;
}

bool SchemaInfo::hasFormerForms() const
{
    return std::any_of(m_properties.cbegin(), m_properties.cend(),
                       [](const StoredProperty &property) { return property.formerType.has_value(); });
}

QByteArray SchemaInfo::rewritten(const char *bytes, qsizetype size, const OffsetTables &) const
{
    // Copies the bytes, so the result does not depend on the caller's buffer staying alive.
    return QByteArray(bytes, size);
}

QList<const SchemaInfo *> SchemaInfo::embeddedSchemas() const
{
    QList<const SchemaInfo *> result;
    QList<const SchemaInfo *> pending{this};
    // Starting with this schema in the set ends the walk on types that embed each other, and keeps
    // the schema itself out of its own result.
    QSet<const SchemaInfo *> seen{this};
    while (!pending.isEmpty()) {
        const SchemaInfo *current = pending.takeFirst();
        for (const auto &property : current->properties()) {
            if (property.embedded && !seen.contains(property.embedded)) {
                seen.insert(property.embedded);
                result.append(property.embedded);
                pending.append(property.embedded);
            }
        }
    }
    return result;
}

// Sorts positions rather than the properties, so that the permutation can be returned. Given name,
// city, id, the stored order is city, id, name and the result is {1, 2, 0}.
QList<int> SchemaInfo::setProperties(QList<StoredProperty> properties)
{
    QList<int> order(properties.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return properties.at(a).name < properties.at(b).name; });
    m_properties.clear();
    for (int position : order)
        m_properties.append(properties.at(position));
    return order;
}

void SchemaInfo::addIndex(const QString &propertyName)
{
    const int property = propertyId(propertyName);
    // An unknown name is no error: the index is kept with property id -1. Only a property that is
    // found must be a text.
    if (property >= 0 && m_properties.at(property).type != StoredType::Text)
        throw ObjectStoreError(QStringLiteral("Index %1 of %2 is not on a text property").arg(propertyName, m_name),
                               ObjectStoreError::Kind::Argument);
    m_indexes.append({propertyName, schemaIdOf(propertyName), property});
}

FrameSchema::FrameSchema(const QString &name, const QStringList &indexNames) : SchemaInfo(name, true)
{
    // No properties are set here, so each index gets property id -1.
    for (const auto &index : indexNames)
        addIndex(index);
}

void OffsetTables::set(const SchemaInfo &schema, QList<int> offsets)
{
    const auto serial = size_t(schema.serial());
    // The serial is an index, so serial 5 needs six entries. Entries added for other schemas stay
    // empty, which contains() and of() take as having no table.
    if (m_tables.size() <= serial)
        m_tables.resize(serial + 1);
    m_tables[serial] = std::move(offsets);
}

void OffsetTables::setFormerSlots(const SchemaInfo &schema, QList<int> formerSlots)
{
    const auto serial = size_t(schema.serial());
    if (m_formerSlots.size() <= serial)
        m_formerSlots.resize(serial + 1);
    m_formerSlots[serial] = std::move(formerSlots);
}

int OffsetTables::formerSlot(const SchemaInfo &schema, int propertyId) const
{
    const auto serial = size_t(schema.serial());
    // A schema without former slots and an id outside its list both give -1, the same answer as a
    // property without a former slot.
    if (serial >= m_formerSlots.size() || propertyId < 0 || propertyId >= m_formerSlots[serial].size())
        return -1;
    return m_formerSlots[serial].at(propertyId);
}

bool OffsetTables::hasFormerSlots(const SchemaInfo &schema) const
{
    const auto serial = size_t(schema.serial());
    return serial < m_formerSlots.size()
           && std::any_of(m_formerSlots[serial].cbegin(), m_formerSlots[serial].cend(),
                          [](int slot) { return slot >= 0; });
}

bool OffsetTables::contains(const SchemaInfo &schema) const
{
    const auto serial = size_t(schema.serial());
    return serial < m_tables.size() && !m_tables[serial].isEmpty();
}

// The reference points into m_tables, so a later set() can invalidate it.
const QList<int> &OffsetTables::of(const SchemaInfo &schema) const
{
    // The test of contains() written out: this runs for every record and embedded record coded,
    // and a call between the library's exported members is not inlined.
    const auto serial = size_t(schema.serial());
    if (serial >= m_tables.size() || m_tables[serial].isEmpty()) [[unlikely]]
        throw ObjectStoreError(QStringLiteral("No offset table for ") + schema.name());
    return m_tables[serial];
}

// Lays the slots out without gaps in property-id order, starting at offset 2. Boolean, Number and
// Text give {2, 3, 11, 14}: the extra last entry is the end of the slots. A schema without
// properties gives {2}, so the table is never empty.
QList<int> OffsetTables::compactTable(const SchemaInfo &schema)
{
    QList<int> table;
    int offset = 2;
    for (const auto &property : schema.properties()) {
        table.append(offset);
        offset += property.slotWidth();
    }
    table.append(offset);
    return table;
}

OffsetTables OffsetTables::compact(const QList<const SchemaInfo *> &schemas)
{
    OffsetTables tables;
    for (const SchemaInfo *schema : schemas) {
        tables.set(*schema, compactTable(*schema));
        // A type embedded by several schemas is set more than once, each time with the same table.
        for (const SchemaInfo *embedded : schema->embeddedSchemas())
            tables.set(*embedded, compactTable(*embedded));
    }
    return tables;
}
