#pragma once

#include <QJsonObject>
#include <QString>

// A field of a reply object that must be a text; throws ReplyFormatError naming `what` and
// the key otherwise.
[[nodiscard]] QString requiredReplyText(const QJsonObject &map, const char *key, const char *what);
