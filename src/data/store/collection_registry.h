#pragma once

#include <QList>
#include <QString>

class SchemaInfo;

// The collection schemas that record types in the program register, looked up by collection name
// when the database is opened. A record type registers from its .cpp with
// VTX_STORE_REGISTER_COLLECTION(Type), where Type::storeSchema() returns its CollectionSchema.
class CollectionRegistry final {
public:
    // Registers a schema; a later registration of the same name replaces the earlier one.
    static bool add(const SchemaInfo *schema);
    // The registered schema of that collection, or null.
    [[nodiscard]] static const SchemaInfo *find(const QString &name);
    [[nodiscard]] static QList<const SchemaInfo *> all();
};

#define VTX_STORE_REGISTER_COLLECTION(Type)                                                                            \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool vtxStoreRegistered##Type = CollectionRegistry::add(&Type::storeSchema());              \
    }
