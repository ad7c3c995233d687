/*
 * Reads a reply's dates through ReplyReader, remembering the result by text unless told to read
 * each time.
 */
#include "reply_dates.h"

#include "data/models/remote/reply_reader.h"

std::optional<QDateTime> ReplyDates::parse(const QString &text)
{
    if (m_reading == Reading::eachTime)
        return ReplyReader::parseDate(text);
    // Looked up by iterator because a stored none is an answer too: an unreadable text is not
    // parsed again.
    const auto found = m_read.constFind(text);
    if (found != m_read.cend())
        return *found;
    const std::optional<QDateTime> at = ReplyReader::parseDate(text);
    m_read.insert(text, at);
    return at;
}

std::optional<QDateTime> ReplyDates::date(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? parse(value.toString()) : std::nullopt;
}

QDateTime ReplyDates::requiredDate(const QJsonObject &object, const QString &key, const char *record)
{
    // requiredText fails first on a missing or non-text value; object and key go along so that an
    // unreadable date is named as well.
    return ReplyReader::requiredDateOf(parse(ReplyReader::requiredText(object, key, record)), object, key, record);
}
