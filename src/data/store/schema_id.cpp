/*
 * Derives the id from the name alone, so equal names give equal ids in every run.
 */
#include "schema_id.h"

#include <QString>

#include <xxhash.h>

qint64 schemaIdOf(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    return qint64(XXH3_64bits(bytes.constData(), size_t(bytes.size())));
}
