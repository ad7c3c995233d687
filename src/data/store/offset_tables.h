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
    [[nodiscard]] int staticSize(const SchemaInfo &schema) const { return of(schema).last(); }
    [[nodiscard]] int slot(const SchemaInfo &schema, int propertyId) const
    {
        return of(schema).at(propertyId);
    }

    // The layout a new database gives: slots in property-id order from byte 2 on, for the given
    // types and every type they embed.
    [[nodiscard]] static OffsetTables compact(const QList<const SchemaInfo *> &schemas);
    // Slots of one type assigned in property-id order from byte 2 on.
    [[nodiscard]] static QList<int> compactTable(const SchemaInfo &schema);

private:
    std::vector<QList<int>> m_tables; // by SchemaInfo::serial()
};
