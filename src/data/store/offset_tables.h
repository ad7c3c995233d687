#pragma once

#include <QList>

#include <vector>

class SchemaInfo;

// The slot offsets of every record type known to one opened database: per type one entry per
// property id, and the static size as the last entry.
class OffsetTables final {
public:
    void set(const SchemaInfo &schema, QList<int> offsets);
    [[nodiscard]] bool contains(const SchemaInfo &schema) const;
    // Throws ObjectStoreError when the type has no table.
    [[nodiscard]] const QList<int> &of(const SchemaInfo &schema) const;
    // The same table by the schema's serial (SchemaInfo::serial()), found without a call: the
    // codec looks it up for every record and embedded record.
    [[nodiscard]] const QList<int> &of(const SchemaInfo &schema, int serial) const
    {
        if (size_t(serial) >= m_tables.size() || m_tables[size_t(serial)].isEmpty()) [[unlikely]]
            return of(schema);
        return m_tables[size_t(serial)];
    }
    [[nodiscard]] int staticSize(const SchemaInfo &schema) const { return of(schema).last(); }
    [[nodiscard]] int slot(const SchemaInfo &schema, int propertyId) const { return of(schema).at(propertyId); }

    // Where objects written before a property's type changed keep its value: per property id the
    // slot of the former type, or -1. Set only while such objects may still be stored.
    void setFormerSlots(const SchemaInfo &schema, QList<int> slots);
    [[nodiscard]] int formerSlot(const SchemaInfo &schema, int propertyId) const;
    [[nodiscard]] bool hasFormerSlots(const SchemaInfo &schema) const;

    // The layout a new database gives: slots in property-id order from byte 2 on, for the given
    // types and every type they embed.
    [[nodiscard]] static OffsetTables compact(const QList<const SchemaInfo *> &schemas);
    // Slots of one type assigned in property-id order from byte 2 on.
    [[nodiscard]] static QList<int> compactTable(const SchemaInfo &schema);

private:
    std::vector<QList<int>> m_tables;      // by SchemaInfo::serial()
    std::vector<QList<int>> m_formerSlots; // likewise
};
