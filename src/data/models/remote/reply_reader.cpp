/*
 * Turns a reply's bytes into JSON values and those into checked fields. decodeReplyValue parses
 * the body, checkErrorInResponse turns a refusal into an exception, and the ReplyReader functions
 * then read one member at a time. Strict reads end in fail(), whose ReplyFormatError names the
 * record and the key; lenient ones give none, false or 0 instead. Dates and decimals first try a
 * quick reader for the usual form and fall back to Qt's general one. The only shared state is the
 * atomic watch, told when a body is decoded or a list element read.
 */
#include "reply_reader.h"

#include "core/app_exception.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <atomic>
#include <charconv>
#include <cmath>

namespace {

// The value of the two or four digits at `at`, or -1 where one is no digit.
int plainDigits(QStringView text, qsizetype at, qsizetype count)
{
    // The caller has checked the length, so every index is in range. "05" gives 0 * 10 + 0, then 0
    // * 10 + 5 = 5.
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "yyyy-MM-dd HH:mm:ss" (or with "T"), read as the ISO reader reads it: the local date and time,
// none where it is not one (in a daylight-saving gap). Not that form, or a part out of its range
// (the ISO reader takes 24:00:00 as the next midnight): no answer, for the ISO reader to give.
std::optional<std::optional<QDateTime>> plainDateTime(QStringView text)
{
    // The length is tested first because at() needs the index to exist. A fraction or a zone makes
    // the text longer and leaves it to the ISO reader.
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(13) != u':' || text.at(16) != u':'
        || (text.at(10) != u' ' && text.at(10) != u'T'))
        return std::nullopt;
    const int year = plainDigits(text, 0, 4);
    const int month = plainDigits(text, 5, 2);
    const int day = plainDigits(text, 8, 2);
    const int hour = plainDigits(text, 11, 2);
    const int minute = plainDigits(text, 14, 2);
    const int second = plainDigits(text, 17, 2);
    // A part that is no digits came back as -1 and drops out here; month and day are held to the
    // calendar by QDate below.
    if (year < 1 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const QDateTime at(date, QTime(hour, minute, second));
    // An invalid local time is returned as an answer holding none, which differs from the "no
    // answer" above: parseDate stops here and does not try the ISO reader.
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

QJsonValue parseJson(const QByteArray &bytes)
{
    QJsonParseError error{};
    if (bytes.startsWith('{') || bytes.startsWith('[')) {
        // An object or a list parses as it stands: a large reply is not copied to be wrapped.
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            throw ReplyFormatError("The server's reply is not valid JSON");
        // The first character was "{" or "[", so a document that is no object is a list.
        return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    }
    // Wrap so that scalars at top level parse too.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + bytes + "]", &error);
    // The size test rejects an empty body, which wraps to [], and a body such as 1,2, which wraps
    // to a list of two.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        throw ReplyFormatError("The server's reply is not valid JSON");
    return doc.array().at(0);
}

// A plain decimal ("0.96", "-12", "3.5"): at most 15 digits before and after an optional point
// and an optional minus sign, nothing else. Read straight from its digits, rounded as the
// general number reader rounds (to the nearest double); none for any other text.
std::optional<double> plainDecimal(QStringView text)
{
    constexpr qsizetype kMaxDigits = 15;
    // Room for a sign, 15 digits, a point and 15 more digits, 32 characters in all, with one to
    // spare.
    char digits[2 * kMaxDigits + 3];
    qsizetype n = 0;
    qsizetype i = 0;
    if (i < text.size() && text.at(i) == QLatin1Char('-'))
        digits[n++] = text.at(i++).toLatin1();
    // Copies a run of digits and returns its length, 0 when there is none and -1 when it exceeds
    // 15.
    const auto run = [&]() {
        qsizetype count = 0;
        while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
            if (++count > kMaxDigits)
                return qsizetype(-1);
            digits[n++] = text.at(i++).toLatin1();
        }
        return count;
    };
    // Covers both failures, so ".5" and "5." are left to the general reader.
    if (run() <= 0)
        return std::nullopt;
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        digits[n++] = '.';
        ++i;
        if (run() <= 0)
            return std::nullopt;
    }
    // Anything left over, such as the exponent of "1e3", means this is no plain decimal.
    if (i != text.size())
        return std::nullopt;
    double number = 0;
    const std::from_chars_result read = std::from_chars(digits, digits + n, number);
    if (read.ec != std::errc() || read.ptr != digits + n)
        return std::nullopt;
    return number;
}

[[noreturn]] void fail(const char *record, const QString &key, const QJsonValue &value, const char *expected)
{
    const QString what = record ? QString::fromUtf8(record) : QStringLiteral("The server's reply");
    // Only an absent key "is missing"; a null is reported as not being of the expected kind.
    const QString problem =
        value.isUndefined() ? QStringLiteral("is missing") : QStringLiteral("is not %1").arg(QLatin1String(expected));
    throw ReplyFormatError(QStringLiteral("%1: \"%2\" %3").arg(what, key, problem).toStdString());
}

// The value under `key` when it is of the kind `holds` tests, read by `read`; anything else
// (missing and null too) fails the record as not `kind`.
template<class Holds, class Read>
auto requiredValue(const QJsonObject &object, const QString &key, const char *record, const char *kind, Holds holds,
                   Read read)
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which passes none of the type tests and so needs no
    // case of its own.
    if (!(value.*holds)())
        fail(record, key, value, kind);
    return read(value);
}

