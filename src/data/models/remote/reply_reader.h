#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <stdexcept>

class QByteArray;

// The one reader of the back-end's replies: decoding, the refusal test and typed reads of
// reply fields. A reply of a shape that an operation cannot read fails as a whole with
// ReplyFormatError naming the record and the key (never a value), so nothing half-read is kept.

// A reply whose shape is not what the operation reads. Not a member of the AppException
// family: callers hand it to the global error handler.
class ReplyFormatError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes a reply body into a JSON value; a JSON string that itself holds JSON is decoded
// once more (the server sometimes answers with text holding JSON).
// Throws ReplyFormatError when the body is not JSON.
[[nodiscard]] QJsonValue decodeReplyValue(const QByteArray &body);
// As decodeReplyValue, and the result must be an object.
[[nodiscard]] QJsonObject decodeReplyObject(const QByteArray &body);

// A JSON value as text: strings as they are, whole numbers without a fraction, true/false,
// "null" for null or missing, lists and objects as compact JSON.
[[nodiscard]] QString jsonValueText(const QJsonValue &value);

// Raises AppUnknownException (the reply's "message", code 404) when the reply's "status",
// read as text, is exactly "0". Replies that are not objects pass unchanged; a refusal whose
// "message" is no text is a ReplyFormatError.
void checkErrorInResponse(const QJsonValue &reply);
// The same test on a raw body. A body that is not JSON raises ReplyFormatError; no body at
// all is no reply and passes.
void checkErrorInResponse(const QByteArray &body);

// Typed reads of one key of a reply object. `record` names what is read in the error text
// ("The server's reply" when none is given).
namespace ReplyReader {

// A text or absent: missing and null give none; another type fails.
[[nodiscard]] std::optional<QString> text(const QJsonObject &object, const QString &key, const char *record = nullptr);
// As text(), and an empty text gives none too.
[[nodiscard]] std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key,
                                                  const char *record = nullptr);
// A required text: anything but a string fails.
[[nodiscard]] QString requiredText(const QJsonObject &object, const QString &key, const char *record = nullptr);
// A required JSON object.
[[nodiscard]] QJsonObject requiredObject(const QJsonObject &object, const QString &key, const char *record = nullptr);
// A required JSON list.
[[nodiscard]] QJsonArray requiredArray(const QJsonObject &object, const QString &key, const char *record = nullptr);
// A required JSON true/false.
[[nodiscard]] bool requiredFlag(const QJsonObject &object, const QString &key, const char *record = nullptr);
// An element of a list that must be an object; `list` names the list.
[[nodiscard]] QJsonObject objectElement(const QJsonValue &element, const QString &list);

} // namespace ReplyReader
