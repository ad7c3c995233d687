#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Strict readers for the fields of a reply object: a missing key or a value of another type is a
// ReplyFormatError naming the record and the key.
namespace RemoteModelFields {

[[nodiscard]] QString requireText(const QJsonObject &map, const char *record, const char *key);
[[nodiscard]] QJsonArray requireArray(const QJsonObject &map, const char *record, const char *key);
[[nodiscard]] QJsonObject requireObject(const QJsonValue &value, const char *record);

} // namespace RemoteModelFields
