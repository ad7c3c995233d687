/*
 * Reads one mandatory text from a reply object; null, numbers and a missing key throw, an empty
 * text passes.
 */
#include "required_reply_text.h"

#include "data/repositories/remote/remote_reply.h"

#include <string>

QString requiredReplyText(const QJsonObject &map, const char *key, const char *what)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        throw ReplyFormatError(std::string(what) + "'s \"" + key + "\" is missing or not a text");
    return value.toString();
}
