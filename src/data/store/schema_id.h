#pragma once

#include <QtGlobal>

class QString;

// Ids of collection, embedded and index schemas: the XXH3-64 hash (no seed) of the name's UTF-8
// bytes, taken as a signed 64-bit number.
[[nodiscard]] qint64 schemaIdOf(const QString &name);
