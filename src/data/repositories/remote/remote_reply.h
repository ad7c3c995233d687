#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <stdexcept>

class QByteArray;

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
// read as text, is exactly "0". Replies that are not objects pass unchanged.
void checkErrorInResponse(const QJsonValue &reply);
// The same test on a raw body. A body that is not JSON raises ReplyFormatError; an empty
// body is no reply and passes.
void checkErrorInResponse(const QByteArray &body);