std::atomic<ReplyReadingWatch> &replyReadingWatch()
{
    // A function's static is set up on first use, so the watch can be reached whatever the order
    // in which other statics start.
    static std::atomic<ReplyReadingWatch> watch{nullptr};
    return watch;
}

void tellReplyReading(qsizetype bodyBytes)
{
    // Loaded once, so the test and the call use the same pointer even if another thread replaces
    // the watch in between.
    if (const ReplyReadingWatch watch = replyReadingWatch().load(std::memory_order_relaxed))
        watch(bodyBytes);
}

} // namespace

// Replaces the previous watch; nullptr turns the telling off.
void watchReplyReading(ReplyReadingWatch watch)
{
    replyReadingWatch().store(watch);
}

QJsonValue decodeReplyValue(const QByteArray &body)
{
    tellReplyReading(body.size());
    QJsonValue value = parseJson(body.trimmed());
    // A reply may be JSON written inside a JSON text: "{\"a\":1}" in quotes becomes the object.
    // This is done one level deep, and a text that opens like JSON but does not parse fails the
    // reply.
    if (value.isString()) {
        const QByteArray inner = value.toString().toUtf8().trimmed();
        if (inner.startsWith('{') || inner.startsWith('['))
            value = parseJson(inner);
    }
    return value;
}

QJsonObject decodeReplyObject(const QByteArray &body)
{
    const QJsonValue value = decodeReplyValue(body);
    if (!value.isObject())
        throw ReplyFormatError("The server's reply is not a JSON object");
    return value.toObject();
}

QString jsonValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Below 2^53 a double holds every whole number exactly, so 5.0 is written "5" without loss
        // and fits a qint64.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.007199254740992e15)
            return QString::number(static_cast<qint64>(d));
        // 17 digits are enough to read back the same double; 0.1 becomes "0.10000000000000001".
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("null");
}

void checkErrorInResponse(const QJsonValue &reply)
{
    if (!reply.isObject())
        return;
    const QJsonObject object = reply.toObject();
    // Compared by text form, so both 0 and "0" mean a refusal. A missing status reads "null" and
    // passes.
    if (jsonValueText(object.value(QLatin1String("status"))) != QLatin1String("0"))
        return;
    const QJsonValue message = object.value(QLatin1String("message"));
    // A refusal without a message text is reported as a malformed reply, not as the server's own
    // error.
    if (!message.isString())
        throw ReplyFormatError("The server refused the request without saying why");
    throw AppUnknownException(message.toString(), 404, QString());
}

void checkErrorInResponse(const QByteArray &body)
{
    // Only a null array counts as no body; an empty one that is not null goes on and fails as
    // invalid JSON.
    if (body.isNull())
        return;
    checkErrorInResponse(decodeReplyValue(body));
}

namespace ReplyReader {

std::optional<QString> text(const QJsonObject &object, const QString &key, const char *record)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(record, key, value, "a text");
    return value.toString();
}

QString textWithDefault(const QJsonObject &object, const QString &key, const char *fallback, const char *record)
{
    return text(object, key, record).value_or(QString::fromUtf8(fallback));
}

