/*
 * Maps collection names to schema pointers it does not own, in one table shared by registration
 * and lookup.
 */
#include "collection_registry.h"

#include "data/store/schema_info.h"

#include <QHash>

namespace {
QHash<QString, const SchemaInfo *> &registry()
{
    // Built on first use, so static initialisers in other .cpp files can register in whatever
    // order they run.
    static QHash<QString, const SchemaInfo *> schemas;
    return schemas;
}
} // namespace

bool CollectionRegistry::add(const SchemaInfo *schema)
{
    registry().insert(schema->name(), schema);
    return true;
}

const SchemaInfo *CollectionRegistry::find(const QString &name)
{
    return registry().value(name);
}

QList<const SchemaInfo *> CollectionRegistry::all()
{
    // Comes in hash order, not registration order.
    return registry().values();
}
