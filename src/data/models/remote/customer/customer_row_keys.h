#pragma once

#include <QJsonObject>
#include <QString>

// Customer rows name some members under either of two keys: the first when the row holds a value
// under it (neither missing nor null), else the second.
[[nodiscard]] QString customerRowKey(const QJsonObject &row, const char *preferred, const char *fallback);