std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key, const char *record)
{
    // Only a zero-length text is dropped; blanks are kept, and a wrong type still fails.
    auto value = text(object, key, record);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

QString requiredText(const QJsonObject &object, const QString &key, const char *record)
{
    return requiredValue(object, key, record, "a text", &QJsonValue::isString,
                         [](const QJsonValue &value) { return value.toString(); });
}

QJsonObject requiredObject(const QJsonObject &object, const QString &key, const char *record)
{
    return requiredValue(object, key, record, "an object", &QJsonValue::isObject,
                         [](const QJsonValue &value) { return value.toObject(); });
}

QJsonArray requiredArray(const QJsonObject &object, const QString &key, const char *record)
{
    return requiredValue(object, key, record, "a list", &QJsonValue::isArray,
                         [](const QJsonValue &value) { return value.toArray(); });
}

bool requiredFlag(const QJsonObject &object, const QString &key, const char *record)
{
    return requiredValue(object, key, record, "true or false", &QJsonValue::isBool,
                         [](const QJsonValue &value) { return value.toBool(); });
}

std::optional<QJsonArray> listOrNone(const QJsonObject &object, const QString &key, const char *record)
{
    return orNone(object, key, [&] { return requiredArray(object, key, record); });
}

QJsonObject objectElement(const QJsonValue &element, const QString &list)
{
    // Tells of an element with size 0, as no body is decoded here.
    tellReplyReading(0);
    if (!element.isObject())
        throw ReplyFormatError(QStringLiteral("An element of \"%1\" is not an object").arg(list).toStdString());
    return element.toObject();
}

std::optional<QString> looseText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // Another type gives none where text() would fail the record.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> textForm(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // Numbers are accepted as well, so 12 gives "12"; true, lists and objects give none.
    if (value.isString() || value.isDouble())
        return jsonValueText(value);
    return std::nullopt;
}

std::optional<QString> valueText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Here true gives "true" and a list or an object its compact JSON; only missing and null give
    // none.
    return jsonValueText(value);
}

bool flag(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isBool())
        return value.toBool();
    // 1, 1.0 and "1" are set; "true" and " 1" are not, as the text must match exactly.
    return (value.isString() || value.isDouble()) && jsonValueText(value) == QLatin1String("1");
}

double decimal(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble()) {
        // A number's text form (whole, or with 17 digits) reads back as the number itself.
        const double number = value.toDouble();
        // The zero test turns a negative zero into a plain 0.
        return std::isfinite(number) && number != 0 ? number : 0;
    }
    if (!value.isString())
        return 0;
    const QString text = value.toString();
    const QStringView trimmed = QStringView(text).trimmed();
    if (const std::optional<double> plain = plainDecimal(trimmed))
        return *plain;
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // The general reader also takes words such as "nan" and "inf", so the result must be finite;
    // an unreadable text counts as 0.
    return ok && std::isfinite(number) ? number : 0;
}

std::optional<QJsonObject> objectOrNone(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isObject() ? std::optional<QJsonObject>(value.toObject()) : std::nullopt;
}

std::optional<QDateTime> parseDate(const QString &text)
{
    // The form the back-end writes its dates in ("2024-05-01 09:30:00") is read without the
    // general reader, to the same local date and time.
    if (const std::optional<std::optional<QDateTime>> plain = plainDateTime(QStringView(text).trimmed()))
        return *plain;
    return isoDate(text);
}

std::optional<QDateTime> isoDate(const QString &text)
{
    QString iso = text.trimmed();
    // A full date such as "2024-05-01" has 10 characters; this also guards the index 10 used
    // below.
    if (iso.size() < 10)
        return std::nullopt;
    // Qt's ISO format expects "T" between date and time, so "2024-05-01 09:30" is read as
    // "2024-05-01T09:30".
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    if (iso.size() > 10 && iso.at(10) != QLatin1Char('T'))
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

std::optional<QDateTime> date(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? parseDate(value.toString()) : std::nullopt;
}

bool strictFlag(const QJsonObject &object, const QString &key, const char *record)
{
    // None compares unequal to "1", so a missing or null flag is false, while the number 1 fails
    // the record as no text.
    return text(object, key, record) == QStringLiteral("1");
}

QStringList textsInJson(const QString &json, const char *notList, const char *notText)
{
    QJsonParseError error{};
    // The member is a text that itself holds a JSON list, such as "[\"a\",\"b\"]"; "[]" gives an
    // empty list.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw ReplyFormatError(notList);
    QStringList texts;
    for (const QJsonValue &entry : document.array()) {
        // One entry that is no text fails the whole list, with the caller's message.
        if (!entry.isString())
            throw ReplyFormatError(notText);
        texts.append(entry.toString());
    }
    return texts;
}

QDateTime requiredDate(const QJsonObject &object, const QString &key, const char *record)
{
    // Fails as "not a text" before any date is read, and as "not a date" when the text cannot be
    // read as one.
    return requiredDateOf(parseDate(requiredText(object, key, record)), object, key, record);
}

QDateTime requiredDateOf(const std::optional<QDateTime> &at, const QJsonObject &object, const QString &key,
                         const char *record)
{
    // Takes a date already read, so ReplyDates can pass its remembered result; the object is
    // searched again only to word the error.
    if (!at)
        fail(record, key, object.value(key), "a date");
    return *at;
}

} // namespace ReplyReader
