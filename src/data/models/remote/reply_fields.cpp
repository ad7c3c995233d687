/*
 * Reads single keys of a reply object by type and raises one kind of error for a mismatch. Only
 * the optional reads accept a missing or null value; the required ones treat both as a wrong type.
 */
#include "reply_fields.h"

#include "data/repositories/remote/remote_reply.h"

namespace {

[[noreturn]] void wrongType(const QString &key, const char *expected)
{
    // Gives, for example: an unexpected value under "email" (a text expected). Both arguments are
    // filled in by one arg() call, so a "%2" inside the key is not replaced.
    throw ReplyFormatError(QStringLiteral("The server's reply holds an unexpected value under \"%1\" (%2 expected)")
                               .arg(key, QLatin1String(expected))
                               .toStdString());
}

} // namespace

namespace ReplyFields {

std::optional<QString> text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        wrongType(key, "a text");
    return value.toString();
}

std::optional<QString> nonEmptyText(const QJsonObject &object, const QString &key)
{
    // A value of another type still fails here; a text of blanks alone is not empty and is kept.
    auto value = text(object, key);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

QString requiredText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        wrongType(key, "a text");
    return value.toString();
}

QJsonObject requiredObject(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        wrongType(key, "an object");
    return value.toObject();
}

bool requiredFlag(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        wrongType(key, "true or false");
    return value.toBool();
}

QJsonObject objectElement(const QJsonValue &element, const QString &listKey)
{
    // The element has no key, so the error names the list that holds it.
    if (!element.isObject())
        wrongType(listKey, "a list of objects");
    return element.toObject();
}

} // namespace ReplyFields
