#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QJsonValue>
#include <QString>
#include <QStringList>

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

// Called, when set, on the thread that decodes a reply body (with its size) and on the thread that
// reads an element of a reply's list for its record (with 0): where replies are read (tests).
// nullptr, the default, calls nothing.
using ReplyReadingWatch = void (*)(qsizetype bodyBytes);
void watchReplyReading(ReplyReadingWatch watch);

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
// As text(), and missing and null give `fallback`.
[[nodiscard]] QString textWithDefault(const QJsonObject &object, const QString &key, const char *fallback,
                                      const char *record = nullptr);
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
// A text that holds a JSON list of texts, read as that list: `notList` is the error when it holds
// no such list, `notText` when an element is no text.
[[nodiscard]] QStringList textsInJson(const QString &json, const char *notList, const char *notText);

// --- Lenient reads (never fail) ------------------------------------------------------------
// A text when the member is a JSON string; anything else, missing and null included, gives none.
[[nodiscard]] std::optional<QString> looseText(const QJsonObject &object, const QString &key);
// The member written as text when it is a string or a number (17 gives "17", "17" stays "17");
// none for anything else. Counts and limits are read this way: a number is never lost.
[[nodiscard]] std::optional<QString> textForm(const QJsonObject &object, const QString &key);
// The member of any kind written as jsonValueText() writes it; none when missing or null.
[[nodiscard]] std::optional<QString> valueText(const QJsonObject &object, const QString &key);
// True when the member is the string "1", the number 1 or JSON true; anything else is false.
[[nodiscard]] bool flag(const QJsonObject &object, const QString &key);
// The member's text form read as a floating-point number; missing, null or unreadable give 0.
[[nodiscard]] double decimal(const QJsonObject &object, const QString &key);
// A JSON object member, or none for any other kind.
[[nodiscard]] std::optional<QJsonObject> objectOrNone(const QJsonObject &object, const QString &key);
// A text read as an ISO-8601 date or date and time: a date alone (2024-05-01), or a date and a
// time after a space or "T", with seconds, fractions and a zone optional; without a zone the
// time is local. A date outside the calendar (2024-02-30) is no date. None when unreadable.
[[nodiscard]] std::optional<QDateTime> parseDate(const QString &text);
// The same through the general ISO-8601 reader alone (parseDate reads the back-end's own form
// without it).
[[nodiscard]] std::optional<QDateTime> isoDate(const QString &text);
// The member as such a date when it is a string that reads as one; none for anything else.
[[nodiscard]] std::optional<QDateTime> date(const QJsonObject &object, const QString &key);

// --- Strict reads (fail with ReplyFormatError) ---------------------------------------------
// The member must be a string, null or missing; true exactly for the string "1".
[[nodiscard]] bool strictFlag(const QJsonObject &object, const QString &key, const char *record = nullptr);
// The member must be a string that reads as a date (parseDate).
[[nodiscard]] QDateTime requiredDate(const QJsonObject &object, const QString &key, const char *record = nullptr);
// The member's required date once its text (a string, tested by requiredText) has been read to
// `at`: the format error when it read as none.
[[nodiscard]] QDateTime requiredDateOf(const std::optional<QDateTime> &at, const QJsonObject &object,
                                       const QString &key, const char *record = nullptr);
// None when the member is missing or null; anything else is what `read` (a required read of that
// member, failing with its own text on a value of another kind) makes of it.
template<class Read>
[[nodiscard]] auto orNone(const QJsonObject &object, const QString &key, Read read) -> std::optional<decltype(read())>
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return read();
}
// A list, or none when the member is missing or null; another kind fails as requiredArray().
[[nodiscard]] std::optional<QJsonArray> listOrNone(const QJsonObject &object, const QString &key,
                                                   const char *record = nullptr);
// A list member: one entry per element, read by `read`, when the member is a JSON array;
// anything else, missing included, gives an empty list. A bad element fails the whole list.
template<class T, class Read>
[[nodiscard]] QList<T> list(const QJsonObject &object, const QString &key, Read read)
{
    QList<T> entries;
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return entries;
    const QJsonArray array = value.toArray();
    entries.reserve(array.size());
    for (const QJsonValue &element : array)
        entries.append(read(element));
    return entries;
}
// Each element of a list read by T::fromMap, in order; every element must be an object (`key`
// names the list in the error).
template<class T>
[[nodiscard]] QList<T> records(const QJsonArray &array, const QString &key)
{
    QList<T> entries;
    entries.reserve(array.size());
    for (const QJsonValue &element : array)
        entries.append(T::fromMap(objectElement(element, key)));
    return entries;
}
// As list(), for lists of records: every element must be an object, read by T::fromMap.
template<class T>
[[nodiscard]] QList<T> recordList(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isArray() ? records<T>(value.toArray(), key) : QList<T>();
}

} // namespace ReplyReader
