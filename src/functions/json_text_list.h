#pragma once

#include <QStringList>

#include <optional>

class QJsonDocument;

namespace JsonTextList {

// The texts of a JSON list, in order; none when the document is not a list or holds anything but
// texts.
[[nodiscard]] std::optional<QStringList> of(const QJsonDocument &document);

} // namespace JsonTextList
