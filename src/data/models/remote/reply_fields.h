#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// Typed reads of one key of a reply object. A value of an unexpected JSON type raises
// ReplyFormatError naming the key (never its value), so a malformed reply fails as a whole.
namespace ReplyFields {

// A text or absent: missing and null give none; another type fails.
[[nodiscard]] std::optional<QString> text(const QJsonObject &object, const QString &key);
// As text(), and an empty text gives none too.
[[nodiscard]] std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key);
// A required text: anything but a string fails.
[[nodiscard]] QString requiredText(const QJsonObject &object, const QString &key);
// A required JSON object.
[[nodiscard]] QJsonObject requiredObject(const QJsonObject &object, const QString &key);
// A required JSON true/false.
[[nodiscard]] bool requiredFlag(const QJsonObject &object, const QString &key);
// An element of a list that must be an object.
[[nodiscard]] QJsonObject objectElement(const QJsonValue &element, const QString &listKey);

} // namespace ReplyFields
