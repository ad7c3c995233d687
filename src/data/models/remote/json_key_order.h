#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// The keys of JSON objects in the order a reply sends them, which QJsonObject does not keep (it
// sorts its keys). Reads a body that has already been decoded as JSON.
namespace JsonKeyOrder {

// For the list found by following `path` (object keys from the top-level object; the last
// occurrence of a repeated key counts, as in QJsonObject), the keys of each element in reply
// order; an element that is no object has none. None when the path leads to no list or the body
// cannot be read.
[[nodiscard]] std::optional<QList<QStringList>> ofListElements(const QByteArray &body, const QStringList &path);

// The keys of the object found by following `path`, in reply order; a repeated key keeps the
// place where it first occurs. None when the path leads to no object or the body cannot be read.
[[nodiscard]] std::optional<QStringList> ofObject(const QByteArray &body, const QStringList &path);

} // namespace JsonKeyOrder
